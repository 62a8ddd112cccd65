// The header's profile hub as the feature that owns the player's profile fills it, installed from that
// feature's folder at start-up: the hub's name among the header's hubs, the builder of its avatar-and-name
// widget and what its button opens. The header builds the hub's button itself; with nothing installed the
// button shows no widget and opens nothing (a warning in the log).
//   HeaderProfileHub::Install({ProfileSystem::kPageName, &BuildWidget, [] { OpenProfile(); }});
#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
}
class HeaderProfileView;

struct HeaderProfileHub {
    /// The hub's name in the header's hub lists (HeaderControl::OnShowHideHub).
    std::string hubName;
    /// Builds the widget into the hub's object and gives it.
    std::function<HeaderProfileView&(engine::GameObject& hub)> build;
    /// What a tap on the hub does.
    std::function<void()> open;

    /// Makes `hub` the header's profile hub (replacing an earlier one); the header built next uses it.
    static void Install(HeaderProfileHub hub);
    /// The installed hub, or null.
    static const HeaderProfileHub* Installed();
};
