// Fuzzes the stored-settings reader: any file content must load (or be moved aside) without a crash,
// and every getter must give a value of its type.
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
    return 0;
}
