/*
 * Holds two text tables, the current language's and the English fallback, behind one
 * function-local state that every call shares. Load reads both tables before handing them to
 * SetTables, so lookups made while it waits still see the previous texts. Get builds on Find,
 * which tries the current table and then the fallback.
 */
#include "core/locale/localization.h"

#include <utility>

#include "core/data/csv_loader.h"
#include "engine/core/log.h"
#include "engine/render/fonts.h"
#include "engine/time/frame_loop.h"

namespace {

struct State {
    std::string language = Localization::kFallbackLanguage;
    Localization::Table current;
    Localization::Table fallback;
    int generation = 0;
};

// The reset hook is registered on the first call and not again, because the static initialiser
// runs once.
State& S() {
    static State s;
    static const bool hooked = [] {
        engine::FrameLoop::AddResetHook([] { Localization::Reset(); });
        return true;
    }();
    (void)hooked;
    return s;
}

// The code is taken by value so that it lives in the coroutine frame across the await. A standard
// exception ends as a warning and an empty table, so the caller sees no error. If a key occurs
// twice, emplace keeps the first text.
engine::Task<Localization::Table> LoadTable(std::string languageCode) {
    Localization::Table table;
    try {
        auto rows = co_await CSVLoader::LoadLocalization(Localization::kTableName, languageCode);
        for (auto& [key, text] : rows) table.emplace(key, text);
    } catch (const std::exception& ex) {
        engine::Log::Warning("no texts for language '{}': {}", languageCode, ex.what());
    }
    co_return table;
}

}  // namespace

engine::Task<> Localization::Load(std::string languageCode) {
    Table fallback = co_await LoadTable(kFallbackLanguage);
    if (fallback.empty()) engine::Log::Error("the English texts are missing: texts show their keys");
    Table current;
    // For English the current table stays empty and every lookup is answered by the fallback, so
    // the same table isn't read twice.
    if (languageCode != kFallbackLanguage) current = co_await LoadTable(languageCode);
    SetTables(std::move(languageCode), std::move(current), std::move(fallback));
}

void Localization::SetTables(std::string languageCode, Table current, Table fallback) {
    State& s = S();
    s.language = std::move(languageCode);
    s.current = std::move(current);
    s.fallback = std::move(fallback);
    ++s.generation;
    engine::Fonts::SetLanguage(s.language);
    engine::Log::Info("texts of '{}': {} own, {} in English", s.language, s.current.size(), s.fallback.size());
}

void Localization::Reset() {
    State& s = S();
    if (s.language != kFallbackLanguage) engine::Fonts::SetLanguage(kFallbackLanguage);
    s.language = kFallbackLanguage;
    s.current.clear();
    s.fallback.clear();
    // Counted up rather than zeroed, so a text that remembers an earlier number still notices the
    // change.
    ++s.generation;
}

const std::string& Localization::language() { return S().language; }
bool Localization::loaded() { return !S().current.empty() || !S().fallback.empty(); }
int Localization::generation() { return S().generation; }

// An entry with empty text counts as missing and falls through to the next table. The pointer
// leads into the table itself, so don't keep it past the next SetTables or Reset.
const std::string* Localization::Find(std::string_view key) {
    State& s = S();
    if (auto it = s.current.find(key); it != s.current.end() && !it->second.empty()) return &it->second;
    if (auto it = s.fallback.find(key); it != s.fallback.end() && !it->second.empty()) return &it->second;
    return nullptr;
}

std::string Localization::Get(std::string_view key) {
    const std::string* text = Find(key);
    return text ? *text : std::string(key);
}
