#include "ui/audio/audio_control.h"

void AudioControl::Init() {
    // TODO(audio): add the music, ambient and effect sources and read the sound and music preferences.
}
