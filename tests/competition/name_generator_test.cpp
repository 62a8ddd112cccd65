// The name generator: the pools' sizes and repetitions, reproducible names, and each form of name.
#include "competition/names/name_generator.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/fonts.h"

namespace {

using Pool = std::vector<std::string>;

/// How many distinct entries stand how many times: {times -> count of entries}.
std::map<int, int> Repetitions(const Pool& pool) {
    // Counting twice turns words into a shape: a pool of a, a, b first gives a=2, b=1, then {1: 1,
    // 2: 1}, one entry standing once and one standing twice. Times multiplied by entries, summed
    // over the shape, gives back the pool's size.
    std::map<std::string, int> counts;
    for (const auto& w : pool) ++counts[w];
    std::map<int, int> shape;
    for (const auto& [word, n] : counts) ++shape[n];
    return shape;
}

bool Contains(const Pool& pool, const std::string& s) { return std::find(pool.begin(), pool.end(), s) != pool.end(); }

/// The first five draws Generate makes for `seed`: x, then a, b, c, d.
struct Draws {
    int x, a, b, c, d;
};
Draws FirstDraws(int seed) {
    // The seed is widened with its sign before it turns unsigned, so -5 would become 2^64 - 5. The
    // searches below use seeds from 1 up, which the casts leave unchanged.
    engine::SeededRandom g(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    Draws r{};
    // Each call advances the generator, so the order of these five lines decides which field gets
    // which draw. The predicates below pick seeds by these fields; swapping two lines would make
    // them pick seeds for another form of name.
    r.x = g.Next(0, 100);
    r.a = g.Next(0, 100);
    r.b = g.Next(0, 100);
    r.c = g.Next(0, 100);
    r.d = g.Next(0, 100);
    return r;
}

/// The first seed from 1 up whose draws satisfy `pred`.
template <class Pred>
int FindSeed(Pred pred) {
    // Seeds are tried in order, so the same predicate finds the same seed on each run. When none
    // fits, the failure is recorded without stopping the test, and seed 1 is returned so the
    // caller has something to go on with.
    for (int seed = 1; seed < 200000; ++seed)
        if (pred(seed, FirstDraws(seed))) return seed;
    ADD_FAILURE() << "no seed found";
    return 1;
}

// Decodes the UTF-8 sequence at the start of the string; the lead byte tells its length. The bytes
// F0 9F 98 80 give 0x1F000 | 0x600 | 0, which is 0x1F600. The string has to begin with a whole,
// valid sequence, as the continuation bytes are not checked.
uint32_t FirstCodePoint(const std::string& s) {
    // Where plain char is signed, 0xF0 would widen to 0xFFFFFFF0 and upset the comparisons below;
    // going through unsigned char keeps each byte in 0..255.
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(s[i])); };
    if (b(0) < 0x80) return b(0);
    if (b(0) < 0xE0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (b(0) < 0xF0) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

TEST(NameGenerator, PoolsHaveTheirSizesAndRepetitions) {
    EXPECT_EQ(NameGenerator::corePool1().size(), 463u);
    // 385 single words and 39 doubled ones make up the size above: 385 + 2 x 39 = 463.
    EXPECT_EQ(Repetitions(NameGenerator::corePool1()), (std::map<int, int>{{1, 385}, {2, 39}}));
    EXPECT_EQ(NameGenerator::corePool2().size(), 325u);
    // Here 51 x 5 + 7 x 10 = 325, so the pool holds 58 different words.
    EXPECT_EQ(Repetitions(NameGenerator::corePool2()), (std::map<int, int>{{5, 51}, {10, 7}}));
    EXPECT_EQ(Repetitions(NameGenerator::symbolPool()), (std::map<int, int>{{1, 11}}));
    EXPECT_EQ(Repetitions(NameGenerator::characterPool()), (std::map<int, int>{{1, 26}}));
    EXPECT_EQ(Repetitions(NameGenerator::emojiPool()), (std::map<int, int>{{1, 6}}));
    EXPECT_EQ(Repetitions(NameGenerator::suffixPool()), (std::map<int, int>{{1, 100}}));
    // No entry carries markup or a line break: names are shown as they are.
    for (const Pool* pool : {&NameGenerator::corePool1(), &NameGenerator::corePool2(), &NameGenerator::symbolPool(),
                             &NameGenerator::characterPool(), &NameGenerator::emojiPool()})
        for (const auto& w : *pool) EXPECT_EQ(w.find_first_of("<>\n\r\t"), std::string::npos) << w;
}

TEST(NameGenerator, EmojiEndingsDrawWithTheLatinFont) {
    // These are ASSERTs because the later steps need a real font: a missing family or a null font
    // has to end the test before SDL_ttf is asked about glyphs.
    ASSERT_TRUE(engine::Fonts::available());
    int latin = engine::Fonts::FindFamily("latin");
    ASSERT_GE(latin, 0);
    TTF_Font* font = engine::Fonts::Get(latin, 40, false);
    ASSERT_NE(font, nullptr);
    // Only the first code point of an entry is looked up; code points after it are not covered by
    // this check.
    for (const auto& emoji : NameGenerator::emojiPool())
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, FirstCodePoint(emoji))) << emoji;
}

