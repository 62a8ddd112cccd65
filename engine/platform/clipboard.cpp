/*
 * Chooses on each call between SDL's clipboard and a string held in the process, depending on
 * whether SDL video is initialised.
 */
#include "engine/platform/clipboard.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/time/reset_on_engine_reset.h"

namespace engine {

namespace {
struct ClipState {
    std::string text;
};
ClipState& St() {
    static ResetOnEngineReset<ClipState> s;
    return *s;
}
}  // namespace

bool Clipboard::usesSystemClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Clipboard::SetText(const std::string& text) {
    if (usesSystemClipboard()) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return;
        Log::Warning("system clipboard refused the text: {}", SDL_GetError());
    }
    St().text = text;
}

std::string Clipboard::GetText() {
    if (usesSystemClipboard()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        // SDL hands over an allocated copy, so it is freed once out holds the text; SDL_free
        // accepts null.
        SDL_free(t);
        return out;
    }
    return St().text;
}

}  // namespace engine
