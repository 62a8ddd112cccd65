#include "lobby/awards/award_unlock_slot.h"

#include "core/events/event_manager.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_system.h"
#include "lobby/common/lobby_ui.h"
#include "lobby/unlock/ui_unlock.h"
#include "lobby/unlock/unlock_events.h"
#include "ui/common/ui_icons.h"
#include "ui/shell/ui_main.h"

void AwardUnlockSlot::Init(int slotRank, int currentRank, const AwardInfo& award) {
    awardInfo = award;
    rank = slotRank;
    // The weather's name as the player reads it, else as the award table gives it.
    const std::string* localized = Localization::Find(UnlockTexts::WEATHER_PREFIX + award.name);
    if (nameText) nameText->SetText(localized ? *localized : award.name);
    ui::AssignIcon(kWeatherIconPrefix + lobbyui::Lower(award.name), icon.get());
    awardslot::ShowState(btn, tick, lockIcon, red, rank, currentRank, award.index);
}

void AwardUnlockSlot::OnClick() {
    if (!AwardSystem::Claim(rank, awardInfo.index)) return;
    if (AwardSystem* awards = AwardSystem::Instance()) awards->Refresh(false);
    // The claim itself unlocks the weather for the battles: the card is only its announcement.
    engine::TaskOwnerScope scope(AwardSystem::Instance());
    ShowWeatherCard(awardInfo.name).Forget();
}

engine::Task<> AwardUnlockSlot::ShowWeatherCard(std::string weatherName) {
    UIMain* ui = UIMain::Instance();
    if (!ui) co_return;
    if (!co_await ui->OpenUI(UIUnlock::kPageName, UIPageType::Normal)) co_return;
    UnlockArgs args;
    args.weatherName = std::move(weatherName);
    // Over the award page the bars stay hidden; when it was closed meanwhile (the tutorial closes it), the
    // card's close brings them back, so the home screen is never left without them.
    engine::Transform* normal = ui->GetGroup(UIPageType::Normal);
    const bool overAwards = normal && normal->Find(UIMain::PageAddress(AwardSystem::kPageName));
    args.showHeader = !overAwards;
    args.showFooter = !overAwards;
    EventManager::TriggerEvent(UnlockEvents::EVENT_UNLOCK_WEATHER_CARD, &args);
}

void BuildAwardUnlockSlot(engine::GameObject& root) {
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    auto& slot = awardslot::AddSlot<AwardUnlockSlot>(root, icon, name);
    slot.icon = icon;
    slot.nameText = name;
}
