/*
 * Fills a unit-card slot from its award entry and turns a click into a claim followed by the
 * unit's unlock. The template builder connects the icon and name fields that Init later writes to.
 */
#include "lobby/awards/card_unlock_slot.h"

#include "core/data/game_data.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/awards/award_system.h"
#include "lobby/cards/card_system.h"
#include "lobby/common/lobby_ui.h"
#include "ui/common/ui_icons.h"

void CardUnlockSlot::Init(int slotRank, int currentRank, const AwardInfo& award) {
    awardInfo = award;
    rank = slotRank;
    // The award's name doubles as the key into the unit table; when the row is absent or null, the
    // raw name is shown instead.
    auto row = GameData::AllUnit().find(award.name);
    if (nameText)
        nameText->SetText(row != GameData::AllUnit().end() && row->second ? row->second->unitDisplayName : award.name);
    ui::AssignIcon(lobbyui::Lower(award.name), icon.get());
    awardslot::ShowState(btn, tick, lockIcon, red, rank, currentRank, award.index);
}

void CardUnlockSlot::OnClick() {
    // A refused claim ends the click here, so neither the redraw nor the unlock runs for it.
    if (!AwardSystem::Claim(rank, awardInfo.index)) return;
    if (AwardSystem* awards = AwardSystem::Instance()) awards->Refresh(false);
    if (CardSystem* cards = CardSystem::Instance())
        cards->UnlockUnit(awardInfo.name, false);
    else
        engine::Log::Warning("CardSystem does not exist; the claimed unit '{}' is not unlocked", awardInfo.name);
}

void BuildCardUnlockSlot(engine::GameObject& root) {
    engine::Image* icon = nullptr;
    engine::Text* name = nullptr;
    auto& slot = awardslot::AddSlot<CardUnlockSlot>(root, icon, name);
    slot.icon = icon;
    slot.nameText = name;
}
