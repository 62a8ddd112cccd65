// Environment effects of the battle room (a torch's smoke, falling leaves): effect objects made by template
// name under the room map's environment-effects root, which the map empties whenever it clears a room.
// The map creates the controller when it starts; nothing places an effect yet.
//   co_await EnvVfxControl::Instance()->CreateViewObject({-2, 3, 0}, "vfx_torch");
#pragma once

#include <string>

#include "core/base/singleton.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/task/task.h"

class EnvVfxView : public engine::Component {
public:
    EnvVfxView() { wantsFrameCalls_ = false; }
    /// Does nothing.
    void Init() {}
    /// Loads the template `targetName` and makes it under this object at (pos.x, pos.y, 0). Fails when the
    /// template cannot be loaded.
    engine::Task<> CreateView(engine::Vec3 pos, std::string targetName);
};

class EnvVfxControl : public Singleton<EnvVfxControl> {
public:
    engine::Ref<EnvVfxView> envVfxView;

    EnvVfxControl() { wantsFrameCalls_ = false; }

    /// Adds the view to this object.
    void Init();
    engine::Task<> CreateViewObject(engine::Vec3 pos, std::string targetName);
};
