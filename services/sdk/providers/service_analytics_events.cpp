/*
 * Builds the five kinds of event record and makes the matching kit call for each. A constructor
 * fills typed members, which PerformTrackEvent passes to the kit, and EventData, which the base
 * class's Track() gives to the event recorder. Building a record sends nothing; the kit is called
 * when Track() runs PerformTrackEvent. A new value has to be added to both places if the kit and
 * the recorder are both to see it.
 */
#include "services/sdk/providers/service_analytics_events.h"

ServiceProgressionEvent::ServiceProgressionEvent(ProgressionStatus status_, std::string progression_,
                                                 std::string progression2_, std::string progression3_,
                                                 std::optional<int> score_, std::optional<AnalyticsDict> customFields_)
    : ServiceAnalyticsEvent(ProgressionStatusName(status_)),
      status(status_),
      progression(std::move(progression_)),
      progression2(std::move(progression2_)),
      progression3(std::move(progression3_)),
      score(score_),
      customFields(std::move(customFields_)) {
    // Reads the members, because the string parameters have been moved from by now. The first part
    // is recorded even when empty, the other two only when filled: "7", "", "" gives the single
    // entry progression = "7".
    EventData["progression"] = progression;
    if (!progression2.empty()) EventData["progression2"] = progression2;
    if (!progression3.empty()) EventData["progression3"] = progression3;
    // Tests whether a score is present, not its value, so a score of 0 is recorded.
    if (score) EventData["score"] = *score;
}

void ServiceProgressionEvent::PerformTrackEvent() {
    // The kit gets a pointer to the custom fields, or null when there are none. It points into
    // this record, so it is valid only while the record lives.
    AnalyticsServiceKit::AddProgressionEvent(status, progression, progression2, progression3, score,
                                             customFields ? &*customFields : nullptr);
}

// The base is initialised first and must get a copy of eventName_: moving it there would leave no
// reliable name for the eventName member.
ServiceDesignEvent::ServiceDesignEvent(std::string eventName_, std::optional<float> eventValue_,
                                       std::optional<AnalyticsDict> customFields_)
    : ServiceAnalyticsEvent(eventName_),
      eventName(std::move(eventName_)),
      eventValue(eventValue_),
      customFields(std::move(customFields_)) {
    if (eventValue) EventData["value"] = *eventValue;
}

void ServiceDesignEvent::PerformTrackEvent() {
    AnalyticsServiceKit::AddDesignEvent(eventName, eventValue, customFields ? &*customFields : nullptr);
}

// The action becomes part of the event name, and only the kind, network and placement go into
// EventData.
ServiceAdEvent::ServiceAdEvent(AdAction adAction_, AdKind adType_, std::string adSdkName_, std::string adPlacement_)
    : ServiceAnalyticsEvent(std::string("ad_") + AdActionName(adAction_)),
      adAction(adAction_),
      adType(adType_),
      adSdkName(std::move(adSdkName_)),
      adPlacement(std::move(adPlacement_)) {
    EventData["ad_type"] = AdKindName(adType);
    EventData["ad_sdk_name"] = adSdkName;
    EventData["ad_placement"] = adPlacement;
}

void ServiceAdEvent::PerformTrackEvent() { AnalyticsServiceKit::AddAdEvent(adAction, adType, adSdkName, adPlacement); }

// The direction shows in the event name, not in EventData; the amount is kept as given, without a
// change of sign.
ServiceResourceEvent::ServiceResourceEvent(ResourceFlow flowType_, std::string currency_, int amount_,
                                           std::string itemType_, std::string itemName_)
    : ServiceAnalyticsEvent(std::string("resource_") + ResourceFlowName(flowType_)),
      flowType(flowType_),
      currency(std::move(currency_)),
      amount(amount_),
      itemType(std::move(itemType_)),
      itemName(std::move(itemName_)) {
    EventData["currency"] = currency;
    EventData["amount"] = amount;
    EventData["item_type"] = itemType;
    EventData["item_name"] = itemName;
}

void ServiceResourceEvent::PerformTrackEvent() {
    AnalyticsServiceKit::AddResourceEvent(flowType, currency, amount, itemType, itemName);
}

ServiceBusinessEvent::ServiceBusinessEvent(std::string currency_, int amount_, std::string itemType_,
                                           std::string itemId_, std::string cartType_)
    : ServiceAnalyticsEvent("business"),
      currency(std::move(currency_)),
      amount(amount_),
      itemType(std::move(itemType_)),
      itemId(std::move(itemId_)),
      cartType(std::move(cartType_)) {
    // All five values are recorded without a test, so an empty cart type gives an empty entry, not
    // a missing one.
    EventData["currency"] = currency;
    EventData["amount"] = amount;
    EventData["item_type"] = itemType;
    EventData["item_id"] = itemId;
    EventData["cart_type"] = cartType;
}

void ServiceBusinessEvent::PerformTrackEvent() {
    AnalyticsServiceKit::AddBusinessEvent(currency, amount, itemType, itemId, cartType);
}
