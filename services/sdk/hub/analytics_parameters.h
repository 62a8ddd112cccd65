// The records the analytics hub builds and raises: a game's start and finish, custom events, resources,
// purchases, item transactions and advertisements. Plain records, all fields public; an absent value is an
// empty optional. Enumerations that no caller of this game fills (progression, game mode, end reason,
// currency, placement) are carried as their value's name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/sdk/hub/brisk_quill.h"
#include "services/sdk/utils/analytics_value.h"

struct GameStartedParameters {
    std::optional<std::string> levelDimension1;
    std::optional<std::string> levelDimension2;
    std::optional<std::string> levelDimension3;
    int ordinal = 0;
    int loop = 0;
    std::string levelDefinitionID;
    std::optional<std::string> progression;
    int levelMoves = 0;
    int additionalMovesGranted = 0;
    std::optional<float> numberOfObjectives;
    std::optional<std::string> gameMode;
    std::string seed;
    AnalyticsDict eventProperties;
    AnalyticsDict eventContextProperties;
};

struct GameFinishedParameters {
    /// Milliseconds.
    int gameDuration = 0;
    std::optional<std::string> levelDimension1;
    std::optional<std::string> levelDimension2;
    std::optional<std::string> levelDimension3;
    /// True when the level was completed.
    bool status = false;
    float score = 0;
    std::string levelDefinitionID;
    std::optional<std::string> gameEndReason;
    std::optional<int> nbStars;
    std::optional<int> movesUsed;
    std::optional<int> movesLeft;
    std::optional<int> objectivesLeft;
    float softCurrencyUsed = 0;
    float hardCurrencyUsed = 0;
    int egpsUsed = 0;
    int egpsRvUsed = 0;
    std::optional<int> levelMoves;
    std::optional<int> additionalMovesGranted;
    std::optional<int> egpMoves;
    std::optional<int> nbInGameBoostersUsed;
    AnalyticsDict eventProperties;
    AnalyticsDict eventContextProperties;
};

struct CustomEventParameters {
    std::string eventName;
    std::optional<float> score;
    AnalyticsDict eventProperties;
    std::string eventType;
    std::vector<BriskQuill::AnalyticsProvider> analyticsProviders;

    /// True when the provider list names `provider`.
    bool IsFor(BriskQuill::AnalyticsProvider provider) const;
};

struct ResourceEventParameters {
    std::string currency;
    int amount = 0;
    std::string itemType;
    std::string itemName;
};

struct BusinessEventParameters {
    std::string currency;
    int amount = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
};

struct ItemTransactionParameters {
    enum class ItemType {
        soft_currency = 0,
        hard_currency = 1,
        consumable = 2,
        persistent = 3,
        other = 4,
        unknown = 5
    };
    enum class TransactionType { In = 0, Out = 1 };
    struct Item {
        std::string name;
        ItemType type = ItemType::unknown;
    };

    Item item;
    float nbUnits = 0;
    TransactionType transactionType = TransactionType::In;
    std::string level;
    std::optional<float> unitCost;
    std::optional<std::string> currencyUsed;
    std::optional<float> balance;
    std::string iapLocalCurrency;
    std::optional<std::string> placement;
    std::string subPlacement;
    std::string placementId;
    AnalyticsDict eventContextProperties;

    static const char* ItemTypeName(ItemType type);
};

struct AdAnalyticsInfo {
    std::string AdTag;
    std::string AdUnit;
    std::string AdNetworkName;
    std::optional<int> AdLoadingTime;
    std::optional<int> GameCount;
    std::string adPlacement;
};

struct AdShownAnalyticsInfo : AdAnalyticsInfo {
    int AdCount = 0;
};

struct AdClickedAnalyticsInfo : AdAnalyticsInfo {
    int AdCount = 0;
};
