/*
 * Flies a copy of an icon across the effect layer to a named target and then runs a callback. Fly
 * creates the object, resolves the target and hands the callback over before Launch starts the
 * tweens; the end of the path tween calls Finish and destroys the object.
 */
#include "lobby/unlock/unlock_flight.h"

#include "core/assets/asset_names.h"
#include "core/assets/game_assets_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "ui/common/ui_build.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/dynamic_control.h"

namespace {

/// +`amount` or -`amount`, even odds.
float EitherSide(float amount) { return engine::Random::value() > 0.5f ? amount : -amount; }

}  // namespace

void UnlockFlight::Fly(const std::string& spriteName, const std::string& targetName, engine::Vec2 from, float size,
                       std::function<void()> callbackDone) {
    UIMain* ui = UIMain::Instance();
    engine::Transform* layer = ui ? ui->Layer(UIMain::kLayerEffect) : nullptr;
    // With no layer nothing can be drawn, but the callback still runs, because the caller may be
    // holding input blocked until it does.
    if (!layer) {
        engine::Log::Warning("no effect layer for the flight of '{}': it ends at once", spriteName);
        if (callbackDone) callbackDone();
        return;
    }
    engine::Vec2 target{};
    if (DynamicControl* targets = DynamicControl::Instance())
        target = targets->GetDynamicTargetPosition(targetName);
    else
        engine::Log::Warning("no fly targets: '{}' flies to the screen's corner", spriteName);

    engine::GameObject& go = engine::GameObject::CreateUI("Flight_" + spriteName, layer);
    ui::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kIconSize, kIconSize});
    // Set after Place, which would otherwise leave the icon in the middle of the layer.
    go.transform().SetPosition({from.x, from.y, 0});
    auto& image = go.AddComponent<engine::Image>();
    image.SetPreserveAspect(true);
    // The moving icon must not catch taps meant for what lies beneath it.
    image.SetRaycastTarget(false);
    if (GameAssetsManager* assets = GameAssetsManager::Instance())
        assets->AssignIcon(spriteName, &image);
    else
        image.SetSprite(engine::Sprites::Load(SpriteNames::ICON_PREFIX + spriteName));
    auto& flight = go.AddComponent<UnlockFlight>();
    flight.done_ = std::move(callbackDone);
    flight.Launch(target, size);
}

void UnlockFlight::Launch(engine::Vec2 target, float size) {
    engine::Transform& t = transform();
    const engine::Vec3 spawn = t.position();
    const engine::Vec3 end{target.x, target.y, 0};
    // It pops up and hops aside, then flies through a point off the straight line to the target.
    t.SetLocalScale({0, 0, 0});
    // The pop takes 0.35 s and the hop 0.3 s; the path and the shrink wait until 0.8 s and both
    // end at 1.6 s.
    engine::Tween::Scale(t, size, 0.35f).SetEase(engine::Ease::OutBack);
    float hopX = EitherSide(static_cast<float>(engine::Random::Range(50, 250)));
    float hopY = static_cast<float>(engine::Random::Range(50, 200));
    engine::Tween::Move(t, {spawn.x + hopX, spawn.y + hopY, 0}, 0.3f).SetEase(engine::Ease::OutSine);
    float bend = EitherSide(static_cast<float>(engine::Random::Range(80, 150)));
    // The factor 0.35 instead of 0.5 pulls the point from the midpoint towards the origin. For
    // spawn (540, 960), end (200, 100) and bend 100 it is (359, 371).
    engine::Vec3 control{(spawn.x + end.x) * 0.35f + bend, (spawn.y + end.y) * 0.35f, 0};
    engine::Ref<UnlockFlight> self = this;
    engine::Tween::Path(t, {spawn, control, end}, 0.8f).SetDelay(0.8f).SetEase(engine::Ease::InSine).OnComplete([self] {
        if (!self) return;
        // The shrink ends at the same moment and may still be running, so tweens are stopped
        // before their transform is destroyed.
        engine::Tween::KillAll(&self->transform());
        self->Finish();
        engine::Object::Destroy(self->gameObject());
    });
    engine::Tween::Scale(t, 0.5f, 0.8f).SetDelay(0.8f).SetEase(engine::Ease::InSine);
}

// Runs the callback at most once. It is moved out and done_ cleared first, because a moved-from
// std::function has an unspecified state and the callback could lead back here.
void UnlockFlight::Finish() {
    if (!done_) return;
    std::function<void()> done = std::move(done_);
    done_ = nullptr;
    done();
}
