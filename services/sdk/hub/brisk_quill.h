// The publisher SDK's face to game code: one static class that reports games, custom events, resources,
// purchases and item transactions to the analytics hub (AnalyticsManager), which times games, keeps its
// counters and raises its events for the providers.
//   AnalyticsDict props{{"room", 1}, {"trophy_rank", 0}, {"progress", 3}};
//   BriskQuill::OnGameStarted(7, props);                      // level text "7"
//   BriskQuill::OnGameFinished(true, 12, 7, props);
// Nothing here reaches an outside service unless the player agreed to analytics (see BriskQuillBehaviour).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/sdk/hub/sdk_event.h"
#include "services/sdk/utils/analytics_value.h"

struct GameStartedParameters;
struct GameFinishedParameters;
struct BusinessEventParameters;
struct ItemTransactionParameters;

class BriskQuill {
public:
    static constexpr const char* TAG = "BriskQuill";
    /// The SDK's version.
    static constexpr const char* Version = "7.3.4";
    static constexpr const char* ABCohortKey = "ABCohort";
    static constexpr const char* DebugCohortKey = "DebugCohortKey";

    /// The providers a custom event may name.
    enum class AnalyticsProvider { PellarAnalytics = 0, ServiceAnalytics = 1 };

    /// Raised when the consent step has finished: (analytics consent, advertising consent).
    static SdkEvent<bool, bool>& ConsentGiven();

    // ---- games ----
    /// The level number as decimal text.
    static void OnGameStarted(int levelNumber, const AnalyticsDict& eventProperties = {});
    static void OnGameStarted(const std::string& levelName, const AnalyticsDict& eventProperties = {});
    static void OnGameStarted(const std::optional<std::string>& dimension1,
                              const std::optional<std::string>& dimension2,
                              const std::optional<std::string>& dimension3, const AnalyticsDict& eventProperties = {});
    static void OnGameStarted(GameStartedParameters parameters);
    /// A completed game without level parts.
    static void OnGameFinished(float score, const AnalyticsDict& eventProperties = {});
    static void OnGameFinished(bool levelComplete, float score, const AnalyticsDict& eventProperties = {});
    static void OnGameFinished(bool levelComplete, float score, int levelNumber,
                               const AnalyticsDict& eventProperties = {});
    static void OnGameFinished(bool levelComplete, float score, const std::string& levelName,
                               const AnalyticsDict& eventProperties = {});
    static void OnGameFinished(bool levelComplete, float score, const std::optional<std::string>& dimension1,
                               const std::optional<std::string>& dimension2,
                               const std::optional<std::string>& dimension3, const AnalyticsDict& eventProperties = {});
    static void OnGameFinished(GameFinishedParameters parameters);

    // ---- custom events ----
    static void OnUpgradeEvent(const std::optional<std::string>& upgradeCategory, const std::string& upgradeName,
                               int upgradeLevel, const std::vector<AnalyticsProvider>& providers = {});
    static void OnPowerUpUsed(const std::string& powerUpName, const AnalyticsDict& eventProperties = {},
                              const std::vector<AnalyticsProvider>& providers = {});
    static void TrackMovesLeft(const std::string& level, int movesLeft,
                               const std::vector<AnalyticsProvider>& providers = {});
    static void TrackCustomEvent(const std::string& eventName, std::optional<float> score = std::nullopt,
                                 const AnalyticsDict& eventProperties = {}, const std::string& eventType = {},
                                 const std::vector<AnalyticsProvider>& providers = {});

    // ---- resources, purchases, items ----
    static void OnCurrencyGiven(const std::string& currency, int amount, const std::string& itemType,
                                const std::string& itemName);
    static void OnCurrencyTaken(const std::string& currency, int amount, const std::string& itemType,
                                const std::string& itemName);
    static void OnIAPPurchase(const BusinessEventParameters& parameters);
    static void OnItemTransaction(const ItemTransactionParameters& parameters);
    /// Only log an error: currencies and item types come from the SDK settings.
    static void DeclareCurrency(const std::string& currency);
    static void DeclareItemType(const std::string& itemType);

    // ---- consent and cohorts ----
    /// Adds a handler of ConsentGiven; returns its id for the unsubscribe forms.
    static int SubscribeToConsentGiven(std::function<void(bool, bool)> handler);
    static void UnsubscribeFromConsentGiven(int id);
    static int SubscribeOnInitFinishedEvent(std::function<void(bool, bool)> handler);
    static void UnsubscribeOnInitFinishedEvent(int id);
    /// The A/B cohort kept in the stored settings; empty when none is set.
    static std::string GetABTestCohort();
};
