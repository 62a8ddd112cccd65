// Nicknames of generated players: the other rows of the leaderboard (one seed per row, so a board rebuilt
// from its saved seed has the same names) and the bots of a tournament (seed 0: a fresh name each time).
// A name is the fixed word with a six-digit number, or a word of one of the two main pools, maybe with a
// part after it (GeneratePrefix) and one in front (GenerateSuffix), maybe framed by two marks, and rarely
// an emoji form.
//   std::string name = NameGenerator::Generate(4711);   // the same text on every run
//   std::string bot = NameGenerator::Generate(0);       // drawn from the engine's shared random source
// Every draw goes through engine::SeededRandom (our own fixed generator), in the order the steps are
// written, so a change of the standard library never changes a name. Names are plain text and must be
// shown as such (the symbol parts are not markup). Main thread only; the pools are read-only.
#pragma once

#include <string>
#include <vector>

class NameGenerator {
public:
    /// The word of the fixed-word names and its number format (six digits, leading zeros).
    static constexpr const char* FIXED_WORD = "Hero";
    /// The two marks that frame a name.
    static constexpr const char* OPENING_MARK = "[";
    static constexpr const char* CLOSING_MARK = "]";

    // The pools, filled once on first use. A draw picks an entry uniformly, so repeated entries weigh more.
    /// 463 entries: 424 distinct words, 39 of them twice.
    static const std::vector<std::string>& corePool1();
    /// 325 entries: 58 distinct words, 51 five times and 7 ten times.
    static const std::vector<std::string>& corePool2();
    /// 11 short symbol parts.
    static const std::vector<std::string>& symbolPool();
    /// 26 short character parts.
    static const std::vector<std::string>& characterPool();
    /// 6 emoji endings, all in the Latin UI font (so they draw without a colour-emoji font).
    static const std::vector<std::string>& emojiPool();
    /// 100 title words; no name draws from it.
    static const std::vector<std::string>& suffixPool();

    /// A nickname: reproducible for a seed other than 0; seed 0 draws a fresh generator from the engine's
    /// shared random source. Costs a handful of draws and one string.
    static std::string Generate(int seed);
    /// The part put after the main word, from its own generator of `seed` (0 included).
    static std::string GeneratePrefix(int seed);
    /// The part put in front of the main word, from its own generator of `seed` (0 included).
    static std::string GenerateSuffix(int seed);
};
