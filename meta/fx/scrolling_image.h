// Scrolls a raw image's texture: each frame its texture rectangle moves by (x, y) texture widths per second of
// game time, keeping its size.
//   auto& scroll = go.AddComponent<ScrollingImage>();  scroll.img = &raw;  scroll.x = 0.1f;
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class RawImage;
}

class ScrollingImage : public engine::Component {
public:
    engine::Ref<engine::RawImage> img;
    float x = 0, y = 0;
    bool isOn = true;  // kept from the scene; the scroll runs whenever the object is enabled

protected:
    void Update() override;
};
