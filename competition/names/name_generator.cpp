/*
 * Builds nicknames from word pools with a generator that is fixed by the seed. Generate first
 * decides between the fixed word with a number and a composed name; for the latter it rolls four
 * numbers, picks a main word and lets the rolls decide on added parts, a frame or an emoji form.
 * The pools are built on first use and then stay constant. A draw yields an index into a pool, so
 * the order and number of pool entries, the thresholds and the order of the draws together
 * determine which name a seed gives. Changing one of them renames players whose seeds are already
 * saved.
 */
#include "competition/names/name_generator.h"

#include <fmt/format.h>

#include <cstdint>

#include "engine/core/random.h"

namespace {

using Pool = std::vector<std::string>;

/// Each of `words`, `times` times in a row.
Pool Weighted(std::initializer_list<const char*> words, int times) {
    // Copies of a word stand next to each other: two words with `times` 2 give A, A, B, B. With
    // `times` 0 the pool stays empty, which Pick can't handle.
    Pool pool;
    for (const char* w : words)
        for (int i = 0; i < times; ++i) pool.emplace_back(w);
    return pool;
}

Pool BuildCorePool1() {
    Pool pool = Weighted(
        {
            "Abyss",      "Acorn",    "Adder",     "Aegis",     "Agate",    "Albatross", "Alchemy",   "Alder",
            "Alloy",      "Amber",    "Amethyst",  "Anchor",    "Anvil",    "Apex",      "Apollo",    "Arbor",
            "Arcane",     "Archer",   "Arctic",    "Argon",     "Armada",   "Arrow",     "Ash",       "Aspen",
            "Astral",     "Atlas",    "Aurora",    "Avalanche", "Axe",      "Azure",     "Badger",    "Bandit",
            "Banshee",    "Baron",    "Basalt",    "Basilisk",  "Bastion",  "Beacon",    "Bear",      "Beetle",
            "Berserk",    "Birch",    "Bison",     "Blade",     "Blaze",    "Blizzard",  "Bloom",     "Boar",
            "Bolt",       "Boulder",  "Bramble",   "Bravo",     "Breeze",   "Brick",     "Brimstone", "Bronco",
            "Buckle",     "Buffalo",  "Bullet",    "Buzzard",   "Cactus",   "Caldera",   "Camel",     "Canyon",
            "Captain",    "Caravan",  "Cardinal",  "Carbon",    "Cascade",  "Castle",    "Cedar",     "Centaur",
            "Chaos",      "Charger",  "Cheetah",   "Chimera",   "Cinder",   "Cipher",    "Citadel",   "Clover",
            "Cobalt",     "Cobra",    "Comet",     "Condor",    "Copper",   "Coral",     "Corsair",   "Cosmo",
            "Cougar",     "Coyote",   "Crane",     "Crater",    "Crimson",  "Crow",      "Crystal",   "Cyclone",
            "Cypress",    "Dagger",   "Dahlia",    "Dart",      "Dawn",     "Delta",     "Desert",    "Dingo",
            "Diver",      "Dolphin",  "Dragon",    "Drake",     "Drift",    "Drizzle",   "Druid",     "Dune",
            "Dusk",       "Dynamo",   "Eagle",     "Echo",      "Eclipse",  "Eel",       "Ember",     "Emerald",
            "Empire",     "Enigma",   "Epoch",     "Ermine",    "Falcon",   "Fang",      "Fennel",    "Ferret",
            "Fern",       "Fiesta",   "Fjord",     "Flame",     "Flare",    "Flint",     "Flurry",    "Forge",
            "Fox",        "Frost",    "Fury",      "Gale",      "Galaxy",   "Gargoyle",  "Garnet",    "Gazelle",
            "Gecko",      "Geyser",   "Ghost",     "Giant",     "Ginger",   "Glacier",   "Glade",     "Gladiator",
            "Glimmer",    "Goblin",   "Golem",     "Granite",   "Grape",    "Griffin",   "Grizzly",   "Grove",
            "Guardian",   "Gust",     "Hailstone", "Halo",      "Hammer",   "Harbor",    "Harpy",     "Harrier",
            "Hawk",       "Hazel",    "Hedgehog",  "Helix",     "Heron",    "Hickory",   "Hornet",    "Horizon",
            "Hound",      "Hunter",   "Hurricane", "Hydra",     "Hyena",    "Ibex",      "Iceberg",   "Iguana",
            "Indigo",     "Inferno",  "Iris",      "Iron",      "Ivory",    "Jackal",    "Jade",      "Jaguar",
            "Jasper",     "Javelin",  "Jester",    "Jet",       "Jewel",    "Juniper",   "Jupiter",   "Kestrel",
            "Kingfisher", "Kite",     "Knight",    "Koala",     "Kraken",   "Lagoon",    "Lancer",    "Lantern",
            "Lark",       "Lava",     "Legend",    "Lemur",     "Leopard",  "Lichen",    "Lightning", "Lilac",
            "Lily",       "Lime",     "Lion",      "Lizard",    "Llama",    "Lobster",   "Locust",    "Lotus",
            "Lunar",      "Lynx",     "Magma",     "Magnet",    "Mako",     "Mamba",     "Mammoth",   "Mantis",
            "Maple",      "Marble",   "Marlin",    "Marsh",     "Marten",   "Mask",      "Meadow",    "Meteor",
            "Mimic",      "Mink",     "Minotaur",  "Mirage",    "Mist",     "Mole",      "Monarch",   "Monsoon",
            "Moose",      "Moth",     "Mustang",   "Myth",      "Narwhal",  "Nebula",    "Needle",    "Nettle",
            "Newt",       "Nimbus",   "Ninja",     "Noble",     "Nomad",    "Nova",      "Oak",       "Oasis",
            "Obsidian",   "Ocelot",   "Octopus",   "Onyx",      "Opal",     "Oracle",    "Orbit",     "Orca",
            "Orchid",     "Osprey",   "Otter",     "Outlaw",    "Owl",      "Paladin",   "Palm",      "Panda",
            "Panther",    "Parrot",   "Peach",     "Pebble",    "Pegasus",  "Pelican",   "Pepper",    "Phantom",
            "Phoenix",    "Pike",     "Pilot",     "Pine",      "Pirate",   "Pixel",     "Plasma",    "Plume",
            "Polar",      "Pony",     "Poppy",     "Prairie",   "Prism",    "Puma",      "Python",    "Quail",
            "Quake",      "Quartz",   "Quasar",    "Quill",     "Quiver",   "Rabbit",    "Radar",     "Raider",
            "Rain",       "Ranger",   "Raptor",    "Raven",     "Razor",    "Reef",      "Relic",     "Rhino",
            "Ridge",      "Ripple",   "River",     "Robin",     "Rocket",   "Rogue",     "Ronin",     "Rover",
            "Ruby",       "Rune",     "Rust",      "Sable",     "Saber",    "Saffron",   "Sage",      "Salmon",
            "Samurai",    "Sapphire", "Satyr",     "Scarab",    "Scorpion", "Scout",     "Sentinel",  "Shadow",
            "Shark",      "Sierra",   "Silver",    "Siren",     "Sky",      "Slate",     "Sleet",     "Sloth",
            "Smoke",      "Snake",    "Sparrow",   "Specter",   "Sphinx",   "Spider",    "Spike",     "Spirit",
            "Squall",     "Squid",    "Stag",      "Storm",     "Stone",    "Sultan",    "Summit",    "Sunset",
            "Swan",       "Swift",    "Talon",     "Tango",     "Tempest",  "Thistle",   "Thorn",     "Thunder",
            "Tiger",      "Timber",   "Titan",     "Topaz",     "Tornado",  "Torrent",   "Toucan",    "Tremor",
            "Trident",    "Troll",    "Tulip",     "Tundra",    "Turbo",    "Turtle",    "Twister",   "Unicorn",
            "Valor",      "Vandal",   "Vapor",     "Vector",    "Velvet",   "Venom",     "Viking",    "Viper",
            "Volcano",    "Vortex",   "Vulture",   "Walnut",    "Walrus",   "Warden",    "Wasp",      "Whale",
            "Whirl",      "Wildcat",  "Willow",    "Wizard",    "Wolf",     "Wolverine", "Wombat",    "Wraith",
            "Wren",       "Yak",      "Yeti",      "Zebra",     "Zenith",   "Zephyr",    "Zinc",      "Zodiac",
        },
        1);
    // These stand twice, so they come up twice as often.
    Pool again = Weighted(
        {
            "Albatross", "Arcane",  "Avalanche", "Bear",      "Boulder", "Cactus", "Centaur", "Comet",
            "Crow",      "Diver",   "Echo",      "Fennel",    "Frost",   "Ginger", "Grove",   "Hedgehog",
            "Ibex",      "Jasper",  "Koala",     "Lightning", "Lynx",    "Marten", "Monsoon", "Ninja",
            "Oracle",    "Panther", "Pine",      "Python",    "Ranger",  "Rocket", "Salmon",  "Silver",
            "Spider",    "Swan",    "Topaz",     "Twister",   "Vortex",  "Wolf",   "Zodiac",
        },
        1);
    // Appended behind the first list, so indices 0 to 423 are the single entries and 424 to 462
    // the repeats. A repeated word has a chance of 2 in 463, about 0.43 %, the others 1 in 463.
    pool.insert(pool.end(), again.begin(), again.end());
    return pool;
}

Pool BuildCorePool2() {
    // The 51 words here fill 51 * 5 = 255 entries, and the favourites below add 7 * 10 = 70, which
    // makes 325. A word of this list is drawn with 5 in 325, about 1.5 %.
    Pool pool = Weighted(
        {
            "DarkMoon",   "SilentBlade",  "Firefly",      "StormBorn",  "FrostBite",  "GoldRush",   "RedComet",
            "BlueJay",    "WildCard",     "SkyRider",     "SteelHeart", "MoonDancer", "SunChaser",  "DeepSea",
            "HighTide",   "QuickStep",    "StoneWall",    "WindRunner", "FlameHeart", "IceQueen",   "ThunderBolt",
            "NightShade", "DreamCatcher", "SnowFall",     "RainMaker",  "CloudNine",  "BrightEyes", "SwiftFoot",
            "BoldMove",   "TopDog",       "SharpShooter", "BigBoss",    "KingPin",    "MadDash",    "TrueGrit",
            "SlyFox",     "IronWill",     "GoldenPaw",    "SilverFang", "CrimsonSky", "SpeedDemon", "WildFire",
            "DeadEye",    "NoMercy",      "BattleCry",    "WarDrum",    "StarGazer",  "NightHawk",  "SoulFire",
            "BraveSoul",  "LastHope",
        },
        5);
    // Ten copies against five make each of these twice as likely as a word above: 10 in 325, about
    // 3.1 %. They must not also stand in the first list, or their weights would add up to 15.
    Pool favourites = Weighted(
        {
            "NightOwl",
            "LoneWolf",
            "ShadowFox",
            "StarFall",
            "IronFist",
            "LuckyStar",
            "HotShot",
        },
        10);
    pool.insert(pool.end(), favourites.begin(), favourites.end());
    return pool;
}

/// A seeded generator for `seed`, or one seeded by the engine's shared source for 0.
engine::SeededRandom MakeGenerator(int seed) {
    // A negative seed is sign-extended and stays usable: -1 becomes the 64-bit value with all bits
    // set. Only 0 has the special meaning of a fresh generator.
    if (seed != 0) return engine::SeededRandom(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    // Two 32-bit draws fill the 64-bit seed, one of them in the upper half. The cast comes before
    // the shift because a 32-bit value can't be shifted by 32. Each call advances the engine's
    // shared source.
    uint64_t fresh =
        (static_cast<uint64_t>(engine::Random::generator().NextU32()) << 32) | engine::Random::generator().NextU32();
    return engine::SeededRandom(fresh);
}

// The upper bound of Next is exclusive, so the pool's size is the right limit and the last entry
// can still be drawn. The pool must not be empty. The result refers into the pool itself, which is
// fine for the static pools used here but would dangle for a temporary one.
const std::string& Pick(engine::SeededRandom& g, const Pool& pool) {
    return pool[static_cast<size_t>(g.Next(0, static_cast<int>(pool.size())))];
}

/// The part both GeneratePrefix and GenerateSuffix draw: a character, a symbol or a number below `numberEnd`.
std::string Part(int seed, int numberEnd) {
    // The part has a generator of its own, so drawing it takes nothing from the one in Generate:
    // whether a name gets a part doesn't shift the later draws. Seed 0 is an ordinary seed here,
    // unlike in MakeGenerator.
    engine::SeededRandom g(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    int v = g.Next(0, 100);
    // One roll from 0 to 99 picks the kind: 0 to 34 a character part (35 %), 35 to 59 a symbol (25
    // %), 60 to 99 a number (40 %). A roll of 59 still gives a symbol, 60 already a number.
    if (v < 35) return Pick(g, NameGenerator::characterPool());
    if (v < 60) return Pick(g, NameGenerator::symbolPool());
    return std::to_string(g.Next(0, numberEnd));
}

}  // namespace

const std::vector<std::string>& NameGenerator::corePool1() {
    // A function-local static is built on the first call and lives until the program ends, so
    // callers may keep the reference. The same holds for the other pools.
    static const Pool pool = BuildCorePool1();
    return pool;
}

const std::vector<std::string>& NameGenerator::corePool2() {
    static const Pool pool = BuildCorePool2();
    return pool;
}

const std::vector<std::string>& NameGenerator::symbolPool() {
    // An entry is a whole string, not one character: "^^" and "oO" are drawn as pairs, each with
    // the same 1 in 11 chance as a single sign.
    static const Pool pool = {"x", "X", "_", "~", "-", "=", "^^", "*", "#", "oO", "+"};
    return pool;
}

const std::vector<std::string>& NameGenerator::characterPool() {
    static const Pool pool = {"Mr",  "Ms",  "Dr",  "Sir", "Lil", "Big", "Pro", "Neo", "Max",
                              "Kid", "Zed", "Ace", "Rex", "Jin", "Kai", "Leo", "Ivy", "Oz",
                              "Ray", "Sky", "Tia", "Uma", "Vex", "Wiz", "Yu",  "Zen"};
    return pool;
}

const std::vector<std::string>& NameGenerator::emojiPool() {
    // Lightning, sun, star, crown, crossed swords, heart: all in the Latin UI font.
    static const Pool pool = {"\u26A1", "\u2600", "\u2605", "\u265B", "\u2694", "\u2764"};
    return pool;
}

const std::vector<std::string>& NameGenerator::suffixPool() {
    static const Pool pool = Weighted(
        {
            "Slayer", "Master",  "King",    "Queen",   "Lord",   "Lady",     "Hunter", "Rider",   "Breaker", "Maker",
            "Walker", "Seeker",  "Keeper",  "Striker", "Runner", "Dancer",   "Singer", "Dreamer", "Warrior", "Champion",
            "Legend", "Hero",    "Boss",    "Chief",   "Prince", "Princess", "Mage",   "Sage",    "Monk",    "Smith",
            "Caller", "Bringer", "Crusher", "Shaper",  "Weaver", "Watcher",  "Guard",  "Rebel",   "Ace",     "Star",
            "Blade",  "Fist",    "Heart",   "Soul",    "Eye",    "Wing",     "Claw",   "Horn",    "Tail",    "Mane",
            "Paw",    "Shell",   "Scale",   "Spark",   "Flash",  "Glow",     "Shine",  "Beam",    "Wave",    "Tide",
            "Flow",   "Surge",   "Rush",    "Dash",    "Leap",   "Jump",     "Roll",   "Spin",    "Twist",   "Swing",
            "Punch",  "Kick",    "Smash",   "Crash",   "Bang",   "Boom",     "Zap",    "Buzz",    "Hum",     "Roar",
            "Howl",   "Growl",   "Hiss",    "Chirp",   "Song",   "Tune",     "Beat",   "Drum",    "Bell",    "Chime",
            "Jinx",   "Luck",    "Fate",    "Doom",    "Glory",  "Pride",    "Honor",  "Grace",   "Might",   "Zeal",
        },
        1);
    return pool;
}

// The generator lives for this one call, and the early returns don't affect other names. With a
// seed other than 0, all that follows depends on that seed alone.
std::string NameGenerator::Generate(int seed) {
    engine::SeededRandom g = MakeGenerator(seed);
    // 40 % of the names end here. The number is at most 999999, so it always fits the six digits:
    // a draw of 42 gives "Hero000042".
    if (g.Next(0, 100) < 40) return fmt::format("{}{:06d}", FIXED_WORD, g.Next(0, 1000000));

    // All four rolls are made up front, even if a later branch doesn't need them, so the word pick
    // always starts from the same point in the sequence. `a` chooses the main pool, `b` and `c`
    // the added parts, `d` the final form. Swapping two of these lines changes seeded names.
    int a = g.Next(0, 100);
    int b = g.Next(0, 100);
    int c = g.Next(0, 100);
    int d = g.Next(0, 100);
    // Half of the composed names take their word from each pool. With a = 20, b = 10, c = 70, d =
    // 3, a word "Comet" from the first pool and a part "Max", the steps give "Comet", then
    // "CometMax", nothing in front, and finally "[CometMax]".
    std::string name = Pick(g, a >= 50 ? corePool2() : corePool1());
    // The method names are the reverse of the positions: GeneratePrefix goes behind the word, with
    // a chance of 25 % (0 to 24), and GenerateSuffix goes in front, with 50 %.
    if (b <= 24) name += GeneratePrefix(seed);
    if (c < 50) name = GenerateSuffix(seed) + name;
    // 95 % of the composed names stay as they are. Rolls 2 to 4 (3 %) are framed, and 0 and 1 (2
    // %) go on to the emoji form, which is 60 % * 2 % = 1.2 % of all names.
    if (d >= 5) return name;
    if (d >= 2) return OPENING_MARK + name + CLOSING_MARK;
    // The emoji form drops what was built so far.
    const std::string& emoji = Pick(g, emojiPool());
    // `a` is used a second time: 50 and above gives the bare emoji, below that a newly drawn word
    // from the first pool stands before it, which need not be the word picked earlier.
    if (a >= 50) return emoji;
    return Pick(g, corePool1()) + emoji;
}

// The limit is exclusive, so a number part here runs from 0 to 998, without leading zeros; in
// GenerateSuffix it runs up to 9998.
std::string NameGenerator::GeneratePrefix(int seed) { return Part(seed, 999); }

std::string NameGenerator::GenerateSuffix(int seed) { return Part(seed, 9999); }
