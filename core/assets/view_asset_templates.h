// Code-built templates of the preloaded view assets: one effect per row of the effect table and the 23 room
// map pieces. Each is a plain visual (a sprite, and particles for effects) drawn with the sprite of its own
// name, so it shows the placeholder until art with that name exists. A template already registered under a
// name (one built by its feature) is left as it is.
//   RegisterMapObjectTemplates();
//   RegisterEffectTemplates(GameData::AllVFX());
#pragma once

#include "core/data/data_table.h"
#include "core/data/vfx_data.h"

/// Sorting orders of the room's layers.
struct MapSorting {
    static constexpr int VOID = -30;
    static constexpr int TILE = -20;
    static constexpr int WALL = -10;
    static constexpr int DOOR = -5;
    static constexpr int NPC = 5;
    static constexpr int EFFECT = 50;
};

/// Registers the room-map pieces that have no template yet.
void RegisterMapObjectTemplates();
/// Registers a template for every effect of `effects` that has none yet: world effects get a sprite and a
/// particle burst (a steady stream when the effect loops), UI effects a UI image.
void RegisterEffectTemplates(const DataTable<VFXData>& effects);
