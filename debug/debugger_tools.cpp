/*
 * Connects the debug buttons to the game's pages, effects, analytics, cloud account, saver and
 * restart. Most methods fetch a singleton, do nothing if it is null and pass on one call; those
 * that open a page or play the coin effect close the debug panel first. The account fetch and the
 * token refresh finish later, so their results come back through callbacks.
 */
#include "debug/debugger_tools.h"

#include <nlohmann/json.hpp>

#include "core/data/item_data.h"
#include "core/data/reward_args.h"
#include "core/flow/game.h"
#include "core/locale/localization.h"
#include "core/save/game_saver.h"
#include "debug/debugger.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "engine/ui/text.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/shop/shop_system.h"
#include "meta/fx/vfx_control.h"
#include "meta/settings/setting_manager.h"
#include "services/analytics/analytics_control.h"
#include "services/cloud/cloud_auth.h"
#include "services/cloud/cloud_config.h"
#include "services/cloud/cloud_function_client.h"
#include "services/cloud/cloud_function_names.h"
#include "services/cloud/cloud_function_urls.h"
#include "services/cloud/token_manager.h"
#include "ui/common/common_utility.h"

namespace {
void ClosePanel() {
    if (Debugger* d = Debugger::Instance()) d->OnCloseDebug();
}
}  // namespace

void DebuggerSystem::OnOpenShop() {
    ClosePanel();
    if (ShopSystem* shop = ShopSystem::Instance()) shop->Open();
}

void DebuggerSystem::OnSetting() {
    ClosePanel();
    if (SettingManager* settings = SettingManager::Instance()) settings->Open();
}

void DebuggerSystem::OnChest() {
    ClosePanel();
    if (OpenCardSystem* draws = OpenCardSystem::Instance()) draws->OpenSmallCard(1, {});
}

void DebuggerVFX::OnDebugVFXCoinFlyer() {
    ClosePanel();
    // The reward entry only tells the effect what to show, and the empty callback means nothing
    // follows when it ends.
    if (VFXControl* vfx = VFXControl::Instance()) vfx->OnUIReawerdVFX({RewardArgs{ItemNames::COIN, 1000}}, [] {});
}

void DebuggerVFX::HapticVibrate() { Vibrations::Vibrate(); }
void DebuggerVFX::Haptic(HapticTypes type) { CommonUtility::Haptic(type); }

void DebuggerAnalytics::OnDebugLogin() {
    // The log line is written even when there is no AnalyticsControl to take the call.
    engine::Log::Info(kLoginLog);
    if (AnalyticsControl* analytics = AnalyticsControl::Instance()) analytics->OnLogin();
}

void DebuggerAnalytics::OnDebugIAPSelect() { engine::Log::Info(kIAPSelectLog); }

std::string FetchAccountRequest::ToJson() const {
    // ordered_json keeps the keys in the order they are added; the plain json type would sort them
    // by name. persona is sent as an empty object, not as null. dump throws if a string is not
    // valid UTF-8.
    nlohmann::ordered_json body;
    body["action"] = action;
    body["platform"] = platform;
    body["openID"] = openID;
    body["udid"] = udid;
    body["persona"] = nlohmann::ordered_json::object();
    return body.dump();
}

void DebuggerServerAccount::OnRegisterNewAccount() {
    if (CloudAuth* auth = CloudAuth::Instance()) auth->OnRegisterNewAccount([] {}, [] {}, [] {});
}

void DebuggerServerAccount::OnFetchAccount() {
    std::string udid = TokenManager::GetDeviceId();
    // Checked before the request is built, because the device id is what names the account to
    // fetch.
    if (udid.empty()) {
        engine::Log::Warning("debug account fetch: this device has no account yet");
        return;
    }
    // The values follow the field order of FetchAccountRequest. All four are strings, so a swapped
    // pair would still compile and send the wrong body.
    FetchAccountRequest request{kFetchAction, CloudConfig::Get().registerPlatform, "", std::move(udid)};
    std::string url = CloudFunctionUrls::GetFunctionUrl(CloudFunctionNames::F_ACCOUNT);
    // The JSON text is made before the call starts, so the request variable need not outlive this
    // method.
    CloudFunctionClient::PostCloudFunctionAsync(
        std::move(url), request.ToJson(),
        // The reply is the player's account: its size goes to the log, its content does not.
        [](const std::string& content) {
            engine::Log::Info("debug account fetch: reply of {} bytes", content.size());
        },
        {}, {}, {})
        .Forget();
}

void DebuggerGeneric::OnGetJWEToken() {
    TokenManager* tokens = TokenManager::Instance();
    if (!tokens) return;
    engine::Ref<DebuggerGeneric> self = this;
    tokens
        ->OnRefreshToken(
            [self] {
                // Runs only when the refresh succeeds, possibly after the panel is gone, hence the
                // test of both references. The other two callbacks leave the label as it was.
                if (self && self->textToken) self->textToken->SetText(Localization::Get(kTokenStoredKey));
            },
            [] {}, [] {})
        .Forget();
}

void DebuggerServerProgress::OnSaveLocal() {
    if (GameSaver* saver = GameSaver::Instance()) saver->OnSave();
}

void DebuggerFeature::OnRestart() {
    if (Game* game = Game::Instance()) game->Restart();
}
