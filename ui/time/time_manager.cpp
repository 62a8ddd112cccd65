#include "ui/time/time_manager.h"

#include "engine/core/log.h"

void TimeManager::Init() {
    // TODO(time service): loginTimespan from the platform clock, and the one-second tick.
}

void TimeManager::SetTempAFK() {
    // TODO(time service): secTempAFK = the current game time.
}

void TimeManager::UpdateTempAFKTime() {
    // TODO(time service): log secTempAFK and the seconds spent in the background.
}

engine::Task<bool> TimeManager::GetNetTime(std::function<void(int64_t)> /*onSuccess*/,
                                           std::function<void()> onFailure) {
    // TODO(time service): POST F_GET_TIME through the cloud-function client.
    engine::Log::Warning("server time is not available: no cloud-function client yet");
    if (onFailure) onFailure();
    co_return false;
}
