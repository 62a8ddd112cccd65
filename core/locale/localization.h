// The game's texts in the player's language: one table per language (data/localization/<code>/Text.csv,
// two columns: key and text), keyed like "tip/lack_coin". English is complete; a key that the player's
// language lacks reads in English, and a key that English lacks too reads as the key itself, so a missing
// text is visible but never empty. Loading a language also makes it the font's language.
//   co_await Localization::Load(Languages::GetLanguageCode());
//   std::string title = Localization::Get("home/shop");        // "Shop"
//   if (const std::string* t = Localization::Find("tip/none")) ...  // null: no table has it
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/base/string_hash.h"
#include "engine/task/task.h"

class Localization {
public:
    /// The table name below each language's folder.
    static constexpr const char* kTableName = "Text";
    /// The language every table falls back to.
    static constexpr const char* kFallbackLanguage = "en";

    using Table = std::unordered_map<std::string, std::string, StringHash, std::equal_to<>>;

    /// Loads the English table and the table of `languageCode` (a language without a table, or whose
    /// table cannot be read, is logged and reads in English), and switches the fonts to that language.
    static engine::Task<> Load(std::string languageCode);
    /// Puts the two tables in place directly (tests and tools).
    static void SetTables(std::string languageCode, Table current, Table fallback);
    /// Forgets every table (a fresh engine).
    static void Reset();

    /// The language loaded last ("en" before any load).
    static const std::string& language();
    /// True once a table holds at least one text.
    static bool loaded();
    /// The text of `key` in the current language, else in English, or null when neither has it.
    static const std::string* Find(std::string_view key);
    /// The text of `key` in the current language, else in English, else the key itself.
    static std::string Get(std::string_view key);
    /// Bumped by every load, so a text that shows a key can tell it must refresh.
    static int generation();
};
