// Writing a file so that a crash never leaves half of it: a temporary beside it, flushed, then renamed over.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Writes `content` to `path` atomically; false (and a logged error) on failure, the old file untouched.
bool WriteFileAtomic(const std::string& path, std::string_view content);
/// Reads a whole file; false when it cannot be opened.
bool ReadFile(const std::string& path, std::string& out);
/// Moves a damaged file aside as `<path>.broken-<n>` and returns the new name (empty on failure).
std::string MoveAside(const std::string& path);

}  // namespace engine
