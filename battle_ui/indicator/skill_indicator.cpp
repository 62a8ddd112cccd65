/*
 * Turns a card's reach into the scale of one object, so that the sprite and the trigger circle,
 * both built with radius 1, grow together. BuildSkillIndicator assembles the parts once for the
 * template; Initialize then sizes an instance for its card, and the trigger callbacks keep
 * unitsInRange and the pawns' highlights up to date. An entry of the list can turn null when its
 * pawn is gone, so IsValidPlacement and LivePawns pass over such entries.
 */
#include "battle_ui/indicator/skill_indicator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/context/battle_context.h"
#include "battle/units/pawn_unit.h"
#include "battle/units/unit_types.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/time/reset_on_engine_reset.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

namespace {
constexpr const char* kAreaSprite = "battle_skill_area";
constexpr int kAreaPixels = 256;
/// The area sprite spans two world units at scale 1: a radius of 1.
constexpr float kAreaPixelsPerUnit = kAreaPixels / 2.0f;
constexpr int kAreaOrder = 8;  // over the floor, under the pawns (their parts start at 9)
constexpr int kTextOrder = 300;
/// The text's world size per UI unit, and its gap above the circle (world units).
constexpr float kTextWorldScale = 0.01f, kTextGap = 0.45f;
const engine::Color kAreaColor{0.45f, 0.85f, 1.0f, 0.7f};

/// A white disc with a bright rim and a faint inside, tinted by its renderer.
engine::SpritePtr AreaSprite() {
    // The pixels are computed on the first call; later calls return the cached sprite for as long
    // as it is set.
    static engine::ResetOnEngineReset<engine::SpritePtr> cached;
    engine::SpritePtr& sprite = *cached;
    if (sprite) return sprite;
    std::vector<uint32_t> px(static_cast<size_t>(kAreaPixels) * kAreaPixels);
    const float r = kAreaPixels / 2.0f, rim = 7;
    for (int y = 0; y < kAreaPixels; ++y)
        for (int x = 0; x < kAreaPixels; ++x) {
            // The half pixel measures from the pixel's centre: columns 127 and 128 lie at -0.5 and
            // +0.5, which keeps the disc symmetric.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            float edge = std::clamp(r - d, 0.0f, 1.0f);                 // soft outer edge
            float inRim = std::clamp((d - (r - rim)) + 1, 0.0f, 1.0f);  // 1 on the rim, 0 inside
            // At d = 100 inRim is 0 and the alpha 0.3; from d = 121 inRim is 1 and the alpha 1,
            // until edge fades it out over the last pixel before 128.
            float a = edge * (0.3f + 0.7f * inRim);
            px[y * kAreaPixels + x] = (static_cast<uint32_t>(a * 255) << 24) | 0x00FFFFFFu;
        }
    sprite = engine::Sprite::Create(engine::Texture::FromPixels(kAreaPixels, kAreaPixels, px, kAreaSprite), kAreaSprite,
                                    {}, {0.5f, 0.5f}, kAreaPixelsPerUnit);
    return sprite;
}
}  // namespace

void SkillIndicator::Initialize(const CardData& cardData) {
    int bonus = BattleContext::battleItemBuff ? BattleContext::battleItemBuff->cardRange : 0;
    // The bonus counts in hundredths of a world unit and is added, not multiplied: a radius of 2
    // with a cardRange of 50 gives 2.5.
    EffectRadius = cardData.effectRadius + static_cast<float>(bonus) / 100;
    transform().SetLocalScale({EffectRadius, EffectRadius, EffectRadius});
    unitsInRange.clear();
    if (engine::Text* t = text.get()) {
        t->SetText(cardData.description);
        // The text keeps its size and sits just above the circle whatever the radius.
        float r = EffectRadius > 0.05f ? EffectRadius : 0.05f;
        // The panel is a child of the scaled circle, so dividing by r cancels the parent's scale.
        // For a radius of 2 the local height is 1 + 0.45 / 2 = 1.225, which is 2.45 in the world:
        // the radius plus the gap. The lower limit on r keeps a radius of 0 from dividing by zero.
        if (engine::Transform* panel = t->transform().parent()) {
            panel->SetLocalScale({kTextWorldScale / r, kTextWorldScale / r, 1});
            panel->SetLocalPosition({0, 1 + kTextGap / r, 0});
        }
    }
}

