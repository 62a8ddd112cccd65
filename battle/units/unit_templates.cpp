/*
 * Builds the units' game objects in code and registers them by name. RegisterUnitTemplates stores
 * closures that hold a copy of the table row and the picture's address; when one runs, BuildUnit
 * gives the root its body, colliders, parts, animator and UnitAnimation. Shadow, base and corpse
 * share one generated disk and the animators share one controller, both made on first use and
 * again after an engine reset. The clips find the body by its child name, so BuildUnit and
 * MakeController must agree on that name and on its rest pose.
 */
#include "battle/units/unit_templates.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/units/unit_animation.h"
#include "battle/units/unit_types.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/render/texture.h"
#include "engine/time/reset_on_engine_reset.h"

namespace {

constexpr float kUnitRadius = 0.32f;
constexpr float kDamping = 6;
constexpr int kShadowOrder = UnitSorting::kShadow, kBaseOrder = UnitSorting::kBase, kBodyOrder = UnitSorting::kBody;
constexpr int kMaxStage = 4;

/// The picture of the body: one per unit and stage ("pawns/skeleton_archer_2", a boss "pawns/bone_king_B").
/// Keyed by the unit's own name, which is unique, so units whose display names begin alike keep their own look.
std::string BodyAddress(const UnitArgs& row, int stage, bool boss) {
    return "pawns/" + row.unitName + (boss ? "_B" : "_" + std::to_string(stage));
}

engine::GameObject& Child(engine::GameObject& root, const char* name, engine::Vec3 local) {
    auto& go = engine::GameObject::Create(name, &root.transform());
    go.transform().SetLocalPosition(local);
    return go;
}

engine::SpriteRenderer& Sprite(engine::GameObject& go, engine::SpritePtr sprite, int order, engine::Color color) {
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(std::move(sprite));
    sr.SetSortingOrder(order);
    sr.SetColor(color);
    return sr;
}

// Fills an empty root. The stage shows here only through bodyAddress: colliders, parts and clips
// are the same for each stage of a unit.
void BuildUnit(engine::GameObject& root, const UnitArgs& row, const std::string& bodyAddress) {
    root.SetTag(UnitNames::UNIT_TAG);
    // Asked for at each build rather than once at registration, because an engine reset clears the
    // layer names; a missing name is put back together with the crowd setting.
    root.SetLayer(EnsureUnitLayer());
    auto& rb = root.AddComponent<engine::Rigidbody2D>();
    rb.SetLinearDamping(kDamping);
    rb.SetFreezeRotation(true);
    if (row.pawnType == PawnType::Lancer) {
        // A knight's capsule stops touching units while it charges; its trigger finds whom it runs into.
        auto& capsule = root.AddComponent<engine::CapsuleCollider2D>();
        // With the radius of 0.32 this makes a capsule 0.64 wide and 0.8 high, a little taller
        // than the trigger circle.
        capsule.SetSize({kUnitRadius * 2, kUnitRadius * 2.5f});
        auto& trigger = root.AddComponent<engine::CircleCollider2D>();
        trigger.SetRadius(kUnitRadius);
        trigger.SetIsTrigger(true);
    } else {
        root.AddComponent<engine::CircleCollider2D>().SetRadius(kUnitRadius);
    }
    // The parts scale with the unit (0.4 at stage 1): a body of 1.28 units shows as half a unit.
    auto& shadow = Child(root, UnitNames::SHADOW, {0, -0.45f, 0});
    shadow.transform().SetLocalScale({1.1f, 0.45f, 1});
    Sprite(shadow, UnitDiskSprite(), kShadowOrder, {0, 0, 0, 0.35f});
    auto& base = Child(root, UnitNames::BASE, {0, -0.35f, 0});
    base.transform().SetLocalScale({1.25f, 0.7f, 1});
    Sprite(base, UnitDiskSprite(), kBaseOrder, engine::Color::white());
    // The idle, run and attack clips start from this same local position (0, 0.1); moving the body
    // here without changing their keys would make it jump when a clip starts.
    auto& body = Child(root, UnitNames::BODY, {0, 0.1f, 0});
    Sprite(body, engine::Sprites::Load(bodyAddress), kBodyOrder, engine::Color::white());
    auto& corpse = Child(root, UnitNames::CORPSE, {0, -0.3f, 0});
    corpse.transform().SetLocalScale({1.0f, 0.4f, 1});
    Sprite(corpse, UnitDiskSprite(), kBaseOrder, {0.35f, 0.3f, 0.3f, 0.8f});
    corpse.SetActive(false);
    Child(root, UnitNames::HIT_POINT, {0, 0.4f, 0});
    Child(root, UnitNames::SHOOT_POINT, {0.35f, 0.45f, 0});
    Child(root, UnitNames::HUD_POINT, {0, 1.3f, 0});
    root.AddComponent<engine::Animator>().SetController(UnitAnimatorController());
    root.AddComponent<UnitAnimation>();
}

// Returns a raw pointer that the caller must own; UnitAnimatorController wraps it in a shared_ptr
// at once.
engine::AnimatorController* MakeController() {
    using engine::AnimationClip;
    auto* ctrl = new engine::AnimatorController();
    ctrl->AddParameter(UnitAnimation::PARAM_RUN, engine::AnimatorParameterType::Bool);
    ctrl->AddParameter(UnitAnimation::PARAM_ATTACK, engine::AnimatorParameterType::Trigger);
    ctrl->AddParameter(UnitAnimation::PARAM_DIE, engine::AnimatorParameterType::Trigger);
    // A slow breath while standing, a bounce while walking.
    auto idle = std::make_shared<AnimationClip>(UnitAnimation::STATE_IDLE, 1.2f, true);
    // The last key repeats the first, so the loop closes without a jump; the run clip does the
    // same.
    idle->AddLocalPosition(UnitNames::BODY, {{0, {0, 0.1f, 0}}, {0.6f, {0, 0.125f, 0}}, {1.2f, {0, 0.1f, 0}}});
    auto run = std::make_shared<AnimationClip>(UnitAnimation::STATE_RUN, 0.5f, true);
    run->AddLocalPosition(UnitNames::BODY, {{0, {0, 0.1f, 0}}, {0.25f, {0, 0.16f, 0}}, {0.5f, {0, 0.1f, 0}}});
    // The blow lands half-way through the swing; the clip's end frees the pawn for its next attack.
    auto attack = std::make_shared<AnimationClip>(UnitAnimation::STATE_ATTACK, 0.5f, false);
    // Event times are fractions of the clip while the keys below are in seconds: 0.5 of this 0.5 s
    // clip is 0.25 s, the moment the body is furthest out at -0.12.
    attack->AddEvent(0.5f, UnitAnimation::EVENT_ATTACK).AddEvent(1.0f, UnitAnimation::EVENT_ATTACK_END);
    attack->AddLocalPosition(UnitNames::BODY, {{0, {0, 0.1f, 0}}, {0.25f, {-0.12f, 0.1f, 0}}, {0.5f, {0, 0.1f, 0}}});
    auto die = std::make_shared<AnimationClip>(UnitAnimation::STATE_DIE, 0.5f, false);
    die->AddEvent(1.0f, UnitAnimation::EVENT_DIE_END);
    die->AddColor(UnitNames::BODY, {{0, engine::Color::white()}, {0.5f, {0.4f, 0.4f, 0.4f, 0.3f}}});
    // The fall is quick and then settles: 80 degrees in the first 0.3 s, the last 10 in the
    // remaining 0.2 s.
    die->AddLocalRotation(UnitNames::BODY, {{0, 0.0f}, {0.3f, 80.0f}, {0.5f, 90.0f}});
    auto teleport = std::make_shared<AnimationClip>(UnitAnimation::STATE_TELEPORT, 0.4f, false);
    teleport->AddEvent(1.0f, UnitAnimation::EVENT_TELEPORT_END);
    teleport->AddLocalScale(UnitNames::BODY, {{0, {1, 1, 1}}, {0.4f, {0.1f, 1.4f, 1}}});
    // Mirrors the teleport clip: it starts at the thin, tall scale where that one ends and brings
    // the body back to full size.
    auto show = std::make_shared<AnimationClip>(UnitAnimation::STATE_TELEPORT_SHOW, 0.4f, false);
    show->AddEvent(1.0f, UnitAnimation::EVENT_TELEPORT_SHOW_END);
    show->AddLocalScale(UnitNames::BODY, {{0, {0.1f, 1.4f, 1}}, {0.4f, {1, 1, 1}}});
    ctrl->AddState(UnitAnimation::STATE_IDLE, idle);
    ctrl->AddState(UnitAnimation::STATE_RUN, run);
    ctrl->AddState(UnitAnimation::STATE_ATTACK, attack);
    ctrl->AddState(UnitAnimation::STATE_DIE, die);
    // No transition leads into the two teleport states, so they have to be played by name; the
    // only transitions out of them are the any-state ones for die and attack.
    ctrl->AddState(UnitAnimation::STATE_TELEPORT, teleport);
    ctrl->AddState(UnitAnimation::STATE_TELEPORT_SHOW, show);
    // Without the self-transition ban, a second trigger would restart the clip and put off its end
    // event; the same holds for attack.
    ctrl->AddAnyStateTransition(UnitAnimation::STATE_DIE).When(UnitAnimation::PARAM_DIE).CanTransitionToSelf(false);
    ctrl->AddAnyStateTransition(UnitAnimation::STATE_ATTACK)
        .When(UnitAnimation::PARAM_ATTACK)
        .CanTransitionToSelf(false);
    // The swing returns to idle even while isRun is set; the idle-to-run transition then takes a
    // moving pawn on to run.
    ctrl->AddTransition(UnitAnimation::STATE_ATTACK, UnitAnimation::STATE_IDLE).AfterExitTime(1.0f);
    ctrl->AddTransition(UnitAnimation::STATE_IDLE, UnitAnimation::STATE_RUN).When(UnitAnimation::PARAM_RUN, true);
    ctrl->AddTransition(UnitAnimation::STATE_RUN, UnitAnimation::STATE_IDLE).When(UnitAnimation::PARAM_RUN, false);
    return ctrl;
}

}  // namespace

