// The four weathers' effect templates: rain and thunder falling over the room, snow drifting down, wind blowing
// across it; each a looping particle stream in the room's frame (the weather root sits at the map's origin).
//   RegisterWeatherEffects();    // before the asset service registers its generic effects
#pragma once

/// Registers the effects of Snowy, Rain, Thunder and Wind under their effect names.
void RegisterWeatherEffects();
