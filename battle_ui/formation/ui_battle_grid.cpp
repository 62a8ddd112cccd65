/*
 * Shows an army as cards over a three-by-three grid and counts the numbers on them down one after
 * another. Awake creates the cells, and Init then places a card at the world position of its cell
 * and records it in battleCard under the same [i][j] as the army. Reduce walks battleCard with a
 * pause before each card and lets SetNum run the count. Cells and cards live under separate
 * parents, so replacing the cards leaves the cells alone. Init therefore needs the cells from
 * Awake to be there already.
 */
#include "battle_ui/formation/ui_battle_grid.h"

#include <charconv>
#include <string>

#include "core/assets/asset_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"

namespace {
constexpr float kCellSize = 220, kCellGap = 24;
constexpr const char* kCardTemplate = "UIBattleCard";
constexpr const char* kCellTemplate = "UIBattleGridCell";
constexpr engine::Color kCellFrame = engine::Color::FromBytes(34, 42, 66, 220);
constexpr engine::Color kCellInner = engine::Color::FromBytes(22, 28, 46, 230);

// Accepts a text only if the whole of it is a number that fits an int: "12" and "-3" pass, while
// "", "12a", " 12" and "+5" give no value.
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
}  // namespace

// ---- the card ----

std::string UIBattleCard::IconName(const BattlePawnData& pawn) {
    // The unit-stage icons, as on the lobby's formation grid.
    return pawn.unitName + SpriteNames::UNIT_STAGE_SEPARATOR + std::to_string(pawn.stage);
}

// The icon is assigned before the pointer is moved into `data`, because `pawn` is empty
// afterwards. A null pawn clears `data` and leaves the picture as it was.
void UIBattleCard::Init(std::shared_ptr<BattlePawnData> pawn) {
    if (pawn) ui::AssignIcon(IconName(*pawn), cardImage.get());
    data = std::move(pawn);
}

void UIBattleCard::SetNum(std::shared_ptr<BattlePawnData> pawn) {
    // Stored ahead of the checks below, so the pawn is kept even when no count runs.
    data = std::move(pawn);
    if (num == 0) return;
    engine::Text* text = cardText.get();
    if (!text) return;
    std::optional<int> from = ParseInt(text->text());
    if (!from) {
        engine::Log::Warning("a formation card's number '{}' is not a whole number: it is not counted down",
                             text->text());
        return;
    }
    engine::Transform& t = text->transform();
    // An earlier count on this text must end first, or both would write to it. The new count
    // starts from the number on display, e.g. from 3 if a count from 10 was stopped there.
    engine::Tween::KillAll(text);
    t.SetLocalScale({1.5f, 1.5f, 1});
    engine::Ref<engine::Text> ref = text;
    int value = *from;
    // The getter supplies the starting number and the setter writes each step as text. Counting
    // from 10 at a linear pace, the text is near 5 after 0.25 s.
    engine::Tween::To([value]() mutable { return value; },
                      [ref](int v) {
                          if (engine::Text* tt = ref.get()) tt->SetText(std::to_string(v));
                      },
                      0, kCountSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(text)
        .OnComplete([ref] {
            // The text stays at 1.5 times its size during the count and returns to normal when it
            // ends.
            if (engine::Text* tt = ref.get()) tt->transform().SetLocalScale({1, 1, 1});
        });
}

void UIBattleCard::Refresh() {
    engine::Transform& t = transform();
    // Stop a pop still in progress and reset the scale, so repeated calls do not build on a
    // half-grown card. The sequence below is given the same target so that this call can find it.
    engine::Tween::KillAll(&t);
    t.SetLocalScale({1, 1, 1});
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(t, engine::Vec3{1.2f, 1.2f, 1}, 0.2f))
        .Append(engine::Tween::Scale(t, engine::Vec3{1, 1, 1}, 0.2f))
        .SetTarget(&t);
    if (data) ui::AssignIcon(IconName(*data), cardImage.get());
    if (engine::Text* text = cardText.get()) text->transform().SetLocalScale({1.5f, 1.5f, 1});
}

// Refresh targets the card's transform and SetNum targets the text, so both need their own kill.
void UIBattleCard::OnDestroy() {
    engine::Tween::KillAll(&transform());
    if (engine::Text* text = cardText.get()) engine::Tween::KillAll(text);
}