engine::SpritePtr UnitDiskSprite() {
    static engine::ResetOnEngineReset<std::shared_ptr<engine::Sprite>> cached;
    std::shared_ptr<engine::Sprite>& sprite = *cached;
    if (sprite) return sprite;
    constexpr int kSize = 64;
    std::vector<uint32_t> px(static_cast<size_t>(kSize) * kSize);
    float r = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Distances are measured from pixel centres, hence the 0.5, which keeps the disk
            // symmetric about the middle at 32.
            float dx = x + 0.5f - r, dy = y + 0.5f - r;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(r - d, 0.0f, 1.0f);  // a soft edge of one pixel
            // Alpha goes in the top byte and the colour stays white even where alpha is 0, so the
            // renderer's tint alone colours the disk. Pixel (63, 32) lies about 31.504 from the
            // middle, giving alpha 0.496 and a byte of 126; the corners clamp to 0.
            px[y * kSize + x] = (static_cast<uint32_t>(a * 255) << 24) | 0x00FFFFFFu;
        }
    sprite = engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, px, "unit_disk"), "unit_disk", {},
                                    {0.5f, 0.5f}, 64);
    return sprite;
}

std::shared_ptr<engine::AnimatorController> UnitAnimatorController() {
    static engine::ResetOnEngineReset<std::shared_ptr<engine::AnimatorController>> controller;
    // The builder runs only when nothing is cached, so later calls hand out the same controller.
    return controller.Get([] { return std::shared_ptr<engine::AnimatorController>(MakeController()); });
}

void RegisterUnitTemplates(const DataTable<UnitArgs>& units) {
    for (const auto& [name, row] : units) {
        if (!row) continue;
        // The closures outlive this loop, so they capture their own copy of the row and do not
        // depend on the table staying loaded. Templates are named by the row's unitName, not by
        // the table key.
        UnitArgs copy = *row;
        bool isBoss = copy.unitType == UnitType::Boss;
        // The body's address is made once here, not at every spawn.
        for (int stage = 1; stage <= kMaxStage; ++stage)
            engine::Templates::Register(UnitNames::Staged(copy.unitName, stage),
                                        [copy, body = BodyAddress(copy, stage, false)](engine::GameObject& root) {
                                            BuildUnit(root, copy, body);
                                        });
        // A boss gets this template under its bare name in addition to the four staged ones. The 4
        // passed here has no effect, as BodyAddress ignores the stage for a boss.
        if (isBoss)
            engine::Templates::Register(copy.unitName, [copy, body = BodyAddress(copy, 4, true)](engine::GameObject& root) {
                BuildUnit(root, copy, body);
            });
    }
}
