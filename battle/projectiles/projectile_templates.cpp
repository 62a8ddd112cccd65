#include "battle/projectiles/projectile_templates.h"

#include <string>

#include "battle/projectiles/battle_buff_conter.h"
#include "battle/projectiles/bullet_unit.h"
#include "battle/units/unit_templates.h"
#include "battle/units/unit_types.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr int kMaxStage = 4;
constexpr const char* kBattleCrySkill = "buff_battle_cry";

/// Which bullet a ranged unit fires: archers straight shots (a fan of five from stage 4 on), mages missiles,
/// batteries lobbed bombs.
enum class BulletKind { Straight, Fan, Missile, Bomb };
BulletKind KindOf(const UnitArgs& row, int stage) {
    switch (row.pawnType) {
        case PawnType::Archers:
            return stage >= 4 ? BulletKind::Fan : BulletKind::Straight;
        case PawnType::Mages:
            return BulletKind::Missile;
        case PawnType::Battery:
            return BulletKind::Bomb;
        default:
            return BulletKind::Straight;
    }
}

/// A bullet: a small glowing shot on a kinematic body with a trigger, carrying its kind's component. The fan
/// itself is only the launcher of its five shots: no body, no picture.
void BuildBullet(engine::GameObject& root, BulletKind kind, engine::Color colour, float size) {
    root.SetLayer(EnsureUnitLayer());
    root.transform().SetLocalScale({size, size, 1});
    if (kind == BulletKind::Fan) {
        root.AddComponent<BulletSan>();
        return;
    }
    root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& c = root.AddComponent<engine::CircleCollider2D>();
    // A shot hits with its own size; a bomb with a blast a little wider than itself, so that one coming down
    // on its target's hit point meets it before the end of its curve.
    c.SetRadius(kind == BulletKind::Bomb ? 1.2f : 0.5f);
    c.SetIsTrigger(true);
    auto& sr = root.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(UnitDiskSprite());
    sr.SetSortingOrder(UnitSorting::kBody + 1);
    sr.SetColor(colour);
    switch (kind) {
        case BulletKind::Missile:
            root.AddComponent<BulletMissile>();
            break;
        case BulletKind::Bomb:
            root.AddComponent<BulletBomb>();
            break;
        default:
            root.AddComponent<BulletUnit>();
            break;
    }
}

void BuildBullet(engine::GameObject& root, const UnitArgs& row, int stage) {
    BulletKind kind = KindOf(row, stage);
    engine::Color colour = kind == BulletKind::Missile ? engine::Color{0.7f, 0.45f, 1, 1}
                           : kind == BulletKind::Bomb  ? engine::Color{0.25f, 0.22f, 0.2f, 1}
                                                       : engine::Color{1, 0.9f, 0.5f, 1};
    BuildBullet(root, kind, colour, kind == BulletKind::Bomb ? 0.26f : 0.18f);
}

}  // namespace

void RegisterProjectileTemplates(const DataTable<UnitArgs>& units) {
    // The add-buff card's skill: for 5 s its pawns move and strike a fifth faster, under a warm glow.
    engine::Templates::Register(kBattleCrySkill, [](engine::GameObject& root) {
        root.transform().SetLocalPosition({0, -0.35f, 0});
        root.transform().SetLocalScale({1.6f, 0.9f, 1});
        auto& glow = root.AddComponent<engine::SpriteRenderer>();
        glow.SetSprite(UnitDiskSprite());
        glow.SetSortingOrder(UnitSorting::kShadow);
        glow.SetColor({1, 0.6f, 0.2f, 0.45f});
        auto& buff = root.AddComponent<BattleBuffConter>();
        buff.statsList = {PropertyStats::Speed, PropertyStats::AtkSpeed};
        buff.valueList = {20, 20};
        buff.isLasting = false;
        buff.lastingTime = 5;
    });
    engine::Templates::Register(BulletSan::kShotTemplate, [](engine::GameObject& root) {
        BuildBullet(root, BulletKind::Straight, {1, 0.95f, 0.7f, 1}, 0.15f);
    });
    for (const auto& [name, row] : units) {
        if (!row || !row->isRange) continue;
        UnitArgs copy = *row;
        for (int stage = 1; stage <= kMaxStage; ++stage)
            engine::Templates::Register(UnitNames::BulletName(copy.unitName, stage, false),
                                        [copy, stage](engine::GameObject& root) { BuildBullet(root, copy, stage); });
        if (copy.unitType == UnitType::Boss)
            engine::Templates::Register(UnitNames::BulletName(copy.unitName, 4, true),
                                        [copy](engine::GameObject& root) { BuildBullet(root, copy, 4); });
    }
}
