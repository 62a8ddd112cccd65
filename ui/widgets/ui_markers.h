// Small pieces the page templates carry that hold no behaviour of their own.
#pragma once

#include <string>

#include "core/base/singleton.h"
#include "engine/core/transform.h"

/// Two UI points kept for flights; nothing reads them.
class UITarget : public Singleton<UITarget> {
public:
    UITarget() { wantsFrameCalls_ = false; }
    engine::Ref<engine::Transform> targetSilver;
    engine::Ref<engine::Transform> targetCurrentPageFlyer;
};

/// The world-space UI's root; Init does nothing.
class UIWorld : public Singleton<UIWorld> {
public:
    UIWorld() { wantsFrameCalls_ = false; }
    void Init() {}
};

/// A theme's name and the name shown for it; no behaviour.
struct ThemeAsset {
    std::string themeName;
    std::string displayName;
};

/// A marker for sprites whose pivot was set by hand; no behaviour.
class SpritePivotUtility : public engine::Component {
public:
    SpritePivotUtility() { wantsFrameCalls_ = false; }
};
