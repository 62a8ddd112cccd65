/*
 * Plays the clash as two tween sequences in a row. The first, returned to the caller, brings the
 * avatars together, lets the winner strike and throws the loser aside; its completion starts the
 * second, kept in back_, which returns both, hides the object and calls the caller's callback. All
 * target points are worked out from the canvas before the first tween is made and are mirrored by
 * the winning side. Both sequences drive the same two transforms, so a new run and the component's
 * end first kill whatever is still moving.
 */
#include "battle_ui/countdown/ui_battle_execute.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/common/ui_build.h"

void UIBattleExecute::Awake() {
    // These positions are only recorded; a run returns the avatars to the positions passed to it,
    // not to these.
    if (player_avatar) playerInitialPos = player_avatar->position();
    if (enemy_avatar) enemyInitialPos = enemy_avatar->position();
    // The layer stays hidden until a run switches it on.
    gameObject().SetActive(false);
}

void UIBattleExecute::OnDestroy() {
    // The avatars' tweens are stopped here so that none goes on after the component is gone.
    back_.Kill();
    if (player_avatar) engine::Tween::KillAll(player_avatar.get());
    if (enemy_avatar) engine::Tween::KillAll(enemy_avatar.get());
}

engine::Sequence UIBattleExecute::ExecuteBattleAnimation(bool playerWins, engine::Vec3 playerPos, engine::Vec3 enemyPos,
                                                         std::function<void()> onComplete) {
    return ExecuteBattleAnimation(playerWins, std::move(onComplete), playerPos, enemyPos);
}

engine::Sequence UIBattleExecute::ExecuteBattleAnimation(bool playerWins, std::function<void()> onComplete,
                                                         engine::Vec3 playerPos, engine::Vec3 enemyPos) {
    engine::RectTransform* player = player_avatar.get();
    engine::RectTransform* enemy = enemy_avatar.get();
    gameObject().SetActive(true);
    // Without both avatars the caller gets an empty sequence, and onComplete is not called.
    if (!player || !enemy) return {};
    // The way back of an earlier run would otherwise end during this one and hide the object in
    // the middle of the clash.
    back_.Kill();
    engine::Tween::KillAll(player);
    engine::Tween::KillAll(enemy);
    // The way back restores position and scale but not rotation, so the last loser is still turned
    // by 180 degrees; this reset sets it upright again.
    for (engine::RectTransform* avatar : {player, enemy}) {
        avatar->SetLocalScale({1, 1, 1});
        avatar->SetRotation(0);
    }
    // The positions passed in are both the start of the run and the goal of the way back.
    player->SetPosition(playerPos);
    enemy->SetPosition(enemyPos);

    // The middle of the screen where the avatars live.
    engine::Vec2 c{};
    float scale = 1;
    // A nested canvas draws and scales as the canvas at the top of its tree.
    engine::Canvas* nearest = player->GetComponentInParent<engine::Canvas>(true);
    if (engine::Canvas* canvas = nearest ? nearest->rootCanvas() : nullptr) {
        scale = canvas->scaleFactor();
        if (canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay) {
            // The integer division gives whole pixels: a width of 1125 puts the middle at 562.
            c = {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2)};
        } else if (auto* r = canvas->gameObject().rectTransform()) {
            engine::Camera* cam = canvas->worldCamera() ? canvas->worldCamera() : engine::Camera::main();
            engine::Vec2 local;
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                *r, {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2},
                cam, local);
            engine::Rect rect = r->rect();
            c = local + engine::Vec2{rect.width * (0.5f - r->pivot.x), rect.height * (0.5f - r->pivot.y)};
        }
    } else {
        c = {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2)};
    }
    float s = kHalfAvatar / scale;
    centre_ = c;
    half_ = s;

    engine::RectTransform* winner = playerWins ? player : enemy;
    engine::RectTransform* loser = playerWins ? enemy : player;
    // With the centre at x = 960 and s = 84, a winning player stands at 856, draws back to 826 and
    // lunges to 960, the very middle. The enemy waits at 1064 and is knocked off to 1244. When the
    // enemy wins, the same distances are mirrored: 1094, 960 and 676.
    float windUp = playerWins ? c.x - s - 50 : c.x + s + 50;
    float lunge = playerWins ? c.x + s - 84 : c.x - s + 84;
    engine::Vec3 knockOff =
        playerWins ? engine::Vec3{c.x + s + 200, c.y - 20, 0} : engine::Vec3{c.x - s - 200, c.y - 20, 0};
    // The sign follows the winning side, so the loser's turn is mirrored together with its flight.
    float turn = playerWins ? -180.0f : 180.0f;

    auto seq = engine::Sequence::Create();
    // Append starts a step after the previous one ends, and Join runs beside the step last
    // appended. With the default prepareDuration the steps add up to 0.3 + 0.1 + 0.15 + 0.15 + 0.2
    // + 0.25 + 0.2 = 1.35 s, and the way back adds another 0.2 s.
    seq.Append(engine::Tween::Move(*player, {c.x - (s + 20), c.y, 0}, prepareDuration).SetEase(engine::Ease::OutBack))
        .Join(engine::Tween::Move(*enemy, {c.x + (s + 20), c.y, 0}, prepareDuration))
        .AppendInterval(0.1f)
        .Append(engine::Tween::MoveX(*winner, windUp, 0.15f))
        .Join(engine::Tween::Scale(*winner, engine::Vec3{0.95f, 0.95f, 1}, 0.15f))
        .Append(engine::Tween::MoveX(*winner, lunge, 0.15f))
        .Join(engine::Tween::Scale(*winner, engine::Vec3{1.4f, 1.4f, 1}, 0.15f))
        .Append(engine::Tween::ShakePosition(*loser, 0.2f, engine::Vec3{20, 20, 0}, 50, 90, false, true))
        .Append(engine::Tween::Move(*loser, knockOff, 0.25f))
        .Join(engine::Tween::Rotate(*loser, turn, 0.25f))
        .AppendInterval(0.2f);
    // The completion runs long after this call has returned, so it holds Refs and checks them
    // instead of trusting the raw pointers.
    engine::Ref<UIBattleExecute> self = this;
    engine::Ref<engine::RectTransform> playerRef = player, enemyRef = enemy;
    seq.SetTarget(this).OnComplete([self, playerRef, enemyRef, playerPos, enemyPos, onComplete] {
        UIBattleExecute* me = self.get();
        engine::RectTransform* p = playerRef.get();
        engine::RectTransform* e = enemyRef.get();
        // If the component or an avatar has gone by now, there is no way back and onComplete is
        // not called.
        if (!me || !p || !e) return;
        // The way back is kept in back_ because it is not part of the returned sequence; the next
        // run and OnDestroy can stop it only through this member.
        me->back_ = engine::Sequence::Create()
                        .Append(engine::Tween::Move(*p, playerPos, 0.2f))
                        .Join(engine::Tween::Move(*e, enemyPos, 0.2f))
                        .Join(engine::Tween::Scale(*p, engine::Vec3{1, 1, 1}, 0.2f))
                        .Join(engine::Tween::Scale(*e, engine::Vec3{1, 1, 1}, 0.2f))
                        .SetTarget(me)
                        .OnComplete([self, onComplete] {
                            // The object is hidden before the callback runs, so a callback that
                            // starts another clash doesn't have its layer switched off again.
                            if (UIBattleExecute* still = self.get()) still->gameObject().SetActive(false);
                            // An empty callback is allowed; calling an empty std::function would
                            // throw.
                            if (onComplete) onComplete();
                        });
    });
    return seq;
}

