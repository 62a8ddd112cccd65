// Our stand-in for the analytics service (progression, design, ad, resource and business events), with the
// calls its wrapper makes. Each event becomes one "ServiceAnalytics" record in the outbox; nothing leaves
// the machine.
//   AnalyticsServiceKit::SetBuildVersion("0.1.0");
//   AnalyticsServiceKit::Start();
//   AnalyticsServiceKit::AddProgressionEvent(ProgressionStatus::Start, "7", "", "", std::nullopt, nullptr);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/sdk/utils/analytics_value.h"

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class AdAction { Undefined = 0, Clicked = 1, Show = 2 };
enum class AdKind { Undefined = 0, RewardedVideo = 2, Interstitial = 4 };
enum class ResourceFlow { Undefined = 0, Source = 1, Sink = 2 };

const char* ProgressionStatusName(ProgressionStatus status);
const char* AdActionName(AdAction action);
const char* AdKindName(AdKind kind);
const char* ResourceFlowName(ResourceFlow flow);

class AnalyticsServiceKit {
public:
    static constexpr const char* kServiceName = "ServiceAnalytics";

    /// The service's settings: its currencies and item types (basic: only the ones the game declared).
    struct Settings {
        bool basic = false;
        std::vector<std::string> currencies;
        std::vector<std::string> itemTypes;
    };
    static Settings& settings();

    static void SetBuildVersion(const std::string& version);
    static const std::string& buildVersion();
    /// Fields added to every event.
    static void SetGlobalCustomEventFields(const AnalyticsDict& fields);
    /// Starts the service: events are taken from now on.
    static void Start();
    /// Stops it: later events are refused until the next Start.
    static void Stop();
    static bool isStarted();

    // Each throws std::logic_error while the service is not started, as a service would refuse a call then.
    static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, const std::string& progression03,
                                    std::optional<int> score, const AnalyticsDict* customFields);
    static void AddDesignEvent(const std::string& eventName, std::optional<float> value,
                               const AnalyticsDict* customFields);
    static void AddAdEvent(AdAction action, AdKind kind, const std::string& adSdkName, const std::string& adPlacement);
    static void AddResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                 const std::string& itemType, const std::string& itemName);
    static void AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemId, const std::string& cartType);
};
