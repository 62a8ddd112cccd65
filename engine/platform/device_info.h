// Facts about the device: operating system, memory, battery, model, and a unique id for this
// installation (random, made once and kept in the config folder; pass it through Redact() before logging).
//   engine::Log::Info("{} with {} MB", engine::DeviceInfo::operatingSystem(), engine::DeviceInfo::systemMemorySize());
//   float battery = engine::DeviceInfo::batteryLevel();   // 0..1, or -1 when unknown
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DeviceInfo {
public:
    /// "Linux 6.1.0-18-amd64 #1 SMP ... x86_64" (from uname).
    static std::string operatingSystem();
    /// Physical memory in megabytes (0 when unknown).
    static int systemMemorySize();
    /// Resident memory of this process in bytes (0 when unknown).
    static int64_t processMemoryBytes();
    /// Battery charge from 0 to 1, or -1 when the device reports none.
    static float batteryLevel();
    /// The machine's product name, or its architecture when that is unknown.
    static std::string deviceModel();
    /// 32 hex digits, random, made on first use and kept in configPath()/device_id (mode 0600).
    static std::string deviceUniqueIdentifier();
    /// Where batteries are looked for (default /sys/class/power_supply; tests point it elsewhere).
    static void SetPowerSupplyRoot(std::string path);
};

/// A form of a secret (id, token) that is safe for logs: at most its first 4 characters, and its length.
std::string Redact(std::string_view secret);

}  // namespace engine
