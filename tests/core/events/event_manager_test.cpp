/*
 * Checks how events reach their handlers: their order, changes made while a delivery is running,
 * payload types, destroyed owners and the life of the bus component. Each test starts from a reset
 * engine with one bus, and Listener components append their tag to the shared g_journal, so the
 * order of the journal is the order of delivery. The static EventManager calls act on the current
 * bus, so a subscription made while there is none is lost.
 */
#include "core/events/event_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/ui_args.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/task/task.h"
#include "engine/time/frame_loop.h"
#include "tests/support/harness.h"
#include "tests/support/log_recorder.h"

namespace {

constexpr const char* kKey = "EVENT_TEST";

class TestArgs : public UIArgs {
public:
    int value = 0;
};
class DerivedArgs : public TestArgs {};
class OtherArgs : public BaseArgs {};

std::vector<std::string> g_journal;

struct Listener : engine::Component {
    std::string tag;
    // Optional hook that runs after the tag and the payload are recorded, so a handler that throws
    // from here still leaves its entry in the journal.
    std::function<void(Listener&, TestArgs*)> during;
    std::vector<TestArgs*> seen;
    void OnEvent(TestArgs* args) {
        g_journal.push_back(tag);
        // Holds the bare pointer. Fire's payload lives on its stack, so a stored pointer may be
        // compared later but not dereferenced once Fire has returned.
        seen.push_back(args);
        if (during) during(*this, args);
    }
    void OnOther(OtherArgs*) { g_journal.push_back(tag + ":other"); }
    void Subscribe() { EventManager::StartListening<TestArgs>(kKey, this, &Listener::OnEvent); }
    void Unsubscribe() { EventManager::StopListening<TestArgs>(kKey, this, &Listener::OnEvent); }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the new bus is created, because a bus left from before would make
        // this one the second, and a second bus destroys its own object.
        engine::ResetEngine();
        // The journal is a global and outlives the fixture, so entries of an earlier test would
        // otherwise show up in this one.
        g_journal.clear();
        bus = &engine::GameObject::Create("Bus").AddComponent<EventManager>();
    }
    void TearDown() override { engine::ResetEngine(); }

    Listener& Make(const std::string& tag) {
        auto& l = engine::GameObject::Create(tag).AddComponent<Listener>();
        l.tag = tag;
        return l;
    }
    static void Fire(int value = 0) {
        TestArgs args;
        args.value = value;
        // A local payload is enough because delivery is synchronous: the handlers have run by the
        // time TriggerEvent returns.
        EventManager::TriggerEvent(kKey, &args);
    }

    EventManager* bus = nullptr;
};

