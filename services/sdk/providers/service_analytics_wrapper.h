// The analytics service behind its provider, in three states. Collecting (before Initialize): events wait
// in a queue. Initialized (the player agreed): the queue is replayed in order and events go out at once.
// Disabled (no consent): events are dropped and the queue is empty. The player may agree later after all:
// Initialize(true) then starts the service from the disabled state.
//   ServiceAnalyticsWrapper::Initialize(consent);
//   ServiceAnalyticsWrapper::TrackProgressEvent(ProgressionStatus::Start, "7", "", "", std::nullopt);
// A design event named with 64 characters or more is never sent (the service refuses such names): it is
// dropped with an error, whether it comes at once or from the queue.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "services/sdk/outside/analytics_service_kit.h"
#include "services/sdk/providers/tracked_analytics_event.h"

class ServiceAnalyticsWrapper {
public:
    static constexpr const char* TAG = "ServiceAnalyticsWrapper";
    static constexpr uint8_t CUSTOM_EVENT_MAX_CHAR_LENGTH = 64;
    /// The global custom field every event of the service carries.
    static constexpr const char* kSdkFieldKey = "sdk_version";
    /// Joins the A/B cohort to the build version.
    static constexpr const char* kCohortJoin = "_";

    /// With consent: sets the build version and global fields, starts the service, replays the queue; true.
    /// Without: Disable(), and false.
    static bool Initialize(bool consent);
    static bool isInitialized();
    static bool isDisabled();
    static const std::deque<std::unique_ptr<TrackedAnalyticsEvent>>& QueuedEvents();

    static void TrackProgressEvent(ProgressionStatus status, const std::string& progress1, const std::string& progress2,
                                   const std::string& progress3, std::optional<int> score);
    static void TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue);
    static void TrackAdEvent(AdAction adAction, AdKind adType, const std::string& adSdkName,
                             const std::string& adPlacement);
    static void TrackResourceEvent(ResourceFlow flowType, const std::string& currency, int amount,
                                   const std::string& itemType, const std::string& itemName);
    static void TrackBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                   const std::string& itemID, const std::string& cartType);
    /// Append the name to the service's list at once (no duplicate check).
    static void DeclareCurrency(const std::string& currency);
    static void DeclareItemType(const std::string& itemType);
    /// Logs, drops the queue, stops the service: events are dropped from now on.
    static void Disable();
    static void SetBuildVersion(const std::string& version);
};
