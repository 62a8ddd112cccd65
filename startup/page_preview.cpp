/*
 * Opens any page, popup or dialog by name, with sample contents where an empty one would show
 * nothing useful. OpenPageByName tries its routes from the most specific to the most general: the
 * two modes, the home pages, the tower and feature pages, the service-driven windows, the
 * tournament previews, and last a plain page template. Pages that need waiting run as coroutines
 * that are started and forgotten, so true means a route was taken, not that the page is visible.
 * The routines share no state of their own and work through the service singletons, which is why
 * several look them up again or hold a Ref across a wait.
 */
#include "startup/page_preview.h"

#include <algorithm>

#include "competition/profile/profile_system.h"
#include "competition/rank/rank_system.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/flow/game_info.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "lobby/afk/ui_afk.h"
#include "lobby/awards/award_system.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/chests/chest_system.h"
#include "lobby/chests/ui_chest.h"
#include "lobby/end/ui_end.h"
#include "lobby/features/feature_buttons.h"
#include "lobby/features/feature_events.h"
#include "lobby/features/ui_feature.h"
#include "lobby/towers/tower_system.h"
#include "lobby/unlock/ui_unlock.h"
#include "meta/items/item_events.h"
#include "meta/popups/message_manager.h"
#include "meta/popups/popup_manager.h"
#include "meta/rewards/reward_system.h"
#include "meta/rewards/ui_reward.h"
#include "meta/settings/setting_manager.h"
#include "meta/tips/tip_manager.h"
#include "services/cloud/popup_account.h"
#include "startup/game_scene.h"
#include "startup/match_preview.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"
#include "ui/shell/home_navigation.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/mode_navigation.h"
#include "ui/shell/ui_main.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/ui_icons.h"

