// Where the outside analytics services of this build deliver what they are handed: one record per event,
// with its service, name and payload (a JSON object's text). There is no network: a sink keeps, shows or
// forwards records as it likes. The recording sink (RecordingSink) always gets every record; further sinks
// are added with AnalyticsOutbox::AddSink.
#pragma once

#include <cstdint>
#include <string>

struct SinkRecord {
    /// Counts every record ever written to the queue file, so replayed and new records stay in one order.
    int64_t sequence = 0;
    /// The outside service: "ServiceAnalytics", "PellarAnalytics", "Attribution" or "Social".
    std::string service;
    /// The event's name as that service knows it ("progression", "game_start", ...).
    std::string name;
    /// When it was written, "yyyy-MM-ddTHH:mm:ss.fffZ".
    std::string time;
    /// The event's payload: a JSON object's text.
    std::string payload;
    /// True when it comes from the queue file of an earlier run.
    bool replayed = false;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// One record; a sink that throws makes the outside service's call fail (the provider records that).
    virtual void Deliver(const SinkRecord& record) = 0;
};
