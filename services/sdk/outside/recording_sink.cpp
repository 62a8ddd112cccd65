/*
 * Keeps delivered records in one shared in-memory queue and answers lookups with copies, so a
 * returned list stays unchanged by later deliveries.
 */
#include "services/sdk/outside/recording_sink.h"

#include "engine/time/reset_on_engine_reset.h"

RecordingSink& RecordingSink::Instance() {
    static engine::ResetOnEngineReset<RecordingSink> sink;
    return *sink;
}

// Makes room before adding: with 2000 records held, the front one goes and the new one becomes the
// 2000th.
void RecordingSink::Deliver(const SinkRecord& record) {
    while (records_.size() >= kMaxRecords) records_.pop_front();
    records_.push_back(record);
}

std::vector<SinkRecord> RecordingSink::Of(const std::string& service) const {
    std::vector<SinkRecord> out;
    for (const auto& r : records_)
        if (r.service == service) out.push_back(r);
    return out;
}

std::vector<SinkRecord> RecordingSink::Named(const std::string& service, const std::string& name) const {
    std::vector<SinkRecord> out;
    for (const auto& r : records_)
        if (r.service == service && r.name == name) out.push_back(r);
    return out;
}
