// The sink that keeps every record the outside analytics services were handed in this run (new ones and
// those replayed from the queue file at the start), for tests and the debug panel.
//   for (const SinkRecord& r : RecordingSink::Instance().Named("PellarAnalytics", "game_start")) ...
// It keeps the newest kMaxRecords records. Withdrawing consent empties it.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "services/sdk/outside/analytics_sink.h"

class RecordingSink : public AnalyticsSink {
public:
    static constexpr size_t kMaxRecords = 2000;

    /// The one recording sink (emptied by an engine reset).
    static RecordingSink& Instance();

    void Deliver(const SinkRecord& record) override;
    const std::deque<SinkRecord>& records() const { return records_; }
    /// The records of one service, oldest first.
    std::vector<SinkRecord> Of(const std::string& service) const;
    /// The records of one service with one name, oldest first.
    std::vector<SinkRecord> Named(const std::string& service, const std::string& name) const;
    void Clear() { records_.clear(); }

private:
    std::deque<SinkRecord> records_;
};
