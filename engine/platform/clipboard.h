// The system clipboard while a window is up (SDL), an in-process one otherwise (headless runs, tests).
//   engine::Clipboard::SetText("ABC-123");
//   std::string t = engine::Clipboard::GetText();
#pragma once

#include <string>

namespace engine {

class Clipboard {
public:
    /// Puts `text` on the clipboard.
    static void SetText(const std::string& text);
    /// The clipboard's text, or empty.
    static std::string GetText();
    /// True when the system clipboard (not the in-process fallback) is in use.
    static bool usesSystemClipboard();
};

}  // namespace engine
