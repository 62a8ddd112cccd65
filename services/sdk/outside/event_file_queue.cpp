/*
 * Keeps an append-only file of JSON lines within a byte limit, tracking its size in memory so that
 * an append need not measure the file. Open sets that size and repairs the end of the file, and
 * Append calls it whenever the queue is not open. When a line would not fit, Compact rewrites the
 * file without its oldest lines before the append goes ahead. A failed write or a Delete marks the
 * queue as not open, so the next append starts from the file's real state.
 */
#include "services/sdk/outside/event_file_queue.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/files.h"

namespace {
// The first character is tested before the costlier parse, so a line with leading spaces is
// refused too.
bool IsJsonObject(const std::string& line) {
    if (line.empty() || line.front() != '{') return false;
    auto j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    return !j.is_discarded() && j.is_object();
}
}  // namespace

// Touches no file; the disk work starts with Open or the first Append.
EventFileQueue::EventFileQueue(std::string path, size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

bool EventFileQueue::Open() {
    size_t slash = path_.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash);
    std::string error;
    if (!folder.empty() && !engine::Files::CreateDirectories(folder, error)) {
        engine::Log::Error("analytics queue: the folder {} cannot be made: {}", folder, error);
        return false;
    }
    engine::RemoveStaleTemporaries(path_);
    std::string text;
    engine::ReadResult read = engine::ReadFileChecked(path_, text);
    // A missing file is a normal start: it is not created here but by the first append.
    if (read.missing()) {
        size_ = 0;
        open_ = true;
        return true;
    }
    if (!read.ok()) {
        engine::Log::Error("analytics queue: {} cannot be read: {}", path_, read.error);
        return false;
    }
    size_t end = text.rfind('\n');
    // Keeps everything up to and including the last newline. For {"a":1}, a newline and then {"b"
    // the newline is at 7, so 8 bytes stay and 4 are cut. Without the cut the next event would be
    // glued to the torn piece and both would be lost. A file with no newline at all is cut to
    // nothing.
    size_t keep = end == std::string::npos ? 0 : end + 1;
    if (keep != text.size()) {
        engine::Log::Warning("analytics queue: cut a torn last line of {} bytes", text.size() - keep);
        if (::truncate(path_.c_str(), static_cast<off_t>(keep)) != 0) {
            engine::Log::Error("analytics queue: {} cannot be cut: {}", path_, std::strerror(errno));
            return false;
        }
    }
    size_ = keep;
    open_ = true;
    return true;
}

bool EventFileQueue::Append(const std::string& line) {
    if (!open_ && !Open()) return false;
    if (line.find('\n') != std::string::npos || !IsJsonObject(line)) {
        engine::Log::Error("analytics queue: refused a line that is no single JSON object");
        return false;
    }
    // The newline counts as well: with a limit of 100 bytes, a line of 99 fits and one of 100 is
    // refused.
    size_t need = line.size() + 1;
    if (need > maxBytes_) {
        engine::Log::Error("analytics queue: refused an event of {} bytes (limit {})", need, maxBytes_);
        return false;
    }
    if (size_ + need > maxBytes_ && !Compact(need)) return false;
    std::string out = line;
    out += '\n';
    std::string error;
    if (!engine::AppendToFile(path_, out, error)) {
        engine::Log::Error("analytics queue: writing {} failed: {}", path_, error);
        // Whatever part did reach the file is a torn line: the next open cuts it.
        open_ = false;
        return false;
    }
    size_ += out.size();
    return true;
}

bool EventFileQueue::Compact(size_t room) {
    std::vector<std::string> lines = ReadLines();
    // Aiming below the limit leaves space for further appends, so a full queue is not rewritten
    // for every event.
    size_t target = maxBytes_ / 4 * 3;
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 1;
    // With a limit of 1000 the target is 750. Ten lines of 100 bytes and room for 100 more drop
    // four lines: 600 + 100 fits, while 700 + 100 does not. A new line larger than the target
    // empties the queue, and the loop stops when no lines are left.
    size_t first = 0;
    while (first < lines.size() && total + room > target) total -= lines[first++].size() + 1;
    std::string text;
    text.reserve(total);
    for (size_t i = first; i < lines.size(); ++i) {
        text += lines[i];
        text += '\n';
    }
    std::string error;
    if (!engine::WriteFileAtomic(path_, text, &error)) {
        engine::Log::Error("analytics queue: dropping old events from {} failed: {}", path_, error);
        // The in-memory size is left unchanged, and Append gives up instead of passing the limit.
        return false;
    }
    engine::Log::Info("analytics queue: dropped the {} oldest events to stay under {} bytes", first, maxBytes_);
    size_ = text.size();
    return true;
}

std::vector<std::string> EventFileQueue::ReadLines() const {
    std::vector<std::string> lines;
    std::string text;
    engine::ReadResult read = engine::ReadFileChecked(path_, text);
    if (!read.ok()) {
        if (!read.missing()) engine::Log::Error("analytics queue: {} cannot be read: {}", path_, read.error);
        return lines;
    }
    size_t start = 0, skipped = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) break;  // a torn last line is no event
        std::string line = text.substr(start, nl - start);
        start = nl + 1;
        // A damaged line costs only itself; reading goes on after its newline. Empty lines are
        // passed over without being counted.
        if (IsJsonObject(line))
            lines.push_back(std::move(line));
        else if (!line.empty())
            ++skipped;
    }
    if (skipped) engine::Log::Warning("analytics queue: skipped {} damaged lines of {}", skipped, path_);
    return lines;
}

bool EventFileQueue::Delete() {
    // Makes the next Append run Open again, which recreates the folder if needed.
    open_ = false;
    size_ = 0;
    std::string error;
    if (!engine::Files::RemoveAll(path_, error)) {
        engine::Log::Error("analytics queue: {} cannot be removed: {}", path_, error);
        return false;
    }
    return true;
}
