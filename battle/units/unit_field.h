// The battlefield as its units and their bullets see it: the range and nearest queries of the fight, the
// booking of a pawn's death, and the bullets' templates and pools. The battlefield (BattleFieldSystem,
// battle/field) is the one implementation and fills the slot while it lives; its component also owns the
// tasks of the fight (blasts, fan shots), which end with it.
//   if (UnitField* field = UnitField::Current()) target = field->FindNearestPawn(here, 10, isEnemy);
// Without a battlefield a unit finds no target, books no death and fires nothing. The queries and their
// costs are the battlefield's (battle_field_system.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/task/task.h"

class PawnUnit;
class Unit;
namespace engine {
class Component;
class GameObject;
struct Template;
}  // namespace engine

class UnitField {
public:
    /// The live battlefield, or null.
    static UnitField* Current();
    /// The component of the live battlefield (the owner of the fight's tasks), or null.
    static engine::Component* TaskOwner();

    /// The living pawns of side `enemySide` within `range` of `position`; one reused list.
    virtual const std::vector<Unit*>& FindPawnsInRange(engine::Vec3 position, float range, bool enemySide) = 0;
    /// The nearest living pawn opposing the side `searcherIsEnemy`, strictly within `maxRange`, or null.
    virtual Unit* FindNearestPawn(engine::Vec3 position, float maxRange, bool searcherIsEnemy) = 0;
    /// Up to `k` living pawns opposing `searcherIsEnemy` within `range`, nearest first, into `out`.
    virtual int FindNearestOpponents(engine::Vec3 position, float range, bool searcherIsEnemy, Unit** out, int k,
                                     bool strict = false) = 0;
    /// Books a death; the last of a side reports the fight's end to the run.
    virtual void DiePawn(bool isEnemy, PawnUnit* pawn) = 0;
    /// The template of bullet `name`, loaded once (null when there is none).
    virtual engine::Task<std::shared_ptr<const engine::Template>> BulletTemplate(std::string name) = 0;
    /// The template of bullet `name` once BulletTemplate has loaded it, else null: a shot then needs no task.
    virtual const engine::Template* LoadedBulletTemplate(const std::string& name) const = 0;
    /// An active bullet of `name` from its pool at `position` and `rotation`.
    virtual engine::GameObject* SpawnBullet(const std::string& name, const engine::Template& templ,
                                            engine::Vec3 position, float rotation) = 0;
    /// Gives a bullet back to its pool.
    virtual void ReleaseBullet(engine::GameObject& bullet) = 0;

protected:
    /// Makes `self`, implemented by `owner`, the live battlefield.
    static void Fill(engine::Component& owner, UnitField& self);
    ~UnitField() = default;
};