TEST_F(EventManagerTest, AbsentKeyAndEmptiedKeyDoNothing) {
    EXPECT_NO_THROW(Fire());
    EXPECT_FALSE(EventManager::HasKey(kKey));

    auto& a = Make("a");
    a.Subscribe();
    a.Unsubscribe();
    EXPECT_TRUE(EventManager::HasKey(kKey));  // the key stays, with no handler
    EXPECT_EQ(EventManager::ListenerCount(kKey), 0u);
    Fire();
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(EventManagerTest, TwiceSubscribedRunsTwiceAndOneRemovalLeavesOne) {
    auto& a = Make("a");
    a.Subscribe();
    // Subscriptions are not merged. The same owner and method get a second entry, and one
    // Unsubscribe takes away one of them.
    a.Subscribe();
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a", "a"}));
    a.Unsubscribe();
    g_journal.clear();
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, RemovingAHandlerThatIsNotSubscribedLeavesTheKey) {
    auto& a = Make("a");
    auto& b = Make("b");
    a.Subscribe();
    b.Unsubscribe();
    EventManager::StopListening<TestArgs>("EVENT_ABSENT", &a, &Listener::OnEvent);
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, SubscribingBeforeTheBusExistsIsLost) {
    // This destroys the bus made in SetUp, so the fixture's bus pointer must not be used in the
    // rest of this test.
    engine::ResetEngine();
    ASSERT_EQ(EventManager::Instance(), nullptr);
    auto& a = Make("a");
    a.Subscribe();
    engine::GameObject::Create("Bus").AddComponent<EventManager>();
    Fire();
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(EventManagerTest, HandlersRunInOrderAndOneAddedDuringDeliveryRunsFromTheNextTrigger) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& c = Make("c");
    a.during = [&c](Listener& self, TestArgs*) {
        c.Subscribe();
        self.during = {};
    };
    a.Subscribe();
    b.Subscribe();
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a", "b"}));
    g_journal.clear();
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(EventManagerTest, HandlerRemovedDuringDeliveryStillRunsInThatDelivery) {
    auto& a = Make("a");
    auto& b = Make("b");
    // Together with the test above, this fixes that a delivery walks the handlers as they stood
    // when the trigger began; additions and removals count from the next trigger. The second Fire
    // calls b.Unsubscribe again, which does nothing for a handler already removed.
    a.during = [&b](Listener&, TestArgs*) { b.Unsubscribe(); };
    a.Subscribe();
    b.Subscribe();
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a", "b"}));
    g_journal.clear();
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, ThrowingHandlerStopsLaterOnesAndReachesTheSender) {
    auto& a = Make("a");
    auto& b = Make("b");
    a.during = [](Listener&, TestArgs*) { throw std::runtime_error("handler failed"); };
    a.Subscribe();
    b.Subscribe();
    // TriggerEvent lets the exception through to its caller, which ends the delivery before "b"
    // gets its turn.
    EXPECT_THROW(Fire(), std::runtime_error);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, NestedTriggerIsDeliveredInsideTheOuterOne) {
    auto& a = Make("a");
    auto& inner = Make("inner");
    EventManager::StartListening<TestArgs>("EVENT_INNER", &inner, &Listener::OnEvent);
    a.during = [](Listener&, TestArgs*) { EventManager::TriggerEvent("EVENT_INNER", TestArgs{}); };
    auto& b = Make("b");
    a.Subscribe();
    b.Subscribe();
    Fire();
    // "inner" stands between "a" and "b" because the nested trigger finishes inside a's handler;
    // it is not queued behind the outer delivery.
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a", "inner", "b"}));
}

TEST_F(EventManagerTest, HandlerOfADestroyedOwnerIsSkippedAndDropped) {
    auto& a = Make("a");
    auto& b = Make("b");
    a.Subscribe();
    b.Subscribe();
    engine::Object::DestroyImmediate(a.gameObject());  // no unsubscription on the way out
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"b"}));
    // The count was 2 before the destroy. After the trigger the dead owner's entry is no longer
    // counted, though nobody unsubscribed it.
    EXPECT_EQ(EventManager::ListenerCount(kKey), 1u);
}

TEST_F(EventManagerTest, OwnerDestroyedByAnEarlierHandlerIsSkippedInTheSameDelivery) {
    auto& a = Make("a");
    auto& b = Make("b");
    engine::GameObject* bObject = &b.gameObject();
    // Destruction acts at once, unlike an unsubscription during delivery: "b" was subscribed when
    // the trigger began and still must not run, as its component no longer exists.
    a.during = [bObject](Listener&, TestArgs*) { engine::Object::DestroyImmediate(bObject); };
    a.Subscribe();
    b.Subscribe();
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, PayloadTypes) {
    auto& a = Make("a");
    a.Subscribe();

    // Another payload type under the same key fails and leaves the key as it was.
    EXPECT_THROW(EventManager::StartListening<OtherArgs>(kKey, &a, &Listener::OnOther), std::invalid_argument);
    EXPECT_EQ(EventManager::ListenerCount(kKey), 1u);

    DerivedArgs derived;
    derived.value = 7;
    // A payload derived from the subscribed type is accepted, and the handler receives the same
    // object, not a copy.
    EventManager::TriggerEvent(kKey, &derived);
    ASSERT_EQ(a.seen.size(), 1u);
    EXPECT_EQ(a.seen[0], &derived);

    // The type has to be spelled out because nullptr carries none to deduce. A null payload is
    // still delivered, so handlers must expect it.
    EventManager::TriggerEvent<TestArgs>(kKey, nullptr);
    ASSERT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(a.seen[1], nullptr);

    OtherArgs other;
    EXPECT_THROW(EventManager::TriggerEvent(kKey, &other), std::invalid_argument);
    // Still two entries: the mismatched payload was refused before the handler could see it.
    EXPECT_EQ(a.seen.size(), 2u);
}

