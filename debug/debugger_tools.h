// The small tools of the debug panel's tabs, each a component whose operations are bound to buttons:
// pages, effects and haptics, test analytics, the account and token calls, saving and restarting.
// The account tools work on the player's own account (the device id the game registered), never on a fixed
// test id, and never write a token or a reply to the log or the screen.
#pragma once

#include <string>

#include "core/haptics/vibrations.h"
#include "engine/core/game_object.h"

namespace engine {
class Text;
}

class DebuggerSystem : public engine::Component {
public:
    void OnOpenShop();
    void OnSetting();
    /// The small card draw (three cards), credited and shown on the chest page as any draw.
    void OnChest();
};

class DebuggerVFX : public engine::Component {
public:
    /// The coin fly-to effect for 1000 coins; grants nothing.
    void OnDebugVFXCoinFlyer();
    /// The vibrator directly, whatever the haptics setting.
    void HapticVibrate();
    /// `type` through the game's haptics, which act only when the setting is on.
    void Haptic(HapticTypes type);
};

class DebuggerAnalytics : public engine::Component {
public:
    static constexpr const char* kLoginLog = "debug analytics: login";
    static constexpr const char* kIAPSelectLog = "debug analytics: in-app product selected";
    void OnDebugLogin();
    void OnDebugIAPSelect();
};

/// The body of the debug account fetch.
struct FetchAccountRequest {
    std::string action;
    std::string platform;
    std::string openID;
    std::string udid;
    std::string ToJson() const;
};

class DebuggerServerAccount : public engine::Component {
public:
    static constexpr const char* kFetchAction = "fetch";
    void OnRegisterNewAccount();
    /// Fetches the player's own account (its stored device id); nothing is sent without one. The reply's
    /// size is logged, never its content.
    void OnFetchAccount();
};

class DebuggerGeneric : public engine::Component {
public:
    static constexpr const char* kTokenStoredKey = "debug/token_stored";
    engine::Ref<engine::Text> textToken;
    /// Refreshes the login token; on success the label says a token is stored (the token is never shown).
    void OnGetJWEToken();
};

class DebuggerServerProgress : public engine::Component {
public:
    void OnSaveLocal();
};

class DebuggerFeature : public engine::Component {
public:
    void OnRestart();
};
