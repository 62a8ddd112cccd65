// Checks on UTF-8 text that comes from outside (files, replies, the player): whether it is well formed,
// a copy with every bad byte replaced, and an escaped form that is safe to put on one log line.
//   if (!engine::IsValidUtf8(name)) name = engine::ReplaceInvalidUtf8(name);
//   engine::Log::Info("got '{}'", engine::EscapeControl(reply));   // Log::Write does this for every line
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool IsValidUtf8(std::string_view text);
/// `text` with each byte that does not start or belong to a well-formed sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);
/// `text` with control characters (C0, DEL, C1) and bytes of malformed UTF-8 written as escapes
/// (`\n`, `\r`, `\t`, `\xNN`, `\u0085`), so it can never start a new line or drive a terminal.
std::string EscapeControl(std::string_view text);

}  // namespace engine
