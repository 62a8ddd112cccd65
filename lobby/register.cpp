#include "lobby/register.h"

#include "engine/core/scene.h"
#include "lobby/afk/ui_afk.h"
#include "lobby/awards/award_chest_slot.h"
#include "lobby/awards/award_system.h"
#include "lobby/awards/award_unlock_slot.h"
#include "lobby/awards/card_unlock_slot.h"
#include "lobby/awards/scroll_award.h"
#include "lobby/awards/scroll_award_slot_view.h"
#include "lobby/awards/ui_award.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_views.h"
#include "lobby/cards/ui_card.h"
#include "lobby/cards/ui_evolve.h"
#include "lobby/cards/ui_open_card.h"
#include "lobby/chests/chest_views.h"
#include "lobby/chests/ui_chest.h"
#include "lobby/end/ui_end.h"
#include "lobby/features/feature_buttons.h"
#include "lobby/features/ui_feature.h"
#include "lobby/grid/ui_lobby_card_slot.h"
#include "lobby/grid/ui_lobby_grid.h"
#include "lobby/grid/ui_lobby_grid_slot.h"
#include "lobby/grid/ui_lobby_select.h"
#include "lobby/home/lobby_system.h"
#include "lobby/home/ui_lobby.h"
#include "lobby/input/input_control.h"
#include "lobby/shop/shop_system.h"
#include "lobby/shop/ui_shop.h"
#include "lobby/talents/scroll_talent.h"
#include "lobby/talents/scroll_talent_slot_view.h"
#include "lobby/talents/talent_system.h"
#include "lobby/talents/ui_talent.h"
#include "lobby/towers/tower_card_view.h"
#include "lobby/towers/tower_system.h"
#include "lobby/towers/ui_tower.h"
#include "lobby/unlock/ui_unlock.h"
#include "lobby/upgrades/ui_upgrade.h"
#include "lobby/upgrades/upgrade_system.h"
#include "ui/shell/ui_main.h"
#include "ui/shell/ui_mode.h"

namespace lobby {

void RegisterTemplates() {
    // The home pages' footer tabs, left to right: shop, talents, lobby, cards (the leaderboard's comes with
    // the competition).
    ShopSystem::RegisterFooterTab();
    TalentSystem::RegisterFooterTab();
    LobbySystem::RegisterFooterTab();
    CardSystem::RegisterFooterTab();

    // The touch input of the lobby (a controller the start-up's preset loads).
    engine::Templates::Register(InputControl::kTemplateAddress,
                                [](engine::GameObject& root) { root.AddComponent<InputControl>(); });

    // The idle slot machine's panel (nothing opens it yet).
    engine::Templates::Register(UIMain::PageAddress(UIAfk::kPageName), BuildUIAfk, /*ui=*/true);

    // The unlock page of units and weathers.
    engine::Templates::Register(UIMain::PageAddress(UIUnlock::kPageName), BuildUIUnlock, /*ui=*/true);

    // The chest page and its result slots.
    engine::Templates::Register(UIMain::PageAddress(UIChest::kPageName), BuildUIChest, /*ui=*/true);
    engine::Templates::Register(ChestViewSlot::kTemplate, BuildChestViewSlot, /*ui=*/true);

    // The shop's page of the home carousel.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, ShopSystem::kPageName), BuildUIShop,
                                /*ui=*/true);

    // The lobby page, with the feature buttons down its side.
    engine::Templates::Register(
        UIMain::ModeSubPageAddress(UIMain::kHomeMode, LobbySystem::kPageName),
        [](engine::GameObject& root) {
            BuildUILobby(root);
            BuildFeatureButtons(root);
            // The grid's unit selector and card details open over the whole page, the side buttons too.
            if (engine::Transform* grid = root.transform().Find("Grid")) grid->SetAsLastSibling();
        },
        /*ui=*/true);
    engine::Templates::Register(UILobbyGrid::kCellTemplate, &BuildUILobbyGridSlot, /*ui=*/true);
    engine::Templates::Register(UILobbyGrid::kCardTemplate, &BuildUILobbyCardSlot, /*ui=*/true);
    engine::Templates::Register(UILobbySelect::kItemTemplate, &BuildUILobbyInfoSlot, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UIEnd::kPageName), &BuildUIEnd, /*ui=*/true);

    // The card page of the home carousel and its list cells, the card-draw page with its drawn cards, and the
    // evolve page.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, CardSystem::kPageName), BuildUICard,
                                /*ui=*/true);
    engine::Templates::Register(CardViewSlot::kTemplate, BuildCardViewSlot, /*ui=*/true);
    engine::Templates::Register(UnitViewSlot::kTemplate, BuildUnitViewSlot, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UIOpenCard::kPageName), BuildUIOpenCard, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(CardSystem::kEvolvePageName), BuildUIEvolve, /*ui=*/true);

    // The talent page and its rows.
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, TalentSystem::kPageName), &BuildUITalent,
                                /*ui=*/true);
    engine::Templates::Register(ScrollTalent::kRowTemplate, &BuildScrollTalentSlotView, /*ui=*/true);

    // The upgrade page, the tower page (which the start-up does not create) and its cards, and the page
    // that would announce unlocked features (nothing opens it).
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, UpgradeSystem::kPageName),
                                &BuildUIUpgrade, /*ui=*/true);
    engine::Templates::Register(UIMain::ModeSubPageAddress(UIMain::kHomeMode, TowerSystem::kPageName), &BuildUITower,
                                /*ui=*/true);
    engine::Templates::Register(TowerCardView::kTemplate, &BuildTowerCardView, /*ui=*/true);
    engine::Templates::Register(UIMain::PageAddress(UIFeature::kPageName), &BuildUIFeature, /*ui=*/true);

    // The award track: its page, its rows and the three slots of a row.
    engine::Templates::Register(UIMain::PageAddress(AwardSystem::kPageName), &BuildUIAward, /*ui=*/true);
    engine::Templates::Register(ScrollAward::kRowTemplate, &BuildScrollAwardSlotView, /*ui=*/true);
    engine::Templates::Register(UnlockSlot::kWeatherTemplate, &BuildAwardUnlockSlot, /*ui=*/true);
    engine::Templates::Register(UnlockSlot::kCardTemplate, &BuildCardUnlockSlot, /*ui=*/true);
    engine::Templates::Register(UnlockSlot::kChestTemplate, &BuildAwardChestSlot, /*ui=*/true);
}

}  // namespace lobby
