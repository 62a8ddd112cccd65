#include "ui/shell/ui_landing.h"

#include "core/events/event_manager.h"

void UILanding::Start() {
    EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
                                                      &UILanding::OnLoadingProgressUI);
    EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this,
                                                      &UILanding::OnCloseUI);
    EventManager::StartListening<LoadingFailedArgs>(LoadingEvents::EVENT_LOADING_FAILED_UI, this,
                                                    &UILanding::OnLoadingFailedUI);
    // TODO(landing page): version text, debug hint and logo once the page has its widgets.
}

void UILanding::OnDestroy() {
    EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
                                                     &UILanding::OnLoadingProgressUI);
    EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_CLOSE_UI, this,
                                                     &UILanding::OnCloseUI);
    EventManager::StopListening<LoadingFailedArgs>(LoadingEvents::EVENT_LOADING_FAILED_UI, this,
                                                   &UILanding::OnLoadingFailedUI);
}

void UILanding::OnLoadingProgressUI(LoadingProgressArgs* args) {
    if (!args) return;
    progression = args->currentProgress;
    // TODO(landing page): tween the bar and progressNum over 0.05 s once tweens exist.
    progressNum = args->currentProgress;
}

void UILanding::OnLoadingFailedUI(LoadingFailedArgs* args) {
    errorMessage = args ? "Loading failed (" + args->stage + "): " + args->message : "Loading failed.";
}

void UILanding::OnCloseUI(LoadingProgressArgs*) { engine::Object::Destroy(gameObject()); }

void BuildUILanding(engine::GameObject& root) { root.AddComponent<UILanding>(); }
