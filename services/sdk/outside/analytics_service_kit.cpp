/*
 * Builds one dictionary per event, adds the fields common to all events and posts the result to
 * the outbox as JSON text. The Add methods fill in their own keys and end in Send, the one place
 * that checks whether the service is started. Build version, global fields and settings live in
 * shared state that Start and Stop leave alone, so they can be set before Start and survive a
 * restart. Enum values are written as words, through the name functions.
 */
#include "services/sdk/outside/analytics_service_kit.h"

#include <stdexcept>

#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/outside/analytics_outbox.h"
#include "services/sdk/utils/analytics_format_utils.h"

namespace {
struct KitState {
    AnalyticsServiceKit::Settings settings;
    std::string buildVersion;
    AnalyticsDict globalFields;
    bool started = false;
};
KitState& St() {
    static engine::ResetOnEngineReset<KitState> s;
    return *s;
}

// Takes the payload by value because it adds to it. "build" is written even when the version is
// empty, while "global" and "custom" appear only when they have fields. Both are nested objects,
// so their keys cannot collide with the event's own. The exception is thrown before anything
// reaches the outbox.
void Send(const char* name, AnalyticsDict payload, const AnalyticsDict* customFields) {
    KitState& s = St();
    if (!s.started) throw std::logic_error(std::string("the analytics service is not started: ") + name + " refused");
    payload["build"] = s.buildVersion;
    if (!s.globalFields.empty()) payload["global"] = AnalyticsValue(s.globalFields);
    if (customFields && !customFields->empty()) payload["custom"] = AnalyticsValue(*customFields);
    // The three empty texts are the places where the publisher's client passes its data, custom
    // variables and context; this service has none of them.
    AnalyticsOutbox::Post(AnalyticsServiceKit::kServiceName, name,
                          AnalyticsFormatUtils::ConvertDictionaryToJson(&payload, "", "", ""));
}
}  // namespace

// The returned words become part of the recorded event, so changing one changes the data. There is
// no default case, which lets a compiler warn about an enumerator left out; a value outside the
// enum ends as "Undefined". The three functions below follow the same pattern.
const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
        case ProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::Undefined:
            break;
    }
    return "Undefined";
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo:
            return "RewardedVideo";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Undefined:
            break;
    }
    return "Undefined";
}

const char* ResourceFlowName(ResourceFlow flow) {
    switch (flow) {
        case ResourceFlow::Source:
            return "Source";
        case ResourceFlow::Sink:
            return "Sink";
        case ResourceFlow::Undefined:
            break;
    }
    return "Undefined";
}

AnalyticsServiceKit::Settings& AnalyticsServiceKit::settings() { return St().settings; }
void AnalyticsServiceKit::SetBuildVersion(const std::string& version) { St().buildVersion = version; }
const std::string& AnalyticsServiceKit::buildVersion() { return St().buildVersion; }
// Replaces the whole set rather than merging into it; an empty dictionary removes the global
// fields from later events.
void AnalyticsServiceKit::SetGlobalCustomEventFields(const AnalyticsDict& fields) { St().globalFields = fields; }

void AnalyticsServiceKit::Start() {
    // Opened first, so events of an earlier run reach the sinks before new ones of this service. A
    // second Start replays nothing.
    AnalyticsOutbox::Open();
    St().started = true;
}

void AnalyticsServiceKit::Stop() { St().started = false; }
bool AnalyticsServiceKit::isStarted() { return St().started; }

// Empty second and third levels are left out, and so is an unset score, but a score of 0 is
// written. Start with level "7" and nothing else gives status "Start" and progression01 "7", plus
// what Send adds.
void AnalyticsServiceKit::AddProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                              const std::string& progression02, const std::string& progression03,
                                              std::optional<int> score, const AnalyticsDict* customFields) {
    AnalyticsDict p;
    p["status"] = ProgressionStatusName(status);
    p["progression01"] = progression01;
    if (!progression02.empty()) p["progression02"] = progression02;
    if (!progression03.empty()) p["progression03"] = progression03;
    if (score) p["score"] = *score;
    Send("progression", std::move(p), customFields);
}

void AnalyticsServiceKit::AddDesignEvent(const std::string& eventName, std::optional<float> value,
                                         const AnalyticsDict* customFields) {
    AnalyticsDict p;
    p["event_id"] = eventName;
    // Tests for presence, not for zero: a value of 0 is written.
    if (value) p["value"] = *value;
    Send("design", std::move(p), customFields);
}

void AnalyticsServiceKit::AddAdEvent(AdAction action, AdKind kind, const std::string& adSdkName,
                                     const std::string& adPlacement) {
    AnalyticsDict p;
    p["action"] = AdActionName(action);
    p["ad_type"] = AdKindName(kind);
    p["ad_sdk_name"] = adSdkName;
    p["ad_placement"] = adPlacement;
    // No custom fields for this kind of event, but Send still adds the build version and any
    // global fields.
    Send("ad", std::move(p), nullptr);
}

void AnalyticsServiceKit::AddResourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                           const std::string& itemType, const std::string& itemName) {
    AnalyticsDict p;
    // The direction is carried by this word alone; the amount is passed on with whatever sign the
    // caller gave it.
    p["flow"] = ResourceFlowName(flow);
    p["currency"] = currency;
    p["amount"] = amount;
    p["item_type"] = itemType;
    // The item's name is recorded under the key "item_id", the same key business events use.
    p["item_id"] = itemName;
    Send("resource", std::move(p), nullptr);
}

void AnalyticsServiceKit::AddBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                           const std::string& itemId, const std::string& cartType) {
    AnalyticsDict p;
    p["currency"] = currency;
    // Written as given, with no conversion between currency units.
    p["amount"] = amount;
    p["item_type"] = itemType;
    p["item_id"] = itemId;
    p["cart_type"] = cartType;
    Send("business", std::move(p), nullptr);
}
