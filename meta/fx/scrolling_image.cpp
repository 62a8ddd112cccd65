/*
 * Each update reads the rectangle back from the image and moves its origin without wrapping it.
 */
#include "meta/fx/scrolling_image.h"

#include "engine/time/time.h"
#include "engine/ui/raw_image.h"

void ScrollingImage::Update() {
    engine::RawImage* raw = img.get();
    if (!raw) return;
    engine::Rect r = raw->uvRect();
    float dt = engine::Time::deltaTime();
    r.x += x * dt;
    r.y += y * dt;
    raw->SetUvRect(r);
}
