#include "meta/rate/rate_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/open_url.h"

void RateManager::Init() {
    // No store review service on this platform: preparing it finishes at once without doing anything.
}

void RateManager::OnLaunchGoogleInAppReview() { engine::Log::Info("in-app review asked for (no review service here)"); }

void RateManager::DirectlyOpen() { engine::OpenURL(std::string(kStorePagePrefix) + engine::Application::identifier()); }