TEST_F(EventManagerTest, StopAllListeningWarnsPerKeyAndPerHandlerAndEmptiesTheMap) {
    auto& a = Make("a");
    auto& b = Make("b");
    a.Subscribe();
    b.Subscribe();
    // Moves "a" behind "b" while the key still ends up with two handlers.
    a.Unsubscribe();
    a.Subscribe();
    EventManager::StartListening<TestArgs>("EVENT_EMPTIED", &a, &Listener::OnEvent);
    // Leaves a key with no handlers, which must add no warning below but must still disappear from
    // the map.
    EventManager::StopListening<TestArgs>("EVENT_EMPTIED", &a, &Listener::OnEvent);

    EXPECT_FALSE(EventManager::AreAllListenersCleared());
    testsupport::LogRecorder log;
    EventManager::StopAllListening();
    std::vector<std::string> warnings;
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
    // Three is one warning for kKey plus one for each of its two handlers. It is an ASSERT because
    // the lines below index into the vector.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find(kKey), std::string::npos);
    EXPECT_NE(warnings[1].find("Listener"), std::string::npos);
    EXPECT_NE(warnings[2].find("Listener"), std::string::npos);
    EXPECT_FALSE(EventManager::HasKey(kKey));
    EXPECT_FALSE(EventManager::HasKey("EVENT_EMPTIED"));
    EXPECT_TRUE(EventManager::AreAllListenersCleared());
    Fire();
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(EventManagerTest, SecondBusDestroysItsOwnObjectAndTheFirstKeepsItsHandlers) {
    auto& a = Make("a");
    a.Subscribe();
    auto& second = engine::GameObject::Create("Bus2").AddComponent<EventManager>();
    // A Ref tests false once its object is destroyed, whereas a plain pointer would be left
    // dangling for the check below.
    engine::Ref<engine::GameObject> secondObject = &second.gameObject();
    testsupport::RunFrames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(EventManager::Instance(), bus);
    Fire();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"a"}));
}

TEST_F(EventManagerTest, ANewBusAfterTheFirstIsDestroyedStartsEmpty) {
    auto& a = Make("a");
    a.Subscribe();
    engine::Object::DestroyImmediate(bus->gameObject());
    // Handlers go away with the bus that held them, so a's subscription is not carried over to the
    // next bus.
    EXPECT_EQ(EventManager::Instance(), nullptr);
    Fire();  // no bus: nothing
    auto& fresh = engine::GameObject::Create("Bus2").AddComponent<EventManager>();
    EXPECT_EQ(EventManager::Instance(), &fresh);
    Fire();
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(EventManagerTest, TaskStartedByAHandlerBelongsToItsOwner) {
    auto& a = Make("a");
    bool resumed = false;
    a.during = [&resumed](Listener&, TestArgs*) {
        // The flag is passed as a parameter, not captured. This inner lambda is a temporary that
        // is gone after the statement, while the coroutine lives on across co_await; its
        // parameters are kept in the coroutine's own frame, but captures would dangle.
        [](bool& flag) -> engine::Task<> {
            co_await engine::Delay(0.1f);
            flag = true;
        }(resumed)
                              .Forget();
    };
    a.Subscribe();
    Fire();
    engine::Object::Destroy(a.gameObject());
    // Frames go on running after the destroy to give a task that survived its owner the chance to
    // set the flag.
    testsupport::RunFrames(30);
    EXPECT_FALSE(resumed);
}

}  // namespace