// ---- the page ----

void UIBattleGrid::Awake() {
    // Templates that are already set are kept; the defaults fill in just the missing ones.
    if (!gridTemplate) gridTemplate = engine::Template{kCellTemplate, BuildUIBattleGridCell, true};
    if (!cardTemplate) cardTemplate = engine::Template{kCardTemplate, BuildUIBattleCard, true};
    engine::Transform* grid = gridTransform.get();
    if (!grid) return;
    for (int k = 0; k < kCells; ++k) {
        engine::GameObject& cell = engine::Instantiate(*gridTemplate, grid);
        cell.SetName("Cell" + std::to_string(k));
        // Cell i + 3 j: i runs along the row, j down the rows.
        float step = kCellSize + kCellGap;
        // Creation order matters, since GetGridPos looks a cell up by child index. With a step of
        // 244, k = 0 lands at (-244, 244) and k = 5 (column 2, row 1) at (244, 0).
        ui::Place(cell, {0.5f, 0.5f}, {0.5f, 0.5f},
                  {step * static_cast<float>(k % 3 - 1), -step * static_cast<float>(k / 3 - 1)},
                  {kCellSize, kCellSize});
    }
}

void UIBattleGrid::OnDestroy() {
    if (engine::Transform* overlay = closeTransform.get()) {
        engine::Tween::KillAll(overlay);
        // Looks the group up without adding one, as nothing should be created during teardown.
        if (auto* group = overlay->gameObject().GetComponent<engine::CanvasGroup>()) engine::Tween::KillAll(group);
    }
}

engine::Vec3 UIBattleGrid::GetGridPos(int i, int j) const {
    engine::Transform* grid = gridTransform.get();
    int index = i + 3 * j;
    // There is no upper check on i: (3, 0) would give index 3, the cell of (0, 1). Callers keep i
    // below 3, as Init does.
    if (!grid || i < 0 || j < 0 || index >= grid->childCount()) return {};
    // Bring the layout up to date before a world position is read from it.
    engine::Canvas::ForceUpdateCanvases();
    return grid->GetChild(index)->position();
}

void UIBattleGrid::Init(const BattleArmyGrid& army) {
    if (engine::Transform* overlay = closeTransform.get()) overlay->gameObject().SetActive(false);
    if (engine::Transform* cards = cardTransform.get()) engine::DestroyAllChildren(*cards);
    // battleCard takes the army's shape, with empty references for cells that get no card.
    battleCard.assign(army.size(), {});
    for (size_t i = 0; i < army.size(); ++i) {
        battleCard[i].assign(army[i].size(), {});
        for (size_t j = 0; j < army[i].size(); ++j) {
            const auto& pawn = army[i][j];
            if (SamePawnData(pawn, nullptr)) continue;
            // For example army[1][2] goes to cell 1 + 3 * 2 = 7, while army[0][3] gives 9 and is
            // left out.
            int index = static_cast<int>(i + 3 * j);
            if (i >= 3 || index >= kCells) {
                engine::Log::Warning("the formation page has nine cells: the pawn at ({}, {}) is not shown", i, j);
                continue;
            }
            engine::GameObject& go = engine::Instantiate(*cardTemplate, cardTransform.get());
            // A world position is used because the card's parent is not the cell.
            go.transform().SetPosition(GetGridPos(static_cast<int>(i), static_cast<int>(j)));
            auto* card = go.GetComponent<UIBattleCard>();
            if (!card) continue;
            card->Init(pawn);
            battleCard[i][j] = card;
        }
    }
}

void UIBattleGrid::DoReduce(std::shared_ptr<const BattleArmyGrid> army) {
    engine::TaskOwnerScope scope(this);
    // The task holds its own share of the army, so the data outlives the caller's pointer while
    // the count is under way.
    Reduce(std::move(army)).Forget();
}

