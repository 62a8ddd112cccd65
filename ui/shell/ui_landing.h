// The loading page of the start-up: keeps the reported progress and a failed stage's message, and removes
// itself when loading ends. Not built yet: its widgets (nothing is drawn).
#pragma once

#include <string>

#include "core/events/loading_events.h"
#include "core/base/singleton.h"
#include "engine/core/game_object.h"

class UILanding : public Singleton<UILanding> {
public:
    /// The page's name for UIMain::OpenUI.
    static constexpr const char* kPageName = "Landing";

    /// The last reported progress, 0 to 1.
    float progression = 0;
    /// The progress the bar shows.
    float progressNum = 0;
    /// What the player is told when a start-up stage failed; empty while loading goes well.
    std::string errorMessage;

    void OnLoadingProgressUI(LoadingProgressArgs* args);
    void OnLoadingFailedUI(LoadingFailedArgs* args);
    /// Loading is over: the page destroys its own object.
    void OnCloseUI(LoadingProgressArgs* args);

protected:
    void Start() override;
    void OnDestroy() override;
};

/// Builds the loading page's template into `root`.
void BuildUILanding(engine::GameObject& root);
