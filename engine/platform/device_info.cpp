#include "engine/platform/device_info.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/paths.h"
#include "engine/time/frame_loop.h"

namespace engine {

namespace {
struct DeviceState {
    std::string powerRoot = "/sys/class/power_supply";
    // The battery's capacity file found under powerRoot, kept so the periodic reading only reads one file;
    // looked for again when it stops giving a level (or the root changes). `batteryKnown` with an empty path:
    // the root has no battery.
    bool batteryKnown = false;
    std::string batteryFile;
    std::string idPath;  // the file the cached id came from
    std::string id;
};
void ForgetBattery(DeviceState& s) {
    s.batteryKnown = false;
    s.batteryFile.clear();
}
DeviceState& St() {
    static DeviceState s;
    static const bool hooked = [] {
        // The cached identifier stays: it is tied to the file it was read from, not to a run.
        FrameLoop::AddResetHook([] {
            St().powerRoot = DeviceState{}.powerRoot;
            ForgetBattery(St());
        });
        return true;
    }();
    (void)hooked;
    return s;
}

/// Reads a small file whole into `buf` (NUL-terminated) without touching the heap; its length, or -1.
ssize_t ReadSmallFile(const char* path, char* buf, size_t size) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    size_t used = 0;
    while (used + 1 < size) {
        ssize_t n = ::read(fd, buf + used, size - 1 - used);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    buf[used] = '\0';
    return static_cast<ssize_t>(used);
}

/// The level in a battery's capacity file (whole percent, surrounding space allowed), or -1.
float ReadCapacity(const std::string& file) {
    char buf[32];
    ssize_t n = ReadSmallFile(file.c_str(), buf, sizeof buf);
    if (n < 0) return -1;
    const char* b = buf;
    const char* e = buf + n;
    while (b < e && std::isspace(static_cast<unsigned char>(*b))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(e[-1]))) --e;
    if (b == e || e - b > 3) return -1;
    int percent = 0;
    for (const char* p = b; p < e; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return -1;
        percent = percent * 10 + (*p - '0');
    }
    return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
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
    // Read into the stack: the periodic performance report asks for this, and it must not allocate.
    char buf[128];
    if (ReadSmallFile("/proc/self/statm", buf, sizeof buf) <= 0) return 0;
    char* end = nullptr;
    std::strtoll(buf, &end, 10);  // the total size, before the resident one
    if (end == buf) return 0;
    const char* residentStart = end;
    long long resident = std::strtoll(residentStart, &end, 10);
    if (end == residentStart) return 0;
    return static_cast<int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

float DeviceInfo::batteryLevel() {
    DeviceState& s = St();
    if (s.batteryKnown) {
        if (s.batteryFile.empty()) return -1;
        float level = ReadCapacity(s.batteryFile);
        if (level >= 0) return level;
        ForgetBattery(s);  // gone or unreadable: look again
    }
    std::error_code ec;
    std::vector<std::string> batteries;
    for (auto it = std::filesystem::directory_iterator(s.powerRoot, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("BAT", 0) == 0) batteries.push_back(it->path().string());
    }
    std::sort(batteries.begin(), batteries.end());
    for (auto& dir : batteries) {
        std::string file = dir + "/capacity";
        float level = ReadCapacity(file);
        if (level < 0) continue;
        s.batteryKnown = true;
        s.batteryFile = std::move(file);
        return level;
    }
    // Only a root without a battery is remembered as such; batteries that gave no level are asked again.
    s.batteryKnown = batteries.empty();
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

void DeviceInfo::SetPowerSupplyRoot(std::string path) {
    St().powerRoot = std::move(path);
    ForgetBattery(St());
}

std::string Redact(std::string_view secret) {
    if (secret.empty()) return "<empty>";
    return std::string(secret.substr(0, std::min<size_t>(4, secret.size() / 4))) + "…(" +
           std::to_string(secret.size()) + " chars)";
}

}  // namespace engine
