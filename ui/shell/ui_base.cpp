#include "ui/shell/ui_base.h"

#include "engine/core/log.h"
#include "ui/shell/ui_main.h"

void UIBase::CloseUI() {
    // Cleared before it runs: a callback that opens this page again may give it a new one.
    std::function<void()> callback = std::move(callbackClose);
    callbackClose = nullptr;
    if (callback) callback();
    if (UIMain* ui = UIMain::Instance())
        ui->CloseUI(&transform());
    else
        engine::Log::Warning("page '{}' closed without a page manager", name());
}