void BuildUIBattleExecute(engine::GameObject& root) {
    using engine::Color;
    // The two sides' avatars: a frame in the side's colour and the side's avatar picture on its face.
    constexpr Color kPlayerFrame = Color::FromBytes(70, 140, 255), kPlayerFace = Color::FromBytes(30, 50, 110);
    constexpr Color kEnemyFrame = Color::FromBytes(240, 80, 70), kEnemyFace = Color::FromBytes(110, 30, 30);
    ui::Stretch(root);
    auto& clash = root.AddComponent<UIBattleExecute>();
    auto avatar = [&](const char* name, float x, Color frame, Color face,
                      std::string_view picture) -> engine::RectTransform* {
        engine::GameObject& go = engine::GameObject::CreateUI(name, &root.transform());
        // The size comes from kHalfAvatar, the same constant that sets the distances of the clash,
        // so the two must change together.
        ui::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0},
                  {2 * UIBattleExecute::kHalfAvatar, 2 * UIBattleExecute::kHalfAvatar});
        ui::Panel(go, "", frame);
        engine::GameObject& inner = ui::Child(go, "Face");
        ui::Stretch(inner, 10);
        ui::Panel(inner, "", face);
        // The picture is 168 - 36 = 132 units wide, which leaves 18 units to the frame's outer
        // edge on each side.
        constexpr float kPicture = 2 * UIBattleExecute::kHalfAvatar - 36;
        ui::Icon(inner, "Picture", picture, {0, 0}, {kPicture, kPicture});
        return go.rectTransform();
    };
    // The avatars rest 320 units to either side of the middle until a run places them at the
    // positions it was given.
    clash.player_avatar = avatar("PlayerAvatar", -320, kPlayerFrame, kPlayerFace, UIBattleExecute::kPlayerPicture);
    clash.enemy_avatar = avatar("EnemyAvatar", 320, kEnemyFrame, kEnemyFace, UIBattleExecute::kEnemyPicture);
}
