/*
 * Keeps a list of keys with one handler each and runs the handlers whose key was pressed this
 * frame.
 */
#include "core/flow/developer_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/time/reset_on_engine_reset.h"

namespace {
using KeyHandlers = std::vector<std::pair<engine::Key, std::function<void()>>>;

KeyHandlers& Handlers() {
    static engine::ResetOnEngineReset<KeyHandlers> handlers;
    return *handlers;
}
}  // namespace

void DeveloperKeys::Register(engine::Key key, std::function<void()> onPressed) {
    KeyHandlers& handlers = Handlers();
    // Replacing the handler in its existing entry keeps the key's place in the running order.
    auto same = std::find_if(handlers.begin(), handlers.end(), [key](const auto& h) { return h.first == key; });
    if (same != handlers.end())
        same->second = std::move(onPressed);
    else
        handlers.emplace_back(key, std::move(onPressed));
}

void DeveloperKeys::RunPressed() {
    KeyHandlers handlers = Handlers();  // a handler may register keys while it runs
    // An empty function can be registered to silence a key; calling it unchecked would throw
    // std::bad_function_call.
    for (const auto& [key, onPressed] : handlers)
        if (onPressed && engine::Keyboard::WasPressedThisFrame(key)) onPressed();
}
