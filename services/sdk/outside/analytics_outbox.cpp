/*
 * Turns each accepted event into a numbered, time-stamped JSON line, appends it to the file queue
 * and then hands the same record to the sinks. State sits in one shared OutboxState: the lazily
 * built queue, the added sinks, the size limit, the next sequence number and whether replay has
 * been done. Open runs ahead of the first Post, so a new event gets a number above those left in
 * the file. Sinks that should see the replay must be added before that first Open or Post.
 */
#include "services/sdk/outside/analytics_outbox.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/paths.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/outside/event_file_queue.h"
#include "services/sdk/outside/recording_sink.h"
#include "services/sdk/utils/analytics_format_utils.h"
#include "services/sdk/utils/json_text.h"

namespace {
// The sink pointers are not owned. `opened` means that replay has had its one chance, not that the
// queue file could be opened.
struct OutboxState {
    std::unique_ptr<EventFileQueue> queue;
    std::vector<AnalyticsSink*> sinks;
    size_t limit = AnalyticsOutbox::kDefaultQueueLimitBytes;
    int64_t nextSequence = 1;
    bool opened = false;
};
OutboxState& St() {
    static engine::ResetOnEngineReset<OutboxState> s;
    return *s;
}

// The recording sink comes first, so it already has the record if an added sink throws; sinks
// after the throwing one do not get it.
void Deliver(const SinkRecord& record) {
    RecordingSink::Instance().Deliver(record);
    // A copy: a sink may add or remove sinks while it is told.
    std::vector<AnalyticsSink*> sinks = St().sinks;
    for (AnalyticsSink* sink : sinks) sink->Deliver(record);
}

// Returns false only for text that is no JSON object. A missing or wrongly typed field falls back
// to an empty string, sequence 0 or payload "{}", so a partly filled line is still replayed.
// ordered_json keeps the payload's keys in their written order.
bool ReadRecord(const std::string& line, SinkRecord& out) {
    auto j = nlohmann::ordered_json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    auto seq = j.find("seq");
    out.sequence = seq != j.end() && seq->is_number_integer() ? seq->get<int64_t>() : 0;
    out.service = text("service");
    out.name = text("name");
    out.time = text("time");
    auto payload = j.find("payload");
    out.payload = payload != j.end() && payload->is_object() ? payload->dump() : "{}";
    return true;
}

// Path and limit are fixed when the queue is built, which is why a new limit needs a new queue
// object.
EventFileQueue& Queue() {
    OutboxState& s = St();
    if (!s.queue) s.queue = std::make_unique<EventFileQueue>(AnalyticsOutbox::QueuePath(), s.limit);
    return *s.queue;
}
}  // namespace

std::string AnalyticsOutbox::QueuePath() {
    return engine::Paths::persistentDataPath() + "/" + kQueueFolder + "/" + kQueueFile;
}

bool AnalyticsOutbox::QueueExists() { return engine::Files::Exists(QueuePath()); }

void AnalyticsOutbox::Open() {
    OutboxState& s = St();
    if (s.opened) return;
    // Set before any work, so a sink that posts during the replay does not start a second one. If
    // the queue cannot be opened, this run replays nothing, but a later Append tries the file
    // again.
    s.opened = true;
    EventFileQueue& queue = Queue();
    if (!queue.Open()) return;
    std::vector<std::string> lines = queue.ReadLines();
    if (!lines.empty()) engine::Log::Info("analytics: replaying {} queued events of an earlier run", lines.size());
    for (const std::string& line : lines) {
        SinkRecord record;
        if (!ReadRecord(line, record)) continue;
        record.replayed = true;
        // Continues the numbering of the file: after queued events 5 and 7 the next new event gets
        // 8.
        s.nextSequence = std::max(s.nextSequence, record.sequence + 1);
        // Caught per record, so one refusal does not stop the rest of the replay; in Post the
        // exception goes to the caller instead.
        try {
            Deliver(record);
        } catch (const std::exception& ex) {
            engine::Log::Error("analytics: a sink refused a replayed event: {}", ex.what());
        }
    }
}

void AnalyticsOutbox::Post(std::string_view service, std::string_view name, const std::string& payloadJson) {
    Open();
    // Parsed only as a check. The original text goes into the line and the record, so it must hold
    // no raw newline for the queue to take it.
    auto payload = nlohmann::json::parse(payloadJson, nullptr, /*allow_exceptions=*/false);
    if (payload.is_discarded() || !payload.is_object()) {
        engine::Log::Error("analytics: refused a {} event '{}' whose payload is no JSON object", service, name);
        return;
    }
    OutboxState& s = St();
    SinkRecord record;
    record.sequence = s.nextSequence++;
    record.service = std::string(service);
    record.name = std::string(name);
    record.time = AnalyticsFormatUtils::ToIsoFormat(std::chrono::system_clock::now());
    record.payload = payloadJson;
    std::string line = "{\"seq\":" + std::to_string(record.sequence) + ",\"time\":" + JsonString(record.time) +
                       ",\"service\":" + JsonString(record.service) + ",\"name\":" + JsonString(record.name) +
                       ",\"payload\":" + payloadJson + "}";
    // Queued before delivery, so a throwing sink cannot lose the event. The sinks are told even
    // when Append returns false.
    Queue().Append(line);
    Deliver(record);
}

void AnalyticsOutbox::DeleteQueue() {
    OutboxState& s = St();
    Queue().Delete();
    // Nothing of the earlier runs is left to replay; the next Post makes a new file.
    s.opened = true;
    s.nextSequence = 1;
    RecordingSink::Instance().Clear();
}

void AnalyticsOutbox::AddSink(AnalyticsSink* sink) {
    auto& sinks = St().sinks;
    if (sink && std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) sinks.push_back(sink);
}

void AnalyticsOutbox::RemoveSink(AnalyticsSink* sink) {
    auto& sinks = St().sinks;
    // An unknown pointer changes nothing. A Deliver already under way works on its own copy of the
    // list, so the sink must stay alive until that call returns.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void AnalyticsOutbox::SetQueueLimitBytes(size_t bytes) {
    OutboxState& s = St();
    s.limit = bytes;
    // The next use builds a queue with the new limit, and its first Append opens the file.
    // `opened` stays as it is, so nothing is replayed twice.
    s.queue.reset();
}