bool SkillIndicator::IsValidPlacement() const {
    return std::any_of(unitsInRange.begin(), unitsInRange.end(), [](const auto& p) { return p.get() != nullptr; });
}

std::vector<PawnUnit*> SkillIndicator::LivePawns() const {
    std::vector<PawnUnit*> out;
    for (const auto& ref : unitsInRange)
        if (PawnUnit* p = ref.get()) out.push_back(p);
    return out;
}

void SkillIndicator::UpdatePlacementValidity(bool isValid) {
    isValidPlacement = isValid;
    if (engine::SpriteRenderer* area = areaIndicator.get()) {
        engine::Color c = area->color();
        c.a = isValid ? kValidAlpha : kInvalidAlpha;
        area->SetColor(c);
    }
}

PawnUnit* SkillIndicator::PawnOf(engine::Collider2D& other) {
    // A pawn's sensors (the knight's charge trigger) would report the same pawn a second time.
    if (other.isTrigger() || !other.gameObject().CompareTag(UnitNames::UNIT_TAG)) return nullptr;
    return other.gameObject().GetComponent<PawnUnit>();
}

void SkillIndicator::OnTriggerEnter2D(engine::Collider2D& other) {
    PawnUnit* pawn = PawnOf(other);
    if (!pawn) return;
    for (const auto& ref : unitsInRange)
        if (ref.get() == pawn) return;
    unitsInRange.emplace_back(pawn);
    pawn->SetHighlight(true);
}

void SkillIndicator::OnTriggerExit2D(engine::Collider2D& other) {
    PawnUnit* pawn = PawnOf(other);
    if (!pawn) return;
    auto it = std::find_if(unitsInRange.begin(), unitsInRange.end(), [&](const auto& r) { return r.get() == pawn; });
    // A pawn that is not listed, for instance because Initialize emptied the list, keeps its
    // highlight as it is.
    if (it == unitsInRange.end()) return;
    unitsInRange.erase(it);
    pawn->SetHighlight(false);
}

void BuildSkillIndicator(engine::GameObject& root) {
    auto& area = root.AddComponent<engine::SpriteRenderer>();
    area.SetSprite(AreaSprite());
    area.SetColor(kAreaColor);
    area.SetSortingOrder(kAreaOrder);
    auto& circle = root.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(1);
    // As a trigger the circle reports overlaps to the OnTrigger methods and does not push the
    // pawns away.
    circle.SetIsTrigger(true);

    // The card's text on a small world-space panel above the circle.
    auto& panel = engine::GameObject::CreateUI("TextPanel", &root.transform());
    auto& canvas = panel.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::WorldSpace);
    canvas.SetSortingOrder(kTextOrder);
    panel.rectTransform()->sizeDelta = {540, 110};
    // The pivot at the bottom centre makes the position below the panel's lower edge, so the gap
    // to the circle does not depend on the panel's height.
    panel.rectTransform()->pivot = {0.5f, 0};
    panel.transform().SetLocalScale({kTextWorldScale, kTextWorldScale, 1});
    // Scale and position are right for radius 1 only; Initialize replaces both once the card's
    // radius is known.
    panel.transform().SetLocalPosition({0, 1 + kTextGap, 0});
    ui::Panel(panel, "", ui::theme::kInfoPlate.WithAlpha(0.72f));
    engine::Text& label = ui::Label(panel, "Text", "", ui::theme::kFontDetail);
    label.rectTransform().sizeDelta = {-24, -12};

    auto& indicator = root.AddComponent<SkillIndicator>();
    indicator.areaIndicator = &area;
    indicator.text = &label;
}
