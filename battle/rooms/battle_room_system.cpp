/*
 * Runs a special room from its entrance to the player's answer. InRoom starts a background routine
 * that waits for the doors, reads the room's type and either opens a chest or builds an offer. An
 * offer draws its item and amounts once, captures them in button actions and hands these to
 * ShowPanel, which raises them as an event. An action checks its conditions again when pressed,
 * since coins and pawns may have changed meanwhile. currentSelectItem carries the item from the
 * draw to the grant, so it must be set before ShowPanel is called.
 */
#include "battle/rooms/battle_room_system.h"

#include <algorithm>
#include <cmath>

#include "battle/context/battle_context.h"
#include "battle/context/battle_run.h"
#include "battle/context/battle_ui_events.h"
#include "battle/field/battle_field_system.h"
#include "battle/hooks/battle_hooks.h"
#include "battle/items/battle_item_system.h"
#include "battle/map/map_control.h"
#include "battle/map/map_data.h"
#include "battle/units/pawn_unit.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "core/rules/battle_formula.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/random.h"
#include "ui/common/common_utility.h"

namespace {
using Random = engine::Random;

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int R(float x) { return static_cast<int>(std::nearbyint(x)); }

// A standard exception from a handler is logged and ends here, so a failing panel does not keep
// the caller from its next step, such as going on to the doors after the close event.
void RaiseSafely(const char* key, BattleSpecialRoomArgs& args) {
    try {
        EventManager::TriggerEvent(key, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("a handler of {} failed: {}", key, ex.what());
    }
}

std::string Text(const char* key, const char* english) { return CommonUtility::LocalizedText(key, english); }

void ToDoors() {
    if (BattleRun* run = BattleRun::Current()) run->OnSelectDoor();
}
}  // namespace

// ---------------------------------------------------------------- prices and counts

int BattleRoomSystem::SpringCost(int coins) {
    // 30 % rounded up, in whole numbers: 0.3 is not exact in floating point, and 100 coins would cost 31.
    long long thirty = (static_cast<long long>(std::max(coins, 0)) * 3 + 9) / 10;
    // 100 coins give 309 / 10 = 30 and 101 give 312 / 10 = 31. 5 coins give 2, which the minimum
    // lifts to 10, more than the player has.
    return static_cast<int>(std::max<long long>(thirty, kMinPrice));
}

int BattleRoomSystem::SpringReviveCount(int dead, float u) {
    // 7 dead and a draw of 0.25 give 1.75, rounded up to 2. With no dead the result is still 1, so
    // the caller has to check for an empty list itself.
    int r = static_cast<int>(std::ceil(u * static_cast<float>(dead)));
    return r <= 0 ? 1 : std::min(r, dead);
}

int BattleRoomSystem::SacrificeCount(int living, float u) {
    // 20 living pawns and a draw of 2 give 4.8, so 5 are asked. One living pawn already gives 1,
    // which the caller's "fewer than living" check then refuses.
    return static_cast<int>(std::ceil(u * static_cast<float>(living) * 0.12f));
}

float BattleRoomSystem::MerchantSpread(float r) {
    // The tier limits 0.7, 0.9 and 0.96 must match those in MerchantPrice, or a spread would be
    // applied to another tier's base price.
    return r <= 0.7f ? 0.5f : r <= 0.9f ? 0.1f : r <= 0.96f ? 0.15f : 0.2f;
}

int BattleRoomSystem::MerchantPrice(int coins, float r, float u) {
    float c = static_cast<float>(coins);
    // An upper bound of -1 means the tier has none; only the last tier leaves it so.
    int price, lower, upper = -1;
    if (r <= 0.7f) {
        // In this tier the spread is a share of the base price, in the others a share of all the
        // coins. 100 coins with u = 0.5 give 20 + 10 = 30, exactly the upper bound.
        int b = R(0.2f * c);
        price = b + R(u * static_cast<float>(b));
        lower = R(0.1f * c);
        upper = R(0.3f * c);
    } else if (r <= 0.9f) {
        price = R(0.5f * c) + R(u * c);
        lower = R(0.4f * c);
        upper = R(0.6f * c);
    } else if (r <= 0.96f) {
        price = R(0.8f * c) + R(u * c);
        lower = R(0.65f * c);
        upper = R(0.95f * c);
    } else {
        // This tier costs more than the player holds: 100 coins and u = -0.2 give 130 - 20 = 110,
        // which is also the lower bound.
        price = R(1.3f * c) + R(u * c);
        lower = R(1.1f * c);
    }
    price = std::max(price, lower);
    if (upper >= 0) price = std::min(price, upper);
    // Applied last, so the minimum wins over the tier's upper bound: 20 coins in the cheapest tier
    // are capped at 6, yet the price is 10.
    return std::max(price, kMinPrice);
}

// ---------------------------------------------------------------- entering the room

void BattleRoomSystem::InRoom() {
    // The room's entrance is a step of the run: leaving the run ends it.
    engine::TaskOwnerScope scope(BattleRun::StepOwner(this));
    InRoomRoutine().Forget();
}

engine::Task<> BattleRoomSystem::InRoomRoutine() {
    if (MapControl* map = MapControl::Instance()) co_await map->DoorsAnimationAsync(false, true);
    co_await engine::DelayMs(100);
    // Read after the door animation and the delay, so the type is the one in force when the offer
    // is made.
    BattleSpecialType type = BattleContext::SpecialType();
    engine::Log::Info("special room {}", EnumName(type));
    switch (type) {
        case BattleSpecialType::Spring: GenerateSpringSelection(); break;
        case BattleSpecialType::CardChest:
            // The cards are refreshed before the chest opens.
            if (BattleRun* run = BattleRun::Current()) run->CardRefresh(2);
            if (MapControl* map = MapControl::Instance(); map && map->map)
                map->map->OpenChest(true);
            else
                throw std::runtime_error("the card-chest room has no chest");
            break;
        case BattleSpecialType::RelicChest:
            if (MapControl* map = MapControl::Instance(); map && map->map)
                map->map->OpenChest(false);
            else
                throw std::runtime_error("the relic-chest room has no chest");
            break;
        case BattleSpecialType::Sacrifice: GenerateSacrificeSelection(); break;
        case BattleSpecialType::Thief: GenerateThiefSelection(); break;
        case BattleSpecialType::Merchant: GenerateMerchantSelection(); break;
    }
}

std::vector<std::shared_ptr<const BattleItemArgs>> BattleRoomSystem::GetAvailableItems(BattleSpecialType) const {
    std::vector<std::shared_ptr<const BattleItemArgs>> out;
    // Without an item system nothing counts as held, and the whole table is on offer. The room
    // type does not narrow the list.
    BattleItemSystem* items = Items();
    for (const auto& item : GameData::AllBattleItemData().listBattleItem)
        if (item && !(items && items->Holds(item->itemName))) out.push_back(item);
    return out;
}

std::shared_ptr<const BattleItemArgs> BattleRoomSystem::DrawOfferedItem() const {
    auto shuffled = GetAvailableItems(BattleContext::SpecialType());
    CommonUtility::ListRandomUtility::Shuffle(shuffled);
    // Null once every item is held; the offers turn that into a panel whose deal is not allowed.
    return shuffled.empty() ? nullptr : shuffled.front();
}

engine::Vec3 BattleRoomSystem::FigurePosition() const {
    if (MapControl* map = MapControl::Instance()) {
        // The spawned figure comes first, then the map's anchor for it, then the origin, so the
        // panel gets a position in any case.
        if (engine::GameObject* figure = map->npc.get()) return figure->transform().position();
        if (MapData* data = map->map.get())
            if (engine::Transform* anchor = data->npc.get()) return anchor->position();
    }
    return {};
}

BattleItemSystem* BattleRoomSystem::Items() const { return GetComponent<BattleItemSystem>(); }

int BattleRoomSystem::living() const {
    int n = 0;
    if (BattleFieldSystem* field = BattleFieldSystem::Instance())
        for (auto& p : field->MyUnits)
            if (PawnUnit* pawn = p.get(); pawn && pawn->state != UnitState::Die) ++n;
    return n;
}

// ---------------------------------------------------------------- the panel

void BattleRoomSystem::ShowPanel(BattleSpecialType type, std::vector<std::function<void()>> actions,
                                 std::vector<std::string> texts, bool isAllow) {
    // Each offer's actions remember its number. If this one is 5, the first press raises offer_ to
    // 6, and later presses on any of its buttons no longer match.
    int offer = ++offer_;
    engine::Ref<BattleRoomSystem> self = this;
    BattleSpecialRoomArgs args;
    args.specialType = type;
    args.item = currentSelectItem;
    args.itemPos = FigurePosition();
    args.isAllow = isAllow;
    args.buttonInList = std::move(texts);
    for (auto& action : actions)
        args.listAction.push_back([self, offer, action = std::move(action)] {
            BattleRoomSystem* rooms = self.get();
            if (!rooms || rooms->offer_ != offer) return;  // answered already, or the room is gone
            // Raised before the action runs, so a second press arriving while it is still working
            // is dropped too.
            ++rooms->offer_;
            // The Leave buttons pass an empty function: nothing is traded, and the offer simply
            // finishes.
            if (action) action();
            rooms->FinishOffer();
        });
    engine::Log::Info("special offer {}: item {}, allowed {}", EnumName(type),
                      currentSelectItem ? currentSelectItem->itemName : std::string("none"), isAllow);
    RaiseSafely(BattleUIEvents::EVENT_BATTLE_ROOM_SPECIAL_UI, args);
}

void BattleRoomSystem::FinishOffer() {
    CloseUI();
    ToDoors();
}

void BattleRoomSystem::CloseUI() {
    BattleSpecialRoomArgs args;
    RaiseSafely(BattleUIEvents::EVENT_BATTLE_ROOM_CLOSE_UI, args);
}

void BattleRoomSystem::GrantOffered() {
    // With no item drawn there is nothing to add or show, so the thief's first button then only
    // ends the offer.
    if (!currentSelectItem) return;
    if (BattleItemSystem* items = Items()) items->AddItem(currentSelectItem->itemName);
    BattleSpecialRoomArgs args;
    args.item = currentSelectItem;
    args.itemPos = FigurePosition();
    RaiseSafely(BattleUIEvents::EVENT_BATTLE_ROOM_ITEM_ADD, args);
}

// ---------------------------------------------------------------- the four offers

void BattleRoomSystem::GenerateSpringSelection() {
    int cost = SpringCost(BattleContext::battleCoin);
    int dead = BattleContext::deadUnits ? static_cast<int>(BattleContext::deadUnits->size()) : 0;
    int revive = SpringReviveCount(dead, Random::Range(0.1f, 0.3f));
    // With nobody to revive the spring takes no coins: its price button only leaves.
    bool allowed = BattleContext::battleCoin >= cost && dead > 0;
    // Clears the item of an earlier offer, which ShowPanel would otherwise copy into this panel.
    currentSelectItem = nullptr;
    ShowPanel(BattleSpecialType::Spring,
              {[this, cost, revive, allowed] {
                   // Returning here skips only the trade. The wrapper made by ShowPanel still
                   // finishes the offer, so a refused press leads on to the doors as well.
                   if (!allowed || BattleContext::battleCoin < cost) return;
                   BattleContext::SetBattleCoin(BattleContext::battleCoin - cost);
                   ReviveDeadUnits(revive);  // the panel calls only while this room system lives
               },
               {}},
              {revive == 1 ? CommonUtility::FillFormat(Text(TEXT_SPRING_PRICE_ONE, "Revive 1 pawn for {0}"), cost)
                           : CommonUtility::FillFormat(Text(TEXT_SPRING_PRICE, "Revive {1} pawns for {0}"), cost, revive),
               Text(TEXT_LEAVE, "Leave")},
              allowed);
}

void BattleRoomSystem::ReviveDeadUnits(int reviveCount) {
    auto& dead = BattleContext::deadUnits;
    if (!dead) return;
    // Shuffles a copy and later puts a new list in the context, so anyone still holding the old
    // list sees it unchanged.
    PawnArmy order = *dead;
    CommonUtility::ListRandomUtility::Shuffle(order);
    // Keeps the split within the list: with 5 dead and a count of 2, entries 0 and 1 return and 2
    // to 4 stay dead, while a count of 9 becomes 5.
    int n = std::clamp(reviveCount, 0, static_cast<int>(order.size()));
    auto rest = std::make_shared<PawnArmy>(order.begin() + n, order.end());
    BattleContext::deadUnits = rest;
    BattleHooks::PlayVFX(REVIVE_EFFECT, {0, 0, 0});
    BattleFieldSystem* field = BattleFieldSystem::Instance();
    engine::Log::Info("the spring revives {} of {} dead pawns", n, order.size());
    for (int i = 0; i < n; ++i) {
        const auto& record = order[static_cast<size_t>(i)];
        if (!record || !field) continue;
        // The pawn returns with a record of its own, not the one in the old dead list, and its
        // buffs are copied explicitly.
        auto copy = std::make_shared<BattlePawnData>(*record);
        copy->buffList = record->CopyBuffList();
        float x = Random::Range(-0.5f, 0.5f);
        float y = Random::Range(-0.5f, 0.5f);
        field->OnAddOnePawn(BattleFormula::GetUnitLimitedPosition({x, y, 0}), copy, false);
    }
}

void BattleRoomSystem::GenerateSacrificeSelection() {
    int alive = living();
    currentSelectItem = DrawOfferedItem();
    // 10 living pawns and a draw of 1.5 give 1.8, so 2 are asked and 8 remain.
    int asked = SacrificeCount(alive, Random::Range(1.0f, 2.8f));
    // The altar never takes the last pawn (a run lost to its own sacrifice would still offer its doors),
    // and takes nothing when it has nothing left to give.
    bool allowed = currentSelectItem && asked < alive;
    ShowPanel(BattleSpecialType::Sacrifice,
              {[this, asked, allowed] {
                   // Counts the living again at the press: if pawns have died since the panel
                   // opened, the sacrifice must still leave at least one.
                   if (!allowed || living() <= asked) return;
                   SacrificeUnits(asked);
                   GenerateSacrificeReward();
               },
               {}},
              {asked == 1 ? Text(TEXT_SACRIFICE_ONE, "Sacrifice 1 pawn")
                          : CommonUtility::FillFormat(Text(TEXT_SACRIFICE, "Sacrifice {0} pawns"), asked),
               Text(TEXT_LEAVE, "Leave")},
              allowed);
}

void BattleRoomSystem::SacrificeUnits(int count) {
    // Candidates are gathered into a separate list first, so changing a pawn's state cannot
    // disturb a running loop over MyUnits.
    std::vector<engine::Ref<PawnUnit>> alive;
    if (BattleFieldSystem* field = BattleFieldSystem::Instance())
        for (auto& p : field->MyUnits)
            if (PawnUnit* pawn = p.get(); pawn && pawn->state != UnitState::Die) alive.push_back(p);
    auto picked = CommonUtility::ListRandomUtility::GetRandomElements(alive, count, false);
    engine::Log::Info("the altar takes {} of {} pawns", picked.size(), alive.size());
    for (auto& p : picked)
        if (PawnUnit* pawn = p.get()) pawn->ChangeState(UnitState::Die);
}

void BattleRoomSystem::GenerateSacrificeReward() {
    GrantOffered();
    ToDoors();
}

void BattleRoomSystem::GenerateThiefSelection() {
    currentSelectItem = DrawOfferedItem();
    ShowPanel(BattleSpecialType::Thief, {[this] { GrantOffered(); }, {}}, {}, currentSelectItem != nullptr);
}

void BattleRoomSystem::GenerateMerchantSelection() {
    currentSelectItem = DrawOfferedItem();
    float r = Random::Range(0.0f, 1.0f);
    float spread = MerchantSpread(r);
    // The draw's bounds come from the same r that selects the price tier below; a fresh r there
    // would mix two tiers.
    float u = Random::Range(-spread, spread);
    // Computed once and captured, so the button's text and the charge agree even if the coins
    // change while the panel is open.
    int price = MerchantPrice(BattleContext::battleCoin, r, u);
    bool allowed = currentSelectItem && BattleContext::battleCoin >= price;
    ShowPanel(BattleSpecialType::Merchant,
              {[this, price, allowed] {
                   if (!allowed || BattleContext::battleCoin < price) return;
                   // The coins go before the item is granted, and only after the check above, so
                   // the balance cannot drop below zero here.
                   BattleContext::SetBattleCoin(BattleContext::battleCoin - price);
                   GrantOffered();
               },
               {}},
              {CommonUtility::FillFormat(Text(TEXT_MERCHANT_PRICE, "Buy for {0}"), price), Text(TEXT_LEAVE, "Leave")},
              allowed);
}
