#include "lobby/upgrades/upgrade_system.h"

#include <algorithm>
#include <functional>

#include "competition/rank/trophy_helper.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/rules/formula_math.h"
#include "core/rules/growth_formula.h"
#include "core/save/game_saver.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"
#include "lobby/cards/card_system.h"
#include "lobby/upgrades/upgrade_texts.h"
#include "meta/audio/audio_helper.h"
#include "meta/items/item_system.h"
#include "meta/tips/tip_manager.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/home_page_opener.h"
#include "ui/shell/mode_navigation.h"
#include "ui/shell/ui_main.h"

namespace {

UserUpgrade* Upgrades() {
    const auto& save = GameData::userData;
    return save && save->userUpgrade ? save->userUpgrade.get() : nullptr;
}

/// A step is free: the page shows 0 for both prices.
constexpr int kStepPrice = 0;

}  // namespace

void UpgradeSystem::Band(long long baseLevel, int& band, float& fill) {
    long long c = baseLevel <= kBandLevels ? 0 : (baseLevel - 1) / kBandLevels;
    band = formula::Saturate(c);
    float f = static_cast<float>(static_cast<double>(baseLevel - kBandLevels * c) / kBandLevels);
    fill = std::clamp(f, 0.0f, 1.0f);
}

UpgradeRefreshArgs UpgradeSystem::BuildRefreshArgs(int atkLevel, int hpLevel, int rank) {
    UpgradeRefreshArgs args;
    const long long base = static_cast<long long>(atkLevel) + hpLevel;
    args.baseLevel = formula::Saturate(base);
    args.atkLevel = atkLevel;
    args.hpLevel = hpLevel;
    Band(base, args.rank, args.fill);
    const int cap = GrowthFormula::MaxLevel(rank);
    args.isMaxAtk = atkLevel >= cap;
    args.isMaxHp = hpLevel >= cap;
    args.atkCost = kStepPrice;
    args.hpCost = kStepPrice;
    return args;
}

engine::Task<> UpgradeSystem::Init() {
    // However the page is brought forward, it shows the save's levels.
    engine::Ref<UpgradeSystem> self = this;
    HomePageOpener::Register(kPageName, [self] {
        if (self) self->Open();
    });
    co_await UIMain::Require().CreateModeSubPage(kPageName, UIMain::kHomeMode);
}

void UpgradeSystem::Open() {
    ModeNavigation::OnOpenHomeModeUI(kPageName);
    OnRefresh();
    FooterControl::OnShow();
    FooterControl::OnSelect(kPageName);
}

void UpgradeSystem::OnRefresh() {
    UserUpgrade* levels = Upgrades();
    UpgradeRefreshArgs args =
        BuildRefreshArgs(levels ? levels->atkLevel : 0, levels ? levels->hpLevel : 0, TrophyHelper::GetPlayerRank());
    EventManager::TriggerEvent(UpgradeEvents::EVENT_UPGRADE_REFRESH_UI, &args);
}

void UpgradeSystem::OnUpgradeAtk() { Step(true); }

void UpgradeSystem::OnUpgradeHp() { Step(false); }

void UpgradeSystem::Step(bool attack) {
    UserUpgrade* levels = Upgrades();
    if (!levels) {
        engine::Log::Error("no save is loaded: the upgrade cannot be taken");
        return;
    }
    int& level = attack ? levels->atkLevel : levels->hpLevel;
    // A level the cap of an earlier rank or an edited save left above the cap stays where it is.
    if (level >= GrowthFormula::MaxLevel(TrophyHelper::GetPlayerRank())) {
        TipManager::Show(Localization::Get(UpgradeTexts::TIP_MAX_LEVEL));
        return;
    }
    engine::Ref<UpgradeSystem> self = this;
    auto succeed = [self, attack] {
        UserUpgrade* upgraded = Upgrades();
        if (!upgraded) return;
        int& raised = attack ? upgraded->atkLevel : upgraded->hpLevel;
        raised += 1;  // below the cap, which is at most the 32-bit limit
        if (GameSaver* saver = GameSaver::Instance())
            saver->OnSave();
        else
            engine::Log::Warning("GameSaver does not exist; the upgrade is not written");
        AudioHelper::PlaySFX(CardSystem::kUpgradeSfx);
        if (self) self->OnRefresh();
        FooterControl::OnRefresh();
    };
    // The item service refuses any price, 0 included, to a player who never held a coin: a free step must
    // not be turned away with its shortage tip.
    if (kStepPrice == 0) {
        succeed();
        return;
    }
    if (ItemSystem* items = ItemSystem::Instance())
        items->UseItem(ItemNames::COIN, kStepPrice, succeed, {}, ItemTexts::TIP_LACK_ITEM);
    else
        engine::Log::Warning("ItemSystem does not exist: the upgrade cannot be paid");
}
