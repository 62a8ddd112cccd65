/*
 * Draws random packs, credits them to the save and shows them on the chest page. OpenSmallCard and
 * OpenBigCard choose the size and enter Draw, which hides the header and footer, has RandomCard
 * fill listUnitData, has LoadData credit that list and save, and hands the result to ChestSystem.
 * The draw ends when the chest-close event reaches Close, which shows the bars again and runs the
 * waiting callback. listUnitData and callback are the state shared between these steps, so
 * RandomCard must run before LoadData.
 */
#include "lobby/cards/open_card_system.h"

#include <cmath>
#include <limits>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/data/reward_args.h"
#include "core/events/event_manager.h"
#include "core/rules/formula_math.h"
#include "core/save/game_saver.h"
#include "core/save/user_save_data.h"
#include "core/save/user_tut_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "lobby/chests/chest_events.h"
#include "lobby/chests/chest_system.h"
#include "meta/items/item_system.h"
#include "ui/shell/footer_control.h"
#include "ui/shell/header_control.h"

namespace {

// Null without a save or its unit data; otherwise unitDict exists on return, so callers
// dereference it unchecked.
UserUnitData* Units() {
    const auto& save = GameData::userData;
    if (!save || !save->userUnit) return nullptr;
    if (!save->userUnit->unitDict) save->userUnit->unitDict = std::make_shared<UserUnitDict>();
    return save->userUnit.get();
}

void Save() {
    if (GameSaver* saver = GameSaver::Instance())
        saver->OnSave();
    else
        engine::Log::Warning("GameSaver does not exist; the draw is not written");
}

void Gain(const char* item, int num) {
    if (ItemSystem* items = ItemSystem::Instance())
        items->GainItem(item, num);
    else
        engine::Log::Warning("ItemSystem does not exist; {} x{} of the draw is not credited", item, num);
}

}  // namespace

void OpenCardSystem::Awake() {
    EventManager::StartListening<UIArgs>(ChestEvents::EVENT_CHEST_CLOSE_UI, this, &OpenCardSystem::OnChestClosed);
}

void OpenCardSystem::OnDestroy() {
    EventManager::StopListening<UIArgs>(ChestEvents::EVENT_CHEST_CLOSE_UI, this, &OpenCardSystem::OnChestClosed);
}

// A chest close that no draw started comes here too; Close then finds no callback and just shows
// the bars.
void OpenCardSystem::OnChestClosed(UIArgs*) { Close(); }

double OpenCardSystem::Uniform() {
    double u = randomSource ? randomSource() : engine::Random::generator().NextDouble();
    // Keeps the result in [0, 1). A source that returned 1 would otherwise make Range(30, 50) give
    // 30 + 20 = 50, the excluded bound.
    return u < 0 ? 0 : (u >= 1 ? std::nextafter(1.0, 0.0) : u);
}

int OpenCardSystem::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    if (!randomSource) return engine::Random::Range(min, maxExclusive);
    double span = static_cast<double>(maxExclusive) - min;
    return min + static_cast<int>(std::floor(Uniform() * span));
}

// A unit missing from the table counts as finished, one without a record does not. Stage 3 is
// still open; the maximum is reached at stage 4.
bool OpenCardSystem::IsUnitMaxStage(const std::string& unitName) const {
    if (!GameData::AllUnit().contains(unitName)) return true;
    UserUnitData* units = Units();
    auto record = units ? units->OnGetUnit(unitName) : nullptr;
    return record && record->stage > 3;
}

bool OpenCardSystem::IsUnitMaxLevel(const std::string& unitName) const {
    auto row = GameData::AllUnit().find(unitName);
    if (row == GameData::AllUnit().end() || !row->second) return true;
    UserUnitData* units = Units();
    auto record = units ? units->OnGetUnit(unitName) : nullptr;
    return record && record->level >= row->second->maxLevel;
}

