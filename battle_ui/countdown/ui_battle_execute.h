// The clash: two avatars meet in the middle of the screen, the winner lunges and the loser is knocked off,
// then both go back. Offered to the battle for a duel's outcome; nothing starts it yet.
//   auto seq = clash.ExecuteBattleAnimation(/*playerWins=*/true, [] { ... }, playerPos, enemyPos);
// The returned sequence is the clash itself (the caller may wait for it or kill it); the way back follows
// it, then the component hides and onComplete runs. Positions are world positions of the avatars' canvas
// (screen pixels on the battle screen's overlay canvas). The approach of the enemy avatar uses the tween
// library's default curve (out-quad).
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/sequence.h"

namespace engine {
class RectTransform;
}

class UIBattleExecute : public engine::Component {
public:
    static constexpr const char* kTemplateAddress = "UIBattleExecute";
    /// Half an avatar's width at a canvas scale of 1.
    static constexpr float kHalfAvatar = 84;
    /// The pictures on the two avatars: the player's side and the other side.
    static constexpr const char* kPlayerPicture = "icon_avatar_01";
    static constexpr const char* kEnemyPicture = "icon_avatar_05";

    UIBattleExecute() { wantsFrameCalls_ = false; }

    engine::Ref<engine::RectTransform> player_avatar, enemy_avatar;
    /// Tuning values; only prepareDuration is read.
    float moveDistance = 200;
    float prepareDuration = 0.3f;
    float battleDuration = 0.6f;
    int shakeCount = 2;
    /// The avatars' world positions when the component was made.
    engine::Vec3 playerInitialPos{}, enemyInitialPos{};

    engine::Sequence ExecuteBattleAnimation(bool playerWins, std::function<void()> onComplete, engine::Vec3 playerPos,
                                            engine::Vec3 enemyPos);
    engine::Sequence ExecuteBattleAnimation(bool playerWins, engine::Vec3 playerPos, engine::Vec3 enemyPos,
                                            std::function<void()> onComplete);

    /// The middle of the screen in the avatars' space, and the half-width s, as the last clash used them.
    engine::Vec2 centre() const { return centre_; }
    float halfWidth() const { return half_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Vec2 centre_{};
    float half_ = kHalfAvatar;
    engine::Sequence back_;
};

/// The clash's template: a full-screen layer with the two avatars.
void BuildUIBattleExecute(engine::GameObject& root);
