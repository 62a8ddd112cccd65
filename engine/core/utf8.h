// Checks on UTF-8 text that comes from outside (files, replies, the player): whether it is well formed,
// a copy with every bad byte replaced, an escaped form that is safe to put on one log line, and the length
// a UTF-16 system would count.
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
/// The length of `text` in UTF-16 code units: characters beyond U+FFFF count 2, every other character 1,
/// and each byte that belongs to no well-formed sequence 1 (as its replacement character would).
size_t Utf16Length(std::string_view text);

}  // namespace engine
