// Fuzzes the analytics queue file and the SDK's JSON writer. Whatever a queue file holds, opening it cuts a
// torn last line, only whole JSON objects are read back and replayed, and a new event lands as one more
// whole line. Whatever bytes a text value holds, the writer's object reads back as JSON with the value
// intact (invalid UTF-8 as U+FFFD).
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/time/frame_loop.h"
#include "services/sdk/outside/analytics_outbox.h"
#include "services/sdk/outside/event_file_queue.h"
#include "services/sdk/outside/recording_sink.h"
#include "services/sdk/utils/analytics_format_utils.h"
#include "services/sdk/utils/json_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::string dir = [] {
        engine::Log::SetEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-analytics-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        engine::Paths::SetPersistentDataPath(pattern);
        return pattern;
    }();
    std::string bytes(reinterpret_cast<const char*>(data), size);

    // The writer.
    AnalyticsDict dict;
    dict[bytes] = bytes;
    auto parsed =
        nlohmann::json::parse(AnalyticsFormatUtils::ConvertDictionaryToJson(&dict, "", "", ""), nullptr, false);
    if (parsed.is_discarded() || parsed.size() != 1 || parsed.begin().value() != ValidUtf8(bytes)) abort();

    // The queue file.
    engine::ResetEngine();
    std::string path = AnalyticsOutbox::QueuePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    EventFileQueue queue(path, AnalyticsOutbox::kDefaultQueueLimitBytes);
    if (!queue.Open()) return 0;
    size_t whole = queue.ReadLines().size();
    for (const std::string& line : queue.ReadLines()) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) abort();
    }
    AnalyticsOutbox::Open();
    if (RecordingSink::Instance().records().size() != whole) abort();
    AnalyticsOutbox::Post("Fuzz", "event", "{\"k\":1}");
    std::vector<std::string> after = queue.ReadLines();
    if (after.size() != whole + 1) abort();
    if (nlohmann::json::parse(after.back())["name"] != "event") abort();
    return 0;
}
