// Opening an address with the desktop's opener (xdg-open by default): the opener program is started
// directly with the address as its one argument, never through a shell, so nothing in the address is
// ever run. Addresses that are empty, start with '-' (an option to the opener), hold control characters
// or use a scheme outside the allowed list (http, https, mailto) are refused. mailto: addresses open the
// mail composer the same way.
//   engine::OpenURL("https://example.org/privacy");
//   engine::OpenURL("mailto:support@example.org?subject=Help%20123");
//   engine::UrlOpener::SetProgram("/path/to/recorder");   // tests
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Starts the opener with `url`; false (and a logged warning) when refused or the opener cannot start.
bool OpenURL(std::string_view url);

class UrlOpener {
public:
    /// The program run for OpenURL, looked up in PATH when it has no '/'.
    static void SetProgram(std::string program);
    static const std::string& program();
    /// The schemes OpenURL accepts (lower case, without ':').
    static void SetAllowedSchemes(std::vector<std::string> schemes);
    static const std::vector<std::string>& allowedSchemes();
    /// Why `url` would be refused, or empty when it is acceptable.
    static std::string Check(std::string_view url);
};

}  // namespace engine
