#include "engine/platform/device_info.h"

#include <sodium.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
struct DeviceState {
    std::string powerRoot = "/sys/class/power_supply";
    std::string idPath;  // the file the cached id came from
    std::string id;
};
DeviceState& St() {
    static DeviceState s;
    static const bool hooked = [] {
        // The cached identifier stays: it is tied to the file it was read from, not to a run.
        FrameLoop::AddResetHook([] { St().powerRoot = DeviceState{}.powerRoot; });
        return true;
    }();
    (void)hooked;
    return s;
}

std::string Trim(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

bool IsHexId(const std::string& s) {
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}
}  // namespace

std::string DeviceInfo::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
}

int DeviceInfo::systemMemorySize() {
    struct sysinfo si {};
    if (sysinfo(&si) != 0) return 0;
    unsigned long long bytes = static_cast<unsigned long long>(si.totalram) * si.mem_unit;
    return static_cast<int>(bytes / (1024ull * 1024ull));
}

int64_t DeviceInfo::processMemoryBytes() {
    std::ifstream in("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(in >> size >> resident)) return 0;
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

float DeviceInfo::batteryLevel() {
    std::error_code ec;
    std::vector<std::string> batteries;
    for (auto it = std::filesystem::directory_iterator(St().powerRoot, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("BAT", 0) == 0) batteries.push_back(it->path().string());
    }
    std::sort(batteries.begin(), batteries.end());
    for (auto& dir : batteries) {
        std::string text;
        if (!ReadFile(dir + "/capacity", text)) continue;
        text = Trim(text);
        if (text.empty() || text.size() > 3 ||
            !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        int percent = std::stoi(text);
        return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    }
    return -1;
}

std::string DeviceInfo::deviceModel() {
    std::string text;
    if (ReadFile("/sys/class/dmi/id/product_name", text)) {
        text = Trim(text);
        if (!text.empty()) return text;
    }
    utsname u{};
    if (uname(&u) == 0) return u.machine;
    return "Unknown";
}

std::string DeviceInfo::deviceUniqueIdentifier() {
    auto& s = St();
    std::string path = Paths::configPath() + "/device_id";
    if (s.idPath == path && !s.id.empty()) return s.id;
    RemoveStaleTemporaries(path);
    std::string text;
    if (ReadFileChecked(path, text, 4096).ok()) {
        text = Trim(text);
        if (IsHexId(text)) {
            s.idPath = path;
            s.id = text;
            return s.id;
        }
        Log::Warning("the stored device id at {} was malformed; making a new one", path);
    }
    if (sodium_init() < 0) {
        Log::Error("cannot make a device id: no random source");
        return {};
    }
    unsigned char raw[16];
    randombytes_buf(raw, sizeof raw);
    char hex[33];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    s.id = hex;
    s.idPath = path;
    if (!WriteFileAtomic(path, s.id)) Log::Error("cannot keep the device id; it will change next run");
    return s.id;
}

void DeviceInfo::SetPowerSupplyRoot(std::string path) { St().powerRoot = std::move(path); }

std::string Redact(std::string_view secret) {
    if (secret.empty()) return "<empty>";
    return std::string(secret.substr(0, std::min<size_t>(4, secret.size() / 4))) + "…(" +
           std::to_string(secret.size()) + " chars)";
}

}  // namespace engine
