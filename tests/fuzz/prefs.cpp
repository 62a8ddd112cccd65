// Fuzzes the stored settings: any file content must load (or be moved aside) without a crash, every
// getter must give a value of its type, and any bytes stored as a text must keep the settings writable.
#include "engine/platform/prefs.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string dir = [] {
        engine::Log::SetEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        engine::Paths::SetConfigPath(pattern);
        return pattern;
    }();
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
    {
        std::ofstream out(dir + "/prefs.json", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs::Reload();
    for (const char* key : {"a", "speed", "volume", "lang", ""}) {
        (void)engine::Prefs::GetInt(key, 1);
        (void)engine::Prefs::GetFloat(key, 1);
        (void)engine::Prefs::GetString(key, "x");
        (void)engine::Prefs::HasKey(key);
    }
    std::string bytes(reinterpret_cast<const char*>(data), size);
    engine::Prefs::SetString("fuzz", bytes);
    engine::Prefs::SetInt(bytes, 1);
    engine::Prefs::SetInt("after", 2);
    engine::Prefs::Reload();
    if (engine::Prefs::GetInt("after", 0) != 2) __builtin_trap();  // a bad text never stops later writes
    return 0;
}
