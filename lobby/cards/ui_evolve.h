// The evolve page: a unit card before and after one stage step, each with its stage badge. The card service
// opens it and then raises EVENT_EVOLVE_REFRESH_UI; a tap anywhere closes it.
//   co_await UIMain::Instance()->OpenUI(CardSystem::kEvolvePageName, UIPageType::Normal);
//   EventManager::TriggerEvent(EvolveEvents::EVENT_EVOLVE_REFRESH_UI, &args);
// Icons: a unit at a stage is its name, the stage separator and the stage ("footman_2"); a badge is
// kBadgePrefix and the stage ("star_2", the four-star strip lit up to it).
#pragma once

#include "engine/core/game_object.h"
#include "lobby/cards/evolve_events.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
}

class UIEvolve : public UIBase {
public:
    static constexpr const char* kBadgePrefix = "star_";

    UIEvolve() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Image> img_old_icon;
    engine::Ref<engine::Image> img_old_mrank;
    engine::Ref<engine::Image> img_new_icon;
    engine::Ref<engine::Image> img_new_mrank;

    /// The four pictures of `args`.
    void RefreshUI(EvolveArgs* args);

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the page's template into `root`.
void BuildUIEvolve(engine::GameObject& root);