TEST(NameGenerator, ASeedGivesTheSameNameEveryTimeAndZeroAFreshOne) {
    for (int seed : {1, 7, 4711, 999998, -5}) EXPECT_EQ(NameGenerator::Generate(seed), NameGenerator::Generate(seed));
    engine::Random::InitState(3);
    std::set<std::string> fresh;
    for (int i = 0; i < 30; ++i) fresh.insert(NameGenerator::Generate(0));
    // Thirty calls may repeat a name, so the test asks for more than ten different ones instead of
    // thirty.
    EXPECT_GT(fresh.size(), 10u);
    // Unlike Generate, the part functions take zero as an ordinary seed and repeat their result.
    EXPECT_EQ(NameGenerator::GeneratePrefix(0), NameGenerator::GeneratePrefix(0));
    EXPECT_EQ(NameGenerator::GenerateSuffix(0), NameGenerator::GenerateSuffix(0));
}

TEST(NameGenerator, AFirstDrawBelowFortyGivesTheFixedWordAndSixDigits) {
    const std::regex fixed("Hero[0-9]{6}");
    int checked = 0;
    for (int seed = 1; seed < 400; ++seed) {
        if (FirstDraws(seed).x >= 40) continue;
        EXPECT_TRUE(std::regex_match(NameGenerator::Generate(seed), fixed)) << NameGenerator::Generate(seed);
        ++checked;
    }
    // With 40 of 100 values below forty, about 160 of the 399 seeds should qualify. This bound
    // keeps the test from passing with hardly a name checked.
    EXPECT_GT(checked, 100);
}

// The search also asks for d of 5 or more, which keeps clear of the emoji names (0 and 1) and the
// bracketed ones (2 to 4) covered in the next test.
TEST(NameGenerator, PartsOnBothSidesAreTheSameEntry) {
    // A part's generator starts from the name's seed, so its branch follows the name's first draw: a word
    // name (first draw 40 or more) takes symbols for 40..59 and numbers above.
    int seed = FindSeed([](int, Draws d) { return d.x >= 40 && d.x < 60 && d.b <= 24 && d.c < 50 && d.d >= 5; });
    std::string part = NameGenerator::GeneratePrefix(seed);
    ASSERT_TRUE(Contains(NameGenerator::symbolPool(), part)) << part;
    EXPECT_EQ(NameGenerator::GenerateSuffix(seed), part);
    std::string name = NameGenerator::Generate(seed);
    // Guards the cut below: with at least one byte left between the two parts, the length given to
    // substr cannot wrap around.
    ASSERT_GT(name.size(), 2 * part.size());
    // Sizes are in bytes, so this works for symbols of several bytes: a 3-byte part in a 10-byte
    // name leaves the word at offset 3 with length 4.
    std::string word = name.substr(part.size(), name.size() - 2 * part.size());
    // The cut went by length alone; this comparison is what shows that both ends really are the
    // part.
    EXPECT_EQ(name, part + word + part);
    const Pool& main = FirstDraws(seed).a >= 50 ? NameGenerator::corePool2() : NameGenerator::corePool1();
    EXPECT_TRUE(Contains(main, word)) << name;
}

TEST(NameGenerator, FramedAndEmojiForms) {
    int framed = FindSeed([](int, Draws d) { return d.x >= 40 && d.d >= 2 && d.d <= 4; });
    std::string name = NameGenerator::Generate(framed);
    EXPECT_EQ(name.front(), '[');
    EXPECT_EQ(name.back(), ']');

    int lone = FindSeed([](int, Draws d) { return d.x >= 40 && d.d <= 1 && d.a >= 50; });
    EXPECT_TRUE(Contains(NameGenerator::emojiPool(), NameGenerator::Generate(lone))) << NameGenerator::Generate(lone);

    // A main word directly followed by an emoji, whatever parts or marks the other draws asked for.
    int withWord = FindSeed([](int, Draws d) { return d.x >= 40 && d.d <= 1 && d.a < 50 && d.b <= 24 && d.c < 50; });
    name = NameGenerator::Generate(withWord);
    bool matched = false;
    for (const auto& emoji : NameGenerator::emojiPool()) {
        // The size test comes first because the offset is unsigned and would wrap for a name
        // shorter than the emoji. Equal sizes are skipped too, since a lone emoji has no word in
        // front.
        if (name.size() <= emoji.size() || name.compare(name.size() - emoji.size(), emoji.size(), emoji) != 0) continue;
        EXPECT_TRUE(Contains(NameGenerator::corePool1(), name.substr(0, name.size() - emoji.size()))) << name;
        matched = true;
    }
    // Without this, a name that ends in no pool emoji would skip every check in the loop and pass.
    EXPECT_TRUE(matched) << name;
}

}  // namespace
