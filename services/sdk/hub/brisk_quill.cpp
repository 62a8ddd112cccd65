/*
 * Forwards game code's reports to AnalyticsManager and keeps no game state of its own. The
 * convenience overloads narrow down step by step: a level number becomes text, a name becomes the
 * first of three optional level parts, and the fullest form makes the one call to the hub. The
 * consent functions work on a single shared event, which BriskQuillBehaviour raises at the end of
 * each tracking start.
 */
#include "services/sdk/hub/brisk_quill.h"

#include "engine/platform/prefs.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/hub/analytics_manager.h"
#include "services/sdk/utils/analytics_log.h"

// The event is created on first use and shared by all callers, so both subscribe pairs below and
// the raise in BriskQuillBehaviour::StartTracking meet on the same handler list. A raise is not
// replayed: a handler added after it waits for the next one.
SdkEvent<bool, bool>& BriskQuill::ConsentGiven() {
    static engine::ResetOnEngineReset<SdkEvent<bool, bool>> event;
    return *event;
}

void BriskQuill::OnGameStarted(int levelNumber, const AnalyticsDict& eventProperties) {
    OnGameStarted(std::to_string(levelNumber), eventProperties);
}

void BriskQuill::OnGameStarted(const std::string& levelName, const AnalyticsDict& eventProperties) {
    // The name is wrapped as a present optional even when it is empty, so an empty name stays
    // different from an absent level part.
    AnalyticsManager::TrackGameStarted(std::optional<std::string>(levelName), eventProperties);
}

void BriskQuill::OnGameStarted(const std::optional<std::string>& dimension1,
                               const std::optional<std::string>& dimension2,
                               const std::optional<std::string>& dimension3, const AnalyticsDict& eventProperties) {
    AnalyticsManager::TrackGameStarted(dimension1, dimension2, dimension3, eventProperties);
}

// Taken by value and moved on, so a caller that passes a temporary avoids copying its strings and
// property lists.
void BriskQuill::OnGameStarted(GameStartedParameters parameters) {
    AnalyticsManager::TrackGameStarted(std::move(parameters));
}

void BriskQuill::OnGameFinished(float score, const AnalyticsDict& eventProperties) {
    // The three nullopt values select the overload with three level parts, which passes them on as
    // absent rather than as empty text.
    OnGameFinished(true, score, std::nullopt, std::nullopt, std::nullopt, eventProperties);
}

void BriskQuill::OnGameFinished(bool levelComplete, float score, const AnalyticsDict& eventProperties) {
    OnGameFinished(levelComplete, score, std::nullopt, std::nullopt, std::nullopt, eventProperties);
}

void BriskQuill::OnGameFinished(bool levelComplete, float score, int levelNumber,
                                const AnalyticsDict& eventProperties) {
    // Level 7 becomes the first part "7", with the second and third absent. The explicit optional
    // leads straight to the three-part overload, past the one that takes a name.
    OnGameFinished(levelComplete, score, std::optional<std::string>(std::to_string(levelNumber)), std::nullopt,
                   std::nullopt, eventProperties);
}

void BriskQuill::OnGameFinished(bool levelComplete, float score, const std::string& levelName,
                                const AnalyticsDict& eventProperties) {
    OnGameFinished(levelComplete, score, std::optional<std::string>(levelName), std::nullopt, std::nullopt,
                   eventProperties);
}

void BriskQuill::OnGameFinished(bool levelComplete, float score, const std::optional<std::string>& dimension1,
                                const std::optional<std::string>& dimension2,
                                const std::optional<std::string>& dimension3, const AnalyticsDict& eventProperties) {
    // The other forms with separate arguments all end here; the form that takes a whole record has
    // its own call to the hub.
    AnalyticsManager::TrackGameFinished(levelComplete, score, dimension1, dimension2, dimension3, eventProperties);
}

void BriskQuill::OnGameFinished(GameFinishedParameters parameters) {
    AnalyticsManager::TrackGameFinished(std::move(parameters));
}

void BriskQuill::OnUpgradeEvent(const std::optional<std::string>& upgradeCategory, const std::string& upgradeName,
                                int upgradeLevel, const std::vector<AnalyticsProvider>& providers) {
    AnalyticsManager::TrackUpgradeEvent(upgradeCategory, upgradeName, upgradeLevel, providers);
}

void BriskQuill::OnPowerUpUsed(const std::string& powerUpName, const AnalyticsDict& eventProperties,
                               const std::vector<AnalyticsProvider>& providers) {
    // A power-up is reported as a custom event whose name is the hub's prefix followed by the
    // power-up's name. It has no score and an empty event type; the properties and the provider
    // list pass through unchanged.
    AnalyticsManager::TrackCustomEvent(AnalyticsManager::kPowerUpPrefix + powerUpName, std::nullopt, eventProperties,
                                       {}, providers);
}

void BriskQuill::TrackMovesLeft(const std::string& level, int movesLeft,
                                const std::vector<AnalyticsProvider>& providers) {
    AnalyticsManager::TrackMoveLeftEvent(level, movesLeft, providers);
}

void BriskQuill::TrackCustomEvent(const std::string& eventName, std::optional<float> score,
                                  const AnalyticsDict& eventProperties, const std::string& eventType,
                                  const std::vector<AnalyticsProvider>& providers) {
    AnalyticsManager::TrackCustomEvent(eventName, score, eventProperties, eventType, providers);
}

void BriskQuill::OnCurrencyGiven(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemName) {
    AnalyticsManager::TrackResourceSourceEvent(currency, amount, itemType, itemName);
}

void BriskQuill::OnCurrencyTaken(const std::string& currency, int amount, const std::string& itemType,
                                 const std::string& itemName) {
    AnalyticsManager::TrackResourceSinkEvent(currency, amount, itemType, itemName);
}

void BriskQuill::OnIAPPurchase(const BusinessEventParameters& parameters) {
    AnalyticsManager::TrackIAPEvent(parameters);
}

void BriskQuill::OnItemTransaction(const ItemTransactionParameters& parameters) {
    AnalyticsManager::TrackItemTransaction(parameters);
}

void BriskQuill::DeclareCurrency(const std::string& currency) {
    // The call changes no setting and reports nothing to the hub; the log entry is its whole
    // effect.
    AnalyticsLog::LogE(TAG, "DeclareCurrency(" + currency + ") is not used: currencies come from the SDK settings");
}

void BriskQuill::DeclareItemType(const std::string& itemType) {
    AnalyticsLog::LogE(TAG, "DeclareItemType(" + itemType + ") is not used: item types come from the SDK settings");
}

int BriskQuill::SubscribeToConsentGiven(std::function<void(bool, bool)> handler) {
    // An empty handler is not added and gives id 0, which is harmless to pass to the unsubscribe
    // call because real ids start at 1.
    return ConsentGiven().Add(std::move(handler));
}
void BriskQuill::UnsubscribeFromConsentGiven(int id) { ConsentGiven().Remove(id); }
int BriskQuill::SubscribeOnInitFinishedEvent(std::function<void(bool, bool)> handler) {
    // Init-finished is the same event as consent-given, so ids come from one sequence and either
    // unsubscribe function removes them. The handler can run more than once, since a later consent
    // change raises the event again.
    return ConsentGiven().Add(std::move(handler));
}
void BriskQuill::UnsubscribeOnInitFinishedEvent(int id) { ConsentGiven().Remove(id); }

std::string BriskQuill::GetABTestCohort() { return engine::Prefs::GetString(ABCohortKey, ""); }
