/*
 * Cancels any running vibration on the current vibrator at Awake.
 */
#include "core/haptics/vibrations_initialization.h"

#include "core/haptics/vibrations.h"

void VibrationsInitialization::Awake() { Vibrations::ClearAllVibration(); }
