// The view asset service: preloaded icons, materials and fonts, looked up by name.
#pragma once

#include "core/singleton.h"

class GameAssetsManager : public Singleton<GameAssetsManager> {
public:
    /// Starts the preload of the view assets and returns at once.
    void Init();
    /// Drops the glyphs generated for the fallback fonts so they are made anew on demand.
    void ResetDynamicFont();
};
