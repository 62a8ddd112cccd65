// The one way out of the game for analytics: the outside services of this build (the analytics service,
// the publisher's analytics client, the attribution and social kits) hand each event here. It is written as
// one JSON line to the queue file in the persistent data folder (analytics/events.jsonl) and delivered to
// the recording sink and any added sink. Nothing is sent over a network: the queue holds the events a
// network sender would send, up to its size limit (the oldest go first).
//   AnalyticsOutbox::Post("PellarAnalytics", "game_start", payloadJson);
//   AnalyticsOutbox::AddSink(&mySink);                       // the debug panel, a test
// At its first use in a run the outbox opens the queue and replays the events an earlier run left there to
// the sinks, in their order, marked as replayed; they stay queued. DeleteQueue (the player withdrew
// consent) removes the file and forgets what was recorded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "services/sdk/outside/analytics_sink.h"

class AnalyticsOutbox {
public:
    static constexpr size_t kDefaultQueueLimitBytes = size_t{1} << 20;
    static constexpr const char* kQueueFolder = "analytics";
    static constexpr const char* kQueueFile = "events.jsonl";

    /// Writes the event to the queue and delivers it to the sinks. `payloadJson` must be one JSON object;
    /// anything else is refused (logged, nothing delivered). A sink that throws reaches the caller once the
    /// event is queued.
    static void Post(std::string_view service, std::string_view name, const std::string& payloadJson);
    /// Opens the queue and replays what it holds, once per run (Post does it at its first use too).
    static void Open();
    /// Removes the queue file and empties the recording sink; the next Post starts a new file.
    static void DeleteQueue();
    /// The queue file's path (in the persistent data folder).
    static std::string QueuePath();
    /// Whether a queue file exists.
    static bool QueueExists();

    /// Adds a sink after the recording sink; nothing when it is already there. The caller keeps it alive
    /// until RemoveSink.
    static void AddSink(AnalyticsSink* sink);
    static void RemoveSink(AnalyticsSink* sink);
    /// The queue's size limit (tests make it small).
    static void SetQueueLimitBytes(size_t bytes);
};