namespace game {

namespace {

// The pages that show only once a caller fills them, opened with sample contents.
engine::Task<> OpenFilledPreview(std::string name, bool overlay) {
    // Relies on OpenPageByName having found the page manager before starting this routine. The
    // component checks below pick the contents, so a page with none of the three components simply
    // stays as it opened.
    UIMain* ui = UIMain::Instance();
    engine::GameObject* page = co_await ui->OpenUI(name, overlay ? UIPageType::Overlay : UIPageType::Normal);
    if (!page) co_return;
    if (auto* afk = page->GetComponent<UIAfk>()) {
        AfkSlotMachineArgs args;
        args.listSelectIndex = {0, 1, 2};
        args.awardName = "item_coin";
        args.awardNum = 1500;
        afk->Show(args);
    }
    if (page->GetComponent<UIUnlock>()) {
        UnlockArgs args;
        const auto& units = GameData::AllUnit();
        // A unit missing from the table leaves listUnitArgs empty, and the refresh event is still
        // raised.
        if (auto unit = units.find(UIUnlock::kTutorialUnitName); unit != units.end())
            args.listUnitArgs = {unit->second};
        // Raised after the page has opened, since an event sent earlier would find no page
        // listening. The arguments are a local passed by address, so they are good only for as
        // long as this routine runs.
        EventManager::TriggerEvent(UnlockEvents::EVENT_UNLOCK_REFRESH_UI, &args);
    }
    if (page->GetComponent<UIEnd>()) {
        EndArgs args;
        args.isWin = true;
        args.baseCoin = 240;
        args.unitCoin = 96;
        // Set by hand as the sum of the two lines above, 240 + 96 = 336; change all three together
        // or the page shows a total that does not add up.
        args.allCoin = 336;
        args.trophy = 12;
        EventManager::TriggerEvent(EndEvents::EVENT_END_REFRESH_UI, &args);
    }
}

// The tower page, which the start-up does not create: created now, then shown like a home page.
engine::Task<> OpenTowerPreview() {
    TowerSystem* towers = TowerSystem::Instance();
    if (!towers) co_return;
    // Init suspends, and the tower service may be destroyed meanwhile; the Ref lets the check
    // after the wait notice that, which a raw pointer could not.
    engine::Ref<TowerSystem> self = towers;
    co_await towers->Init();
    UIMain* ui = UIMain::Instance();
    if (!self || !ui) co_return;
    // Repeats by hand the steps of showing a home page: the mode first, then the header, the page
    // and the footer with its selection. The contents are refreshed last, once Init has completed
    // and the page is open.
    ui->OnModeUI(UIMain::kHomeMode);
    HeaderControl::OnShow();
    HomeNavigation::OnOpen(TowerSystem::kPageName);
    FooterControl::OnShow();
    FooterControl::OnSelect(TowerSystem::kPageName);
    self->OnRefresh();
}

// The announcement of an unlocked feature, which nothing opens: one sample feature, its name and icon.
engine::Task<> OpenFeaturePreview(bool overlay) {
    UIMain* ui = UIMain::Instance();
    engine::GameObject* page = co_await ui->OpenUI(UIFeature::kPageName, overlay ? UIPageType::Overlay : UIPageType::Normal);
    if (!page) co_return;
    FeatureArgs args;
    args.featureType = FeatureType::Upgrade;
    args.featureList = {FeatureType::Upgrade};
    EventManager::TriggerEvent(FeatureEvents::EVENT_FEATURE_UNLOCK_OPEN_UI, &args);
    if (auto* feature = page->GetComponent<UIFeature>()) {
        // Name and icon are written straight into the page's widgets after the event, so they
        // replace whatever its listeners put there.
        if (feature->textFeature) feature->textFeature->SetText(Localization::Get(FeatureTexts::UPGRADE));
        ui::AssignIcon("feature_upgrade", feature->imgFeature.get());
        // Shown at once: the picture need not wait for the page's own fade-in.
        if (feature->mask) feature->mask->SetAlpha(1);
    }
}

// The chest page as a draw shows it (the bars hidden), one tap in: the box open, its first item large.
engine::Task<> PreviewChest() {
    HeaderControl::OnHide();
    FooterControl::OnHide();
    ChestSystem::Instance()->OnChest(
        OpenCardSystem::PACK_LARGE,
        {{ItemNames::COIN, 100}, {ItemNames::GEM, 6}, {"footman", 7}, {ItemNames::COIN, 42}});
    // Gives the chest page time to open before it is looked up. Unscaled time keeps the wait at
    // 0.6 s even when the game's time scale is slowed or zero.
    co_await engine::Delay(0.6f, engine::TimeKind::Unscaled);
    UIMain* ui = UIMain::Instance();
    // Looks the page up by its address in the overlay group, since OnChest hands back no page
    // here. If it is not there yet, or the page manager has gone, the tap is skipped and the chest
    // stays as it is.
    engine::Transform* page = ui ? ui->groupOverlay->Find(UIMain::PageAddress(UIChest::kPageName)) : nullptr;
    if (UIChest* chest = page ? page->gameObject().GetComponent<UIChest>() : nullptr) chest->OnReward();
}

// The save-conflict popup with the player's own save on the device's side and a made-up cloud copy.
std::shared_ptr<PopupAccountArgs> SamplePopupAccountArgs() {
    auto args = std::make_shared<PopupAccountArgs>();
    args->target = PopupAccount::kPopupName;
    const auto& save = GameData::userData;
    // Each part of the save is tested separately: without an account or progress record, the
    // matching fields keep their defaults and the popup still opens.
    if (save && save->userAccount) args->localID = std::to_string(save->userAccount->userID);
    if (save && save->userProgress) {
        args->localChapter = save->userProgress->chapter;
        args->localLevel = save->userProgress->level;
    }
    args->localSaveTime = "2026-12-30 18:05";
    args->cloudID = "100482";
    args->cloudChapter = 3;
    args->cloudLevel = 21;
    args->cloudSaveTime = "2026-12-24 09:41";
    return args;
}

// The pages and windows that show only once a service fills them: opened the way the game opens them.
bool OpenMetaPreview(std::string_view name) {
    // May be null, so every dialog branch tests it. A dialog name then matches no branch here, and
    // the caller goes on to its later routes.
    MessageManager* messages = MessageManager::Instance();
    if (messages && name == MessageManager::kLoadingDialog) {
        messages->OnLoading();
    } else if (messages && name == MessageManager::kGenericDialog) {
        messages->OnGenericMessage(MessageManager::TEXT_IAP_FAILED);
    } else if (messages && name == MessageManager::kWarningDialog) {
        messages->OnWarning(SettingManager::MSG_WARNING_DELETE_ACCOUNT, {});
    } else if (messages && name == MessageManager::kConfirmDialog) {
        messages->OnConfrim(SettingManager::MSG_CONFIRM_CHANGE_LANGUAGE, {});
    } else if (messages && name == MessageManager::kTimeoutDialog) {
        messages->OnTimeout({});
    } else if (messages && name == MessageManager::kUpdateDialog) {
        messages->OnUpdate(MessageLocKeys::MSG_LOC_UPDATE_VERSION_FORCED, kGameVersion, "9.9.9");
    } else if (name == std::string(PopupManager::kPopupPrefix) + RankSystem::kPopupName && RankSystem::Instance()) {
        RankSystem::Instance()->OnPopupRankUp();
    } else if (name == std::string(PopupManager::kPopupPrefix) + PopupManager::kAdTicketPopup &&
               PopupManager::Instance()) {
        PopupAdTicketArgs args;
        // The three choices only write to the log, so trying the popup's buttons spends no ticket
        // and starts no video from here.
        args.onTicket = [] { engine::Log::Info("preview: the ticket was chosen"); };
        args.onAd = [] { engine::Log::Info("preview: the video was chosen"); };
        args.onCancel = [] { engine::Log::Info("preview: the ad-ticket popup was closed"); };
        PopupManager::Instance()->OnPopupAdTicket(args);
    } else if (name == std::string(PopupManager::kPopupPrefix) + PopupAccount::kPopupName && PopupManager::Instance()) {
        // The temporary shared pointer lives until the end of this statement, so the arguments
        // stay valid throughout the OnPopup call.
        PopupManager::Instance()->OnPopup(*SamplePopupAccountArgs());
    } else if (name == AwardSystem::kPageName && AwardSystem::Instance()) {
        AwardSystem::Instance()->Open();
    } else if (name == RankSystem::kPageName && RankSystem::Instance()) {
        RankSystem::Instance()->Open().Forget();
    } else if (name == ProfileSystem::kPageName && ProfileSystem::Instance()) {
        ProfileSystem::Instance()->Open().Forget();
    } else if (name.starts_with(PopupManager::kPopupPrefix) && PopupManager::Instance()) {
        PopupArgs args;
        // Drops the prefix, leaving the bare popup name as the target. This general case has to
        // stay below the popups with their own arguments, or it would catch their names first and
        // open them unfilled.
        args.target = std::string(name.substr(std::string_view(PopupManager::kPopupPrefix).size()));
        PopupManager::Instance()->OnPopup(args);
    } else if (name == SettingManager::kPageName && SettingManager::Instance()) {
        SettingManager::Instance()->Open();
    } else if (name == UIReward::kPageName && RewardSystem::Instance()) {
        RewardSystem::Instance()->OnRewardView({{ItemNames::COIN, 150},
                                                {ItemNames::GEM, 12},
                                                {ItemNames::ENERGY, 5},
                                                {ItemNames::TROPHY, 30},
                                                {ItemNames::ITEM_TICKET_AD, 1}});
    } else if (name == ChestSystem::kPageName && ChestSystem::Instance()) {
        PreviewChest().Forget();
    } else if (name == "Tip" && TipManager::Instance()) {
        TipManager::Instance()->OnTip(Localization::Get(ItemTexts::TIP_LACK_ITEM));
    } else {
        // Nothing has been opened on this path, so the caller is free to try the next route.
        return false;
    }
    return true;
}

}  // namespace

bool OpenPageByName(std::string_view name, bool overlay) {
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Error("no page manager: the page '{}' cannot open", name);
        return false;
    }
    if (name == UIMain::kHomeMode || name == UIMain::kBattleMode) {
        ui->OnModeUI(name);
        bool home = name == UIMain::kHomeMode;
        // Battle mode also needs a sub-page chosen, and the header and footer are hidden for it;
        // home mode shows both and leaves the page choice alone.
        if (!home) ModeNavigation::OnOpenBattleModeUI(kBattleFirstSubPage);
        home ? HeaderControl::OnShow() : HeaderControl::OnHide();
        home ? FooterControl::OnShow() : FooterControl::OnHide();
        return true;
    }
    const auto& homePages = HomeNavigation::listModeHome;
    // The list is the one the navigation itself uses, so a page added there opens through this
    // route without a change here.
    if (std::find(homePages.begin(), homePages.end(), name) != homePages.end()) {
        ui->OnModeUI(UIMain::kHomeMode);
        HeaderControl::OnShow();
        HomePageOpener::Open(name);
        return true;
    }
    if (name == TowerSystem::kPageName) {
        OpenTowerPreview().Forget();
        return true;
    }
    if (name == UIFeature::kPageName) {
        OpenFeaturePreview(overlay).Forget();
        return true;
    }
    if (OpenMetaPreview(name)) return true;
    if (OpenMatchPreview(name)) return true;
    // Reached only by names that no earlier route took. Checking the template first turns a
    // mistyped name into a logged error and false instead of a request for a page that does not
    // exist.
    if (!engine::Templates::Has(UIMain::PageAddress(name))) {
        engine::Log::Error("the game has no page '{}'", name);
        return false;
    }
    if (name == UIAfk::kPageName || name == UIUnlock::kPageName || name == UIEnd::kPageName) {
        // The name is copied into a string because the coroutine can outlive this call, and with
        // it the characters the view points to.
        OpenFilledPreview(std::string(name), overlay).Forget();
        return true;
    }
    ui->OpenUI(name, overlay ? UIPageType::Overlay : UIPageType::Normal).Forget();
    return true;
}

}  // namespace game
