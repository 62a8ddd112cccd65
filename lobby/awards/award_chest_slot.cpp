#include "lobby/awards/award_chest_slot.h"

#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_system.h"
#include "lobby/awards/award_texts.h"
#include "lobby/awards/unlock_slot.h"
#include "lobby/cards/open_card_system.h"
#include "ui/common/ui_icons.h"

void AwardChestSlot::Init(int slotRank, int currentRank, const AwardInfo& award) {
    awardInfo = award;
    rank = slotRank;
    awardslot::ShowState(btn, tick, lockIcon, red, rank, currentRank, award.index);
}

void AwardChestSlot::OnClick() {
    if (!AwardSystem::Claim(rank, awardInfo.index)) return;
    OpenCardSystem* draw = OpenCardSystem::Instance();
    if (!draw) {
        engine::Log::Warning("OpenCardSystem does not exist; the claimed chest opens nothing");
        if (AwardSystem* awards = AwardSystem::Instance()) awards->Refresh(false);
        return;
    }
    draw->OpenBigCard([] {
        if (AwardSystem* awards = AwardSystem::Instance()) awards->Refresh(false);
    });
}

void BuildAwardChestSlot(engine::GameObject& root) {
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    awardslot::AddSlot<AwardChestSlot>(root, icon, name);
    // The chest slot shows no name or icon of its own: the slot's picture and caption are the chest's.
    // (The slot is made anew at every redraw of its row, so its caption follows the language.)
    ui::AssignIcon("award_chest", icon);
    if (name) name->SetText(Localization::Get(AwardTexts::CHEST));
}
