/*
 * Loads an effect template by name and makes an instance of it under the view's object. The
 * controller finds or adds that view and hands requests on to it, so Init has to run before
 * CreateViewObject, which throws otherwise.
 */
#include "battle/terrain/env_vfx_control.h"

#include <stdexcept>

#include "core/assets/asset_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

engine::Task<> EnvVfxView::CreateView(engine::Vec3 pos, std::string targetName) {
    engine::Ref<EnvVfxView> self = this;
    std::shared_ptr<const engine::Template> effect = co_await AssetProvider::GetPrefabAsync(targetName);
    if (!effect) throw std::runtime_error(fmt::format("the environment effect '{}' did not load", targetName));
    // The view can be destroyed while the template loads; going on would then use the transform of
    // a dead object.
    if (!self) co_return;
    engine::Instantiate(*effect, &transform(), {pos.x, pos.y, 0});
    engine::Log::Info("environment effect '{}' at ({}, {})", targetName, pos.x, pos.y);
}

void EnvVfxControl::Init() {
    EnvVfxView* view = GetComponent<EnvVfxView>();
    if (!view) view = &gameObject().AddComponent<EnvVfxView>();
    envVfxView = view;
    view->Init();
}

engine::Task<> EnvVfxControl::CreateViewObject(engine::Vec3 pos, std::string targetName) {
    EnvVfxView* view = envVfxView.get();
    if (!view) throw std::runtime_error("the environment effects have no view: EnvVfxControl::Init did not run");
    co_await view->CreateView(pos, std::move(targetName));
}