// Per card the odds are 50% coins (30 to 49), 0.5 x 0.3 = 15% gems (3 to 7) and the remaining 35%
// a unit with 5 to 9 experience. Units are picked from the save's records below the maximum stage;
// the maximum level does not exclude one, and the same unit can come up twice.
void OpenCardSystem::RandomCard(int cardCount) {
    listUnitData.clear();
    UserUnitData* units = Units();
    for (int i = 0; i < cardCount; ++i) {
        if (Uniform() < 0.5) {
            listUnitData.emplace_back(ItemNames::COIN, Range(30, 50));
            continue;
        }
        if (Uniform() < 0.3) {
            listUnitData.emplace_back(ItemNames::GEM, Range(3, 8));
            continue;
        }
        std::vector<std::string> candidates;
        if (units)
            for (const auto& [name, unit] : *units->unitDict)
                if (unit && !IsUnitMaxStage(name)) candidates.push_back(name);
        if (candidates.empty()) continue;  // no unit can take experience: the pack is one card smaller
        const std::string& name = candidates[static_cast<size_t>(Range(0, static_cast<int>(candidates.size())))];
        listUnitData.emplace_back(name, Range(5, 10));
    }
}

void OpenCardSystem::LoadData() {
    UserUnitData* units = Units();
    for (const UserUnit& card : listUnitData) {
        if (card.unitName == ItemNames::COIN || card.unitName == ItemNames::GEM) {
            Gain(card.unitName == ItemNames::COIN ? ItemNames::COIN : ItemNames::GEM, card.exp);
        } else if (!GameData::AllUnit().contains(card.unitName)) {
            engine::Log::Warning("drawn card '{}' is neither coins, gems nor a unit: it is not credited",
                                 card.unitName);
        } else if (!units) {
            engine::Log::Warning("no save is loaded: the experience of '{}' is not credited", card.unitName);
        } else if (auto owned = units->unitDict->find(card.unitName);
                   owned != units->unitDict->end() && owned->second) {
            // No cap on experience, but it never wraps past the 32-bit range.
            owned->second->exp = formula::Saturate(static_cast<int64_t>(owned->second->exp) + card.exp);
        } else {
            (*units->unitDict)[card.unitName] = std::make_shared<UserUnit>(card.unitName, card.exp);
        }
    }
    Save();
}

void OpenCardSystem::Draw(int cardCount, int coins, const char* packName, std::function<void()> next) {
    HeaderControl::OnHide();
    FooterControl::OnHide();
    if (callback && next) {
        // A draw whose page has not closed yet shares the next close: its callback still runs once.
        callback = [first = std::move(callback), second = std::move(next)] {
            first();
            second();
        };
    } else if (next) {
        callback = std::move(next);
    }
    RandomCard(cardCount);
    // Credited before the draw's one save, so the save holds the whole draw.
    if (coins > 0) Gain(ItemNames::COIN, coins);
    LoadData();
    std::vector<RewardArgs> shown;
    // The fixed coins get their own first row and are not merged with coins drawn as cards.
    if (coins > 0) shown.push_back({ItemNames::COIN, coins});
    for (const UserUnit& card : listUnitData) shown.push_back({card.unitName, card.exp});
    if (ChestSystem* chests = ChestSystem::Instance()) {
        chests->OnChest(packName, shown);
    } else {
        engine::Log::Warning("ChestSystem does not exist; the draw is credited but not shown");
        // No page opens for this draw, so no close follows from it: without this call the bars
        // would stay hidden and the callback would keep waiting.
        Close();
    }
}

void OpenCardSystem::OpenSmallCard(int level, std::function<void()> next) {
    switch (level) {
        case 2:
            Draw(4, 0, PACK_MEDIUM, std::move(next));
            break;
        case 3:
            Draw(5, 0, PACK_LARGE, std::move(next));
            break;
        // Level 1 and any other value besides 2 and 3 give the small pack.
        default:
            Draw(3, 0, PACK_SMALL, std::move(next));
            break;
    }
}

void OpenCardSystem::OpenBigCard(std::function<void()> next) {
    Draw(kBigCardCount, kBigCardCoins, PACK_LARGE, std::move(next));
}

// Gives nothing: the cleared list makes LoadData just save, and the chest page gets an empty list.
// The second Save is needed because tut5 is set after the first.
void OpenCardSystem::Tut5() {
    listUnitData.clear();
    LoadData();
    if (const auto& save = GameData::userData; save && save->userTut) {
        save->userTut->tut5 = true;
        Save();
    }
    if (ChestSystem* chests = ChestSystem::Instance())
        chests->OnChest(PACK_MEDIUM, {});
    else
        engine::Log::Warning("ChestSystem does not exist; the tutorial's pack is not shown");
}

void OpenCardSystem::Close() {
    HeaderControl::OnShow();
    FooterControl::OnShow();
    // The callback is moved out before it runs, so it may start a new draw that stores its own
    // callback, and a second close does not run it again. The bars are shown first because such a
    // draw hides them.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    if (done) done();
}
