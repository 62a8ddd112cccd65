// The in-app rating: there is no store review service on this platform, so preparing and launching the
// review finish at once; the store page itself can be opened in the browser.
//   RateManager::Instance()->DirectlyOpen();
#pragma once

#include "core/base/singleton.h"

class RateManager : public Singleton<RateManager> {
public:
    /// The store page is this address followed by the application's identifier.
    static constexpr const char* kStorePagePrefix = "https://store.battle-game.example/app/";

    RateManager() { wantsFrameCalls_ = false; }

    /// Prepares the review (finishes at once: no review service here).
    void Init();
    /// Launches the review (finishes at once) and writes a line to the log.
    void OnLaunchGoogleInAppReview();
    /// Opens the application's store page.
    void DirectlyOpen();
};
