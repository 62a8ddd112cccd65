// A file of JSON lines, one event each, appended in order, that survives the game being killed at any
// moment: a line is appended with one write and ends with a newline, so a write that was cut leaves a last
// line without its newline, which the next open cuts away; every line read back is checked to be a JSON
// object, and one that is not is skipped. The file never grows past its limit: the append that would
// pass it first drops the oldest lines (down to three quarters of the limit), rewriting the file atomically.
//   EventFileQueue queue(path, 1 << 20);
//   queue.Open();                          // creates the folder; cuts a torn last line
//   queue.Append(R"({"name":"game_start"})");
//   for (const std::string& line : queue.ReadLines()) ...
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class EventFileQueue {
public:
    EventFileQueue(std::string path, size_t maxBytes);

    /// Makes the folder and cuts a torn last line; false (logged) when the folder or file cannot be used.
    bool Open();
    /// Appends `line` (a JSON object, no newline in it) and its newline; false (logged) when it is refused or
    /// cannot be written. A line longer than the limit is refused.
    bool Append(const std::string& line);
    /// The complete lines that are JSON objects, oldest first.
    std::vector<std::string> ReadLines() const;
    /// Removes the file; true when nothing is left at the path.
    bool Delete();
    /// The file's size as last seen.
    size_t sizeBytes() const { return size_; }
    const std::string& path() const { return path_; }
    size_t maxBytes() const { return maxBytes_; }

private:
    bool Compact(size_t room);
    std::string path_;
    size_t maxBytes_;
    size_t size_ = 0;
    bool open_ = false;
};