// Goes through j before i, so full cells are visited as 0, 3, 6, 1 and so on. The task finishes
// once the last count has been started, not when that number reaches 0.
engine::Task<> UIBattleGrid::Reduce(std::shared_ptr<const BattleArmyGrid> army) {
    engine::Ref<UIBattleGrid> self = this;
    for (size_t i = 0; self && i < self->battleCard.size(); ++i) {
        for (size_t j = 0; self && j < self->battleCard[i].size(); ++j) {
            // Empty cells are skipped before the wait and cost no time. The third card therefore
            // starts at about 300 ms, and since a count lasts 500 ms, neighbouring counts overlap.
            if (!self->battleCard[i][j]) continue;
            co_await engine::DelayMs(kReduceStepMs);
            UIBattleGrid* me = self.get();
            // During the wait the page may have been destroyed or Init may have reshaped
            // battleCard, so the page, both indices and the card are checked again.
            if (!me || i >= me->battleCard.size() || j >= me->battleCard[i].size()) co_return;
            UIBattleCard* card = me->battleCard[i][j].get();
            if (!card) continue;
            std::shared_ptr<BattlePawnData> pawn;
            // Cells outside the given army pass a null pawn; the card's number is still counted
            // down.
            if (army && i < army->size() && j < (*army)[i].size()) pawn = (*army)[i][j];
            card->SetNum(std::move(pawn));
        }
    }
}

void UIBattleGrid::Close() {
    engine::Transform* overlay = closeTransform.get();
    if (!overlay) return;
    auto& group = overlay->gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // Scale and fade have different targets, so both are stopped before the entrance restarts from
    // its first frame.
    engine::Tween::KillAll(overlay);
    engine::Tween::KillAll(&group);
    overlay->gameObject().SetActive(true);
    overlay->SetLocalScale({1.2f, 1.2f, 1});
    group.SetAlpha(0);
    engine::Tween::Scale(*overlay, engine::Vec3{1, 1, 1}, 0.2f);
    engine::Tween::Fade(group, 1, 0.2f);
}

void BuildUIBattleGridCell(engine::GameObject& root) {
    ui::Panel(root, "", kCellFrame);
    engine::GameObject& inner = ui::Child(root, "Inner");
    // The inset of 6 leaves the outer panel visible as a frame.
    ui::Stretch(inner, 6);
    ui::Panel(inner, "", kCellInner);
}

void BuildUIBattleCard(engine::GameObject& root) {
    using engine::Color;
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {190, 190});
    ui::Panel(root, "", ui::theme::kCardFace);
    auto& card = root.AddComponent<UIBattleCard>();
    card.cardImage = &ui::Icon(root, "CardImage", "ui_placeholder", {0, 12}, {150, 150});
    engine::GameObject& badge = engine::GameObject::CreateUI("Num", &root.transform());
    ui::Place(badge, {1, 0}, {1, 0}, {-6, 6}, {76, 56});
    ui::Panel(badge, "", ui::theme::Alpha(ui::theme::kBar, 230));
    card.cardText = &ui::Label(badge, "CardText", "1", ui::theme::kFontBody, engine::TextAnchor::MiddleCenter,
                               ui::theme::kPageAccent);
    // A non-zero num enables the count in SetNum; the count itself starts from the label's text,
    // "1" here.
    card.num = 1;
}

void BuildUIBattleGrid(engine::GameObject& root) {
    using engine::Color;
    ui::Stretch(root);
    auto& page = root.AddComponent<UIBattleGrid>();
    page.cardTemplate = engine::Template{kCardTemplate, BuildUIBattleCard, true};
    page.gridTemplate = engine::Template{kCellTemplate, BuildUIBattleGridCell, true};
    engine::GameObject& board = ui::Child(root, "Board");
    // 3 * 220 + 4 * 24 = 756: two gaps lie between the cells and one margin of 24 on either side.
    ui::Place(board, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {3 * kCellSize + 4 * kCellGap, 3 * kCellSize + 4 * kCellGap});
    ui::Panel(board, "", ui::theme::kPlate);
    engine::GameObject& grid = ui::Child(board, "Grid");
    page.gridTransform = &grid.transform();
    // Kept apart from Grid because Init destroys all children of this object, and Grid's child
    // indices must match the cells.
    engine::GameObject& cards = ui::Child(board, "Cards");
    page.cardTransform = &cards.transform();
    engine::GameObject& overlay = ui::Child(root, "Close");
    ui::Panel(overlay, "", ui::theme::Alpha(ui::theme::kBattleShade, 235));
    overlay.AddComponent<engine::CanvasGroup>();
    overlay.SetActive(false);
    page.closeTransform = &overlay.transform();
}
