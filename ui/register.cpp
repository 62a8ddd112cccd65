#include "ui/register.h"

#include "engine/core/scene.h"
#include "ui/audio/audio_control.h"
#include "ui/input/input_control.h"
#include "ui/shell/ui_landing.h"
#include "ui/shell/ui_main.h"

namespace ui {

void RegisterTemplates() {
    engine::Templates::Register(AudioControl::kTemplateAddress,
                                [](engine::GameObject& root) { root.AddComponent<AudioControl>(); });
    engine::Templates::Register(InputControl::kTemplateAddress,
                                [](engine::GameObject& root) { root.AddComponent<InputControl>(); });
    engine::Templates::Register(UIMain::PageAddress(UILanding::kPageName), BuildUILanding, /*ui=*/true);
}

}  // namespace ui
