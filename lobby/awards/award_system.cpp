/*
 * Opens the award page, tells it through events when to build, redraw or close, and keeps the
 * record of claimed awards. Open hides the bars, waits for the page and then refreshes it with a
 * jump; Close brings the bars back. Claim and IsClaimed are static and work directly on the loaded
 * save, so slots can use them without an instance, and isRed reads the same record.
 */
#include "lobby/awards/award_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "competition/rank/trophy_helper.h"
#include "core/data/award_info.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "core/save/game_saver.h"
#include "core/save/user_save_data.h"
#include "engine/core/log.h"
#include "lobby/awards/award_events.h"
#include "lobby/awards/award_texts.h"
#include "lobby/cards/card_events.h"
#include "meta/tips/tip_manager.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"
#include "ui/shell/ui_main.h"

namespace {

// Gives null both when no save is loaded and when the save has no award section, so callers need a
// single test.
UserAward* Awards() {
    const auto& save = GameData::userData;
    return save && save->userAward ? save->userAward.get() : nullptr;
}

}  // namespace

void AwardSystem::Awake() {
    EventManager::StartListening<UIArgs>(CardEvents::EVENT_CARD_FIND_AWARD, this, &AwardSystem::OnCardFind);
}

void AwardSystem::OnDestroy() {
    EventManager::StopListening<UIArgs>(CardEvents::EVENT_CARD_FIND_AWARD, this, &AwardSystem::OnCardFind);
}

void AwardSystem::Open() {
    engine::TaskOwnerScope scope(this);
    OpenRoutine().Forget();
}

engine::Task<> AwardSystem::OpenRoutine() {
    engine::Ref<AwardSystem> self = this;
    FooterControl::OnHide();
    HeaderControl::OnHide();
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Warning("UIMain does not exist; the award track does not open");
        HeaderControl::OnShow();
        FooterControl::OnShow();
        co_return;
    }
    // Named first: g++ 12 destroys a temporary built inside a co_await expression twice.
    std::function<void()> initUI = [self] {
        if (self) self->InitUI();
    };
    engine::GameObject* page = co_await ui->OpenUI(kPageName, UIPageType::Normal, std::move(initUI));
    // The wait for the page can outlast this object, so no member may be touched before this test.
    if (!self) co_return;
    if (!page) {
        // The page could not be made: the bars come back, so the player is not left without them.
        HeaderControl::OnShow();
        FooterControl::OnShow();
        co_return;
    }
    // Comes after the page has opened, so that its listeners can hear the jump to the player's
    // rank.
    Refresh(true);
}

void AwardSystem::InitUI() {
    // The payload lives on the stack, so a listener must not keep the pointer after the event
    // returns.
    AwardOpenArgs args;
    EventManager::TriggerEvent(AwardEvents::EVENT_AWARD_INIT_UI, &args);
}

void AwardSystem::Refresh(bool isJump) {
    AwardOpenArgs args;
    args.isJump = isJump;
    EventManager::TriggerEvent(AwardEvents::EVENT_AWARD_REFRESH_UI, &args);
    FooterControl::OnHide();
    HeaderControl::OnHide();
}

bool AwardSystem::isRed() const {
    const int rank = TrophyHelper::GetPlayerRank();
    const auto& table = GameData::AllAward();
    // Visits the ranks from 0 up to and including the player's, stopping at the first open award.
    // At rank 2 it looks up 0, 1 and 2, and a rank missing from the table is skipped.
    for (int k = 0; k <= rank && k < static_cast<int>(table.size()); ++k) {
        auto row = table.find(k);
        if (row == table.end()) continue;
        // A rank without a key has claimed nothing; with one, any entry missing from its list is open.
        for (const AwardInfo& award : row->second)
            if (!IsClaimed(k, award.index)) return true;
    }
    return false;
}

void AwardSystem::OnClose() {
    AwardOpenArgs args;
    EventManager::TriggerEvent(AwardEvents::EVENT_AWARD_CLOSE_UI, &args);
}

void AwardSystem::Close() {
    HeaderControl::OnShow();
    FooterControl::OnShow();
}

bool AwardSystem::IsClaimed(int rank, int index) {
    UserAward* awards = Awards();
    // Without a save or a dictionary, every award counts as unclaimed.
    if (!awards || !awards->awardDict) return false;
    auto it = awards->awardDict->find(rank);
    return it != awards->awardDict->end() && std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}

bool AwardSystem::Claim(int rank, int index) {
    if (TrophyHelper::GetPlayerRank() < rank) {
        TipManager::Show(fmt::format(fmt::runtime(Localization::Get(AwardTexts::TIP_RANK_REQUIRED)),
                                     TrophyHelper::GetRankDisplayName(rank)));
        return false;
    }
    UserAward* awards = Awards();
    if (!awards) {
        engine::Log::Error("no save is loaded: the award cannot be claimed");
        return false;
    }
    // The dictionary is made on the first claim, as a save may come without one.
    if (!awards->awardDict) awards->awardDict = std::make_shared<tsl::ordered_map<int, std::vector<int>>>();
    // A second tap before the page has redrawn (the chest slot redraws only once its draw is closed) must not
    // give the award twice.
    if (IsClaimed(rank, index)) {
        engine::Log::Info("award {} of rank {} is claimed already", index, rank);
        return false;
    }
    (*awards->awardDict)[rank].push_back(index);
    // The index is already in the loaded save here, so a missing GameSaver costs only the write:
    // the claim still returns true and the slot's effect goes ahead.
    if (GameSaver* saver = GameSaver::Instance())
        saver->OnSave();
    else
        engine::Log::Warning("GameSaver does not exist; the award claim is not written");
    return true;
}
