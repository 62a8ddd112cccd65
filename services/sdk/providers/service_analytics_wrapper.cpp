/*
 * Decides for each event of the service whether it is sent, queued or dropped. The tracking
 * methods build a record and pass it to Handle, which goes by the shared state: disabled drops it,
 * initialized sends it, and with neither set it waits in the queue. Initialize with consent
 * switches to sending and empties the queue; Disable switches to dropping. Nothing here locks that
 * state, so calls must not overlap on different threads.
 */
#include "services/sdk/providers/service_analytics_wrapper.h"

#include "engine/platform/application.h"
#include "engine/time/reset_on_engine_reset.h"
#include "services/sdk/hub/brisk_quill.h"
#include "services/sdk/providers/service_analytics_events.h"
#include "services/sdk/utils/analytics_log.h"

namespace {
// Both flags false means events are being collected. Between calls the two are never both true:
// Initialize clears disabled before it sets initialized, and Disable clears initialized.
struct WrapperState {
    bool initialized = false;
    bool disabled = false;
    std::deque<std::unique_ptr<TrackedAnalyticsEvent>> queue;
};
// The state is created on first use, so events can be tracked before Initialize is called.
WrapperState& St() {
    static engine::ResetOnEngineReset<WrapperState> s;
    return *s;
}

// Only design events have the limit; for other kinds the cast gives null and the answer is false.
// A name of size 63 passes, one of 64 is refused.
bool NameTooLong(const TrackedAnalyticsEvent& event) {
    auto* design = dynamic_cast<const ServiceDesignEvent*>(&event);
    if (!design || design->eventName.size() < ServiceAnalyticsWrapper::CUSTOM_EVENT_MAX_CHAR_LENGTH) return false;
    AnalyticsLog::LogE(ServiceAnalyticsWrapper::TAG,
                       "design event name of 64 characters or more not sent: " + design->eventName);
    return true;
}

// Takes ownership of the event: it is either moved into the queue or destroyed on return.
void Handle(std::unique_ptr<TrackedAnalyticsEvent> event) {
    WrapperState& s = St();
    if (s.disabled) return;
    if (s.initialized) {
        // Names are checked on sending, not on queueing, so an overlong one may wait in the queue
        // until the replay drops it.
        if (NameTooLong(*event)) return;
        AnalyticsLog::Log(ServiceAnalyticsWrapper::TAG, "tracking " + event->EventName);
        event->Track();
        return;
    }
    AnalyticsLog::Log(ServiceAnalyticsWrapper::TAG, "queued " + event->EventName);
    s.queue.push_back(std::move(event));
}
}  // namespace

bool ServiceAnalyticsWrapper::Initialize(bool consent) {
    WrapperState& s = St();
    if (!consent) {
        Disable();
        return s.initialized;
    }
    // Lifts an earlier refusal. Left set, it would make Handle drop each new event although the
    // service runs.
    s.disabled = false;
    std::string cohort = BriskQuill::GetABTestCohort();
    std::string version = engine::Application::version();
    // Version "1.4.0" with cohort "B" gives "1.4.0_B"; without a cohort it stays "1.4.0".
    SetBuildVersion(cohort.empty() ? version : version + kCohortJoin + cohort);
    AnalyticsDict fields;
    if (!cohort.empty()) fields[BriskQuill::ABCohortKey] = cohort;
    fields[kSdkFieldKey] = BriskQuill::Version;
    // Build version and global fields are set before Start, and the replay comes after it, so
    // queued events also meet a configured, started service.
    AnalyticsServiceKit::SetGlobalCustomEventFields(fields);
    AnalyticsServiceKit::Start();
    AnalyticsLog::Log(TAG, std::to_string(s.queue.size()) + " events waiting in the queue");
    // Set before the replay, so an event raised while it runs is sent at once and does not
    // lengthen the queue being emptied.
    s.initialized = true;
    while (!s.queue.empty()) {
        // The event is moved out and its empty slot popped before tracking, so it stays alive here
        // even if the queue is cleared during the call.
        std::unique_ptr<TrackedAnalyticsEvent> event = std::move(s.queue.front());
        s.queue.pop_front();
        if (!NameTooLong(*event)) event->Track();
    }
    return true;
}

bool ServiceAnalyticsWrapper::isInitialized() { return St().initialized; }
bool ServiceAnalyticsWrapper::isDisabled() { return St().disabled; }
// A reference to the live queue, not a snapshot: later events, a replay or Disable change what the
// caller sees.
const std::deque<std::unique_ptr<TrackedAnalyticsEvent>>& ServiceAnalyticsWrapper::QueuedEvents() { return St().queue; }

void ServiceAnalyticsWrapper::TrackProgressEvent(ProgressionStatus status, const std::string& progress1,
                                                 const std::string& progress2, const std::string& progress3,
                                                 std::optional<int> score) {
    // Handle makes the same test, but testing here first saves building a record, with its GUID
    // and data, only to drop it.
    if (St().disabled) return;
    Handle(std::make_unique<ServiceProgressionEvent>(status, progress1, progress2, progress3, score));
}

void ServiceAnalyticsWrapper::TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue) {
    if (St().disabled) return;
    Handle(std::make_unique<ServiceDesignEvent>(eventName, eventValue));
}

void ServiceAnalyticsWrapper::TrackAdEvent(AdAction adAction, AdKind adType, const std::string& adSdkName,
                                           const std::string& adPlacement) {
    if (St().disabled) return;
    Handle(std::make_unique<ServiceAdEvent>(adAction, adType, adSdkName, adPlacement));
}

void ServiceAnalyticsWrapper::TrackResourceEvent(ResourceFlow flowType, const std::string& currency, int amount,
                                                 const std::string& itemType, const std::string& itemName) {
    if (St().disabled) return;
    Handle(std::make_unique<ServiceResourceEvent>(flowType, currency, amount, itemType, itemName));
}

void ServiceAnalyticsWrapper::TrackBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                                 const std::string& itemID, const std::string& cartType) {
    if (St().disabled) return;
    Handle(std::make_unique<ServiceBusinessEvent>(currency, amount, itemType, itemID, cartType));
}

void ServiceAnalyticsWrapper::DeclareCurrency(const std::string& currency) {
    // Goes straight into the kit's settings in each of the three states; it is neither queued nor
    // stopped by disabled.
    AnalyticsServiceKit::settings().currencies.push_back(currency);
}

void ServiceAnalyticsWrapper::DeclareItemType(const std::string& itemType) {
    AnalyticsServiceKit::settings().itemTypes.push_back(itemType);
}

void ServiceAnalyticsWrapper::Disable() {
    WrapperState& s = St();
    AnalyticsLog::Log(TAG, "disabled: no analytics-service events are kept or sent");
    s.disabled = true;
    // Once consent is withdrawn the service is no longer running, so the provider stops listening too.
    s.initialized = false;
    // Destroys the waiting events unsent, so agreeing later does not replay anything from before
    // the refusal.
    s.queue.clear();
    AnalyticsServiceKit::Stop();
}

void ServiceAnalyticsWrapper::SetBuildVersion(const std::string& version) {
    AnalyticsServiceKit::SetBuildVersion(version);
}
