// Life cycle of components: the order of the hooks, activation through the hierarchy, build scopes,
// and destruction (deferred, immediate, from inside other hooks).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/time/frame_loop.h"
#include "engine/time/time.h"
#include "tests/support/harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every probe in the process appends "id:Hook" strings here, so the vector holds the order of
// calls across all objects. The tests clear it between steps, which makes each expectation cover
// just the calls since the last clear.
std::vector<std::string> g_calls;

// The id is read at the moment a hook runs. Outside a build scope AddComponent runs Awake itself,
// so a Probe given its id afterwards has already logged "?:Awake"; use Named where those first two
// calls matter.
struct Probe : engine::Component {
    std::string id = "?";
    void Awake() override { g_calls.push_back(id + ":Awake"); }
    void OnEnable() override { g_calls.push_back(id + ":OnEnable"); }
    void Start() override { g_calls.push_back(id + ":Start"); }
    void Update() override { g_calls.push_back(id + ":Update"); }
    void LateUpdate() override { g_calls.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ":OnDestroy"); }
};

// Probe whose id is set before Awake through a constructor argument.
struct Named : Probe {
    explicit Named(std::string name) { id = std::move(name); }
};

class LifeCycleTest : public testsupport::EngineTest {
protected:
    // The log outlives a single test, so it is emptied here. The base goes first: a hook that ran
    // during its set-up would otherwise stay in the log and break the first ElementsAre.
    void SetUp() override {
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifeCycleTest, RunTimeAddAwakesAtOnceAndStartsBeforeFirstUpdate) {
    auto& go = engine::GameObject::Create("a");
    go.AddComponent<Named>("a");
    // No frame has run yet, so both calls came from inside AddComponent. Start is missing because
    // it belongs to the next frame.
    EXPECT_THAT(g_calls, ElementsAre("a:Awake", "a:OnEnable"));
    g_calls.clear();
    testsupport::RunFrames(2);
    // Two frames give one Start: the first adds Start, Update and LateUpdate, the second just
    // Update and LateUpdate.
    EXPECT_THAT(g_calls, ElementsAre("a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"));
}

// The loop leaves a component out of the phases whose engine versions its class keeps; every phase it
// overrides, itself or through a parent class, still comes every frame and in order.
TEST_F(LifeCycleTest, OnlyTheFrameCallsAClassOverridesComeAndTheyComeEveryFrame) {
    struct LateOnly : engine::Component {
        void LateUpdate() override { g_calls.push_back("late:LateUpdate"); }
    };
    struct FixedOnly : engine::Component {
        void FixedUpdate() override { g_calls.push_back("fixed:FixedUpdate"); }
    };
    auto& go = engine::GameObject::Create("a");
    // The three are added out of phase order on purpose. In the expected list the phases come
    // first (fixed, update, late), and within the late phase LateOnly precedes Named because it
    // was added earlier.
    go.AddComponent<LateOnly>();
    go.AddComponent<Named>("inherits");
    go.AddComponent<FixedOnly>();
    g_calls.clear();
    // The starting frame is kept out of the comparison; the loop below clears the log before each
    // frame it checks.
    testsupport::RunFrames(1);  // Start
    for (int frame = 0; frame < 3; ++frame) {
        g_calls.clear();
        // Stepping by exactly one fixed interval makes one FixedUpdate fall due per frame. A
        // shorter step would leave some frames without "fixed:FixedUpdate", a longer one would put
        // two into others.
        engine::Step(engine::Time::fixedDeltaTime());
        // Named overrides no hook itself, so "inherits:Update" and "inherits:LateUpdate" show that
        // overrides in a parent class count too.
        EXPECT_THAT(g_calls, ElementsAre("fixed:FixedUpdate", "inherits:Update", "late:LateUpdate",
                                         "inherits:LateUpdate"))
            << "frame " << frame;
    }
}

TEST_F(LifeCycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : engine::Component {
        bool done = false;
        void Update() override {
            // Without this flag each frame would add one more "late" and the second expectation
            // would hold several sets of calls.
            if (done) return;
            done = true;
            gameObject().AddComponent<Named>("late");
        }
    };
    engine::GameObject::Create("s").AddComponent<Spawner>();
    testsupport::RunFrames(1);  // Spawner starts and updates, adds "late"
    // Spawner logs nothing. Awake and OnEnable of the new component ran inside its Update, while
    // Start and Update were held back although the frame was still in its update phase.
    EXPECT_THAT(g_calls, ElementsAre("late:Awake", "late:OnEnable"));
    g_calls.clear();
    testsupport::RunFrames(1);
    EXPECT_THAT(g_calls, ElementsAre("late:Start", "late:Update", "late:LateUpdate"));
}

TEST_F(LifeCycleTest, SceneAwakesAfterEveryObjectExistsAndStartsNextFrame) {
    // Awake of the first object sees the second, built after it, and its wired field.
    struct Finder : engine::Component {
        engine::Ref<Probe> seen;
        void Awake() override {
            // If Awake ran as soon as the component was added, "second" would not exist yet and
            // the log would say "nothing".
            auto* other = engine::FindObjectByName("second");
            seen = other ? other->GetComponent<Probe>() : nullptr;
            g_calls.push_back("first:Awake sees " + (seen ? seen->id : std::string("nothing")));
        }
        void Start() override { g_calls.push_back("first:Start"); }
    };
    testsupport::BuildScene("Scene", [] {
        engine::GameObject::Create("first").AddComponent<Finder>();
        auto& second = engine::GameObject::Create("second").AddComponent<Probe>();
        second.id = "second";  // wired after AddComponent: Awake must not have run yet
    });
    // The text after "sees" is the id as it stood during Awake. It reads "second" and not "?", so
    // the assignment in the build function came before the first hook. Finder's OnEnable is not
    // logged, which is why the list goes straight on to the second object.
    EXPECT_THAT(g_calls, ElementsAre("first:Awake sees second", "second:Awake", "second:OnEnable"));
    g_calls.clear();
    testsupport::RunFrames(1);
    // Loading the scene ran no Start; both come in the first frame, in the order the objects were
    // built.
    EXPECT_THAT(g_calls, ElementsAre("first:Start", "second:Start", "second:Update", "second:LateUpdate"));
}

TEST_F(LifeCycleTest, BuildScopeDefersAwakeUntilTemplateFieldsAreWired) {
    struct Holder : engine::Component {
        engine::Ref<engine::GameObject> child;
        std::string seenInAwake;
        // Records what the hook could see, so the test can tell a wired field from an Awake that
        // came too early, which would leave "unwired".
        void Awake() override { seenInAwake = child ? child->name() : "unwired"; }
    };
    // The function fills the root it is handed. The child is created after the Holder and assigned
    // last, so Awake has to wait until the whole function has returned.
    engine::Templates::Register("Holder", [](engine::GameObject& root) {
        auto& h = root.AddComponent<Holder>();
        h.child = &engine::GameObject::Create("Child", &root.transform());
    });
    engine::GameObject* go = engine::Instantiate("Holder");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Holder>()->seenInAwake, "Child");
    // Takes the name out again so the registration does not last beyond this test.
    engine::Templates::Unregister("Holder");
}

TEST_F(LifeCycleTest, InstantiateAtPositionIsPlacedBeforeAwake) {
    struct WhereAmI : engine::Component {
        engine::Vec3 atAwake;
        void Awake() override { atAwake = transform().position(); }
    };
    // A Template can also be used directly as a value; nothing is registered under a name here.
    engine::Template t{"Where", [](engine::GameObject& root) { root.AddComponent<WhereAmI>(); }};
    auto& parent = engine::GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    // The position is meant in world space. The parent stands at (10, 0, 0), so a local reading
    // would put the object at (13, 4, 0), and placing it after Awake would record something other
    // than (3, 4, 0).
    auto& go = engine::Instantiate(t, &parent.transform(), {3, 4, 0}, 90);
    EXPECT_EQ(go.transform().parent(), &parent.transform());
    EXPECT_EQ(go.GetComponent<WhereAmI>()->atAwake, (engine::Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(go.transform().rotation(), 90);
}

TEST_F(LifeCycleTest, ParentSetActiveDrivesChildrenEnableAndDisable) {
    auto& root = engine::GameObject::Create("root");
    auto& mid = engine::GameObject::Create("mid", &root.transform());
    auto& leaf = engine::GameObject::Create("leaf", &mid.transform());
    mid.AddComponent<Named>("mid");
    leaf.AddComponent<Named>("leaf");
    g_calls.clear();

    // One switch at the top reaches both descendants, parent before child, although neither had
    // its own flag changed.
    root.SetActive(false);
    EXPECT_THAT(g_calls, ElementsAre("mid:OnDisable", "leaf:OnDisable"));
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    g_calls.clear();

    // This changes just the leaf's own flag. When root comes back, mid is enabled and leaf is
    // passed over, because its own flag now keeps it inactive; the later SetActive(true) on leaf
    // is what enables it.
    leaf.SetActive(false);  // already inactive in the hierarchy: nothing runs
    root.SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("mid:OnEnable"));
    g_calls.clear();
    leaf.SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("leaf:OnEnable"));
}

// AddComponent does not guarantee that Awake has run when it returns: under an inactive parent the
// first hooks wait, even across frames, until the object becomes active in the hierarchy.
TEST_F(LifeCycleTest, InactiveObjectAwakesWhenFirstActivated) {
    auto& parent = engine::GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = engine::GameObject::Create("child", &parent.transform());
    child.AddComponent<Named>("child");
    EXPECT_THAT(g_calls, IsEmpty());
    testsupport::RunFrames(1);
    EXPECT_THAT(g_calls, IsEmpty());
    parent.SetActive(true);
    // The child was never switched itself; activating its parent ran the overdue Awake and then
    // OnEnable, in that order and at once.
    EXPECT_THAT(g_calls, ElementsAre("child:Awake", "child:OnEnable"));
}

TEST_F(LifeCycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    auto& go = engine::GameObject::Create("go");
    auto& p = go.AddComponent<Named>("p");
    // Disabling comes after AddComponent has already run Awake and OnEnable, hence the OnDisable
    // in the log. Two frames then pass without Start, which is postponed and not lost.
    p.SetEnabled(false);
    testsupport::RunFrames(2);
    EXPECT_THAT(g_calls, ElementsAre("p:Awake", "p:OnEnable", "p:OnDisable"));
    g_calls.clear();
    p.SetEnabled(true);
    testsupport::RunFrames(1);
    // OnEnable comes from SetEnabled itself, the other three from the frame. Awake is not
    // repeated.
    EXPECT_THAT(g_calls, ElementsAre("p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"));
}

TEST_F(LifeCycleTest, DeferredDestroyRunsAtFrameEndAndRefsReadNull) {
    auto& go = engine::GameObject::Create("a");
    auto& child = engine::GameObject::Create("child", &go.transform());
    auto& p = go.AddComponent<Named>("a");
    child.AddComponent<Named>("child");
    testsupport::RunFrames(1);
    g_calls.clear();

    // Three handles cover the three ways to go: the object destroyed by name, a component on it
    // and a child below it. All must read null afterwards, though just the first was passed to
    // Destroy.
    engine::Ref<engine::GameObject> goRef = &go;
    engine::Ref<Probe> probeRef = &p;
    engine::Ref<engine::GameObject> childRef = &child;
    engine::Object::Destroy(go);
    EXPECT_TRUE(goRef);  // still alive until the frame ends
    EXPECT_TRUE(go.IsDestroyRequested());
    testsupport::RunFrames(1);
    // The doomed objects still get a full frame. Then the whole tree is disabled, parent first,
    // before the first OnDestroy runs, so a handler finds its children and parent disabled but not
    // yet torn down by the same pass.
    EXPECT_THAT(g_calls, ElementsAre("a:Update", "child:Update", "a:LateUpdate", "child:LateUpdate", "a:OnDisable",
                                     "child:OnDisable", "a:OnDestroy", "child:OnDestroy"));
    EXPECT_FALSE(goRef);
    EXPECT_EQ(probeRef.get(), nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

TEST_F(LifeCycleTest, DelayedDestroyWaitsForScaledTime) {
    auto& go = engine::GameObject::Create("a");
    engine::Ref<engine::GameObject> ref = &go;
    engine::Object::Destroy(go, 0.5f);
    // At 60 frames a second 25 frames make 0.417 s, short of the 0.5 s delay. Six more make 31
    // frames or 0.517 s, one frame past the limit, so rounding in the summed time cannot decide
    // the result.
    testsupport::RunFrames(25);  // 0.42 s
    EXPECT_TRUE(ref);
    testsupport::RunFrames(6);
    EXPECT_FALSE(ref);
}

TEST_F(LifeCycleTest, DestroyingAComponentLeavesItsObject) {
    auto& go = engine::GameObject::Create("a");
    auto& p = go.AddComponent<Named>("p");
    engine::Ref<Probe> ref = &p;
    // Both last hooks run inside this call and the Ref reads null right after it, with no frame in
    // between.
    engine::Object::DestroyImmediate(p);
    EXPECT_THAT(g_calls, ElementsAre("p:Awake", "p:OnEnable", "p:OnDisable", "p:OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(go.IsAlive());
}

TEST_F(LifeCycleTest, DestroyAllChildrenKeepsTheParent) {
    auto& parent = engine::GameObject::Create("parent");
    std::vector<engine::Ref<engine::GameObject>> kids;
    for (int i = 0; i < 3; ++i) kids.emplace_back(&engine::GameObject::Create("kid", &parent.transform()));
    // A level below the direct children, so that the final object count shows whether whole
    // subtrees go.
    engine::GameObject::Create("grandkid", &kids[0]->transform());
    engine::DestroyAllChildren(parent.transform());
    EXPECT_EQ(parent.transform().childCount(), 3);  // deferred like Destroy
    testsupport::RunFrames(1);
    EXPECT_EQ(parent.transform().childCount(), 0);
    for (auto& k : kids) EXPECT_FALSE(k);
    EXPECT_TRUE(parent.IsAlive());
    // Five objects existed; the one left is the parent, so the grandkid went with the first kid.
    EXPECT_EQ(engine::World::Get().objectCount(), 1u);
}

// Hooks that destroy or deactivate things while the engine walks the tree must never touch freed memory
// (the sanitizer build turns any such access into a failure).
TEST_F(LifeCycleTest, ObjectDestroyingItselfInsideItsHooks) {
    // Picks one hook per instance in which to destroy its own object. The member functions touch
    // nothing of the component after that call, since it may be gone when the call returns.
    struct SelfDestruct : engine::Component {
        enum class When { Awake, OnEnable, OnDisable, Start } when;
        explicit SelfDestruct(When w) : when(w) {}
        void Awake() override {
            if (when == When::Awake) DestroyImmediate(gameObject());
        }
        void OnEnable() override {
            if (when == When::OnEnable) DestroyImmediate(gameObject());
        }
        void OnDisable() override {
            if (when == When::OnDisable) DestroyImmediate(gameObject());
        }
        void Start() override {
            if (when == When::Start) DestroyImmediate(gameObject());
        }
    };
    for (auto when : {SelfDestruct::When::Awake, SelfDestruct::When::OnEnable, SelfDestruct::When::OnDisable,
                      SelfDestruct::When::Start}) {
        SCOPED_TRACE(static_cast<int>(when));
        auto& parent = engine::GameObject::Create("parent");
        auto& go = engine::GameObject::Create("go", &parent.transform());
        engine::GameObject::Create("sibling", &parent.transform()).AddComponent<Named>("sibling");
        // In the Awake and OnEnable rounds the object can already be dead when AddComponent
        // returns. The component's reference is therefore ignored, and ref is asked before go is
        // used again.
        engine::Ref<engine::GameObject> ref = &go;
        go.AddComponent<SelfDestruct>(when);
        if (ref) go.AddComponent<Named>("after");
        testsupport::RunFrames(1);
        // Needed for the OnDisable round: nothing has disabled the object so far, and switching
        // the parent off triggers the hook. In the Start round the frame above has already done
        // the work. The frame that follows carries out a destroy that was put off.
        if (ref) parent.SetActive(false);
        testsupport::RunFrames(1);
        EXPECT_FALSE(ref);
        // Removes the parent with its sibling, so that each round begins with an empty world and
        // the count of 0 covers everything the round made.
        engine::Object::DestroyImmediate(parent);
        EXPECT_EQ(engine::World::Get().objectCount(), 0u);
    }
}

TEST_F(LifeCycleTest, OnDestroyDestroyingItsParentIsDeferredAndSafe) {
    // The victim is read through a Ref when the hook runs, so it can be set after AddComponent has
    // returned.
    struct Takedown : engine::Component {
        engine::Ref<engine::GameObject> victim;
        void OnDestroy() override { DestroyImmediate(victim.get()); }
    };
    auto& root = engine::GameObject::Create("root");
    auto& child = engine::GameObject::Create("child", &root.transform());
    auto& other = engine::GameObject::Create("other");
    child.AddComponent<Takedown>().victim = &root;  // its own parent, while the child is mid-destroy
    root.AddComponent<Takedown>().victim = &other;  // and a chain from there
    child.AddComponent<Named>("child");
    engine::Ref<engine::GameObject> rootRef = &root;
    // The child's OnDestroy asks for root, which is its parent. That request is queued, so this
    // call finishes removing the child first, and root is alive with no children when it returns.
    engine::Object::DestroyImmediate(child);
    EXPECT_THAT(g_calls, ElementsAre("child:Awake", "child:OnEnable", "child:OnDisable", "child:OnDestroy"));
    EXPECT_TRUE(rootRef);  // a destroy asked for inside another destroy waits for the frame's end
    EXPECT_EQ(root.transform().childCount(), 0);
    // One frame is enough for the whole chain: root dies at its end, root's own Takedown then asks
    // for other, and that request is served in the same frame, leaving a count of 0.
    testsupport::RunFrames(1);
    EXPECT_FALSE(rootRef);
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
}

TEST_F(LifeCycleTest, OnDestroyDestroyingALaterComponentStillRunsItsOnDestroy) {
    struct KillsNext : engine::Component {
        engine::Ref<Probe> next;
        void OnDestroy() override { DestroyImmediate(next.get()); }
    };
    auto& go = engine::GameObject::Create("go");
    // Added first, so its OnDestroy runs while "next" and "last" are still waiting for theirs.
    auto& k = go.AddComponent<KillsNext>();
    k.next = &go.AddComponent<Named>("next");
    go.AddComponent<Named>("last");
    g_calls.clear();
    engine::Object::DestroyImmediate(go);
    // All OnDisable calls come before the first OnDestroy. "next" gets its OnDestroy once, from
    // the handler, and the pass does not call it again when it gets there.
    EXPECT_THAT(g_calls, ElementsAre("next:OnDisable", "last:OnDisable", "next:OnDestroy", "last:OnDestroy"));
}

TEST_F(LifeCycleTest, OnDisableRemovingAnEarlierComponentStillDisablesTheRest) {
    struct RemovesOther : engine::Component {
        engine::Ref<Probe> other;
        void OnDisable() override { DestroyImmediate(other.get()); }
    };
    auto& go = engine::GameObject::Create("go");
    auto& a = go.AddComponent<Named>("a");
    // Sits between a and c in the order of addition. When it removes a, everything behind a moves
    // up one place; a walk by plain index over the live list would then step past c and never
    // disable it.
    go.AddComponent<RemovesOther>().other = &a;
    auto& c = go.AddComponent<Named>("c");
    g_calls.clear();
    go.SetActive(false);
    // a was disabled by the switch before the handler destroyed it, so the destroy adds OnDestroy
    // alone and no second OnDisable.
    EXPECT_THAT(g_calls, ElementsAre("a:OnDisable", "a:OnDestroy", "c:OnDisable"));
    EXPECT_FALSE(c.isActiveAndEnabled());
}

// A handler run by switching an object may destroy components and children the switch has not reached yet:
// they get their last calls from the destroy and none from the switch, and the rest are still switched.
TEST_F(LifeCycleTest, SwitchingSkipsWhatAHandlerDestroysAheadOfIt) {
    struct Killer : engine::Component {
        // These are raw pointers, which is why the handlers clear the lists once the objects are
        // destroyed: a later switch would otherwise use pointers to dead objects.
        std::vector<engine::Object*> onDisable, onEnable;
        void OnDisable() override {
            for (auto* o : onDisable) DestroyImmediate(o);
            onDisable.clear();
        }
        void OnEnable() override {
            for (auto* o : onEnable) DestroyImmediate(o);
            onEnable.clear();
        }
    };
    auto& go = engine::GameObject::Create("go");
    auto& killer = go.AddComponent<Killer>();
    auto& b = go.AddComponent<Named>("b");
    auto& c1 = engine::GameObject::Create("c1", &go.transform());
    c1.AddComponent<Named>("c1");
    auto& c2 = engine::GameObject::Create("c2", &go.transform());
    c2.AddComponent<Named>("c2");
    auto& c3 = engine::GameObject::Create("c3", &go.transform());
    c3.AddComponent<Named>("c3");
    // Filled in after everything is built. The OnEnable that ran inside AddComponent found an
    // empty list and destroyed nothing.
    killer.onDisable = {&b, &c1};
    killer.onEnable = {&c2};
    g_calls.clear();
    go.SetActive(false);
    // The killer is the first component, so b and c1 die before the walk gets to them and both of
    // their calls come from the destroy. c2 and c3 are then switched off as usual.
    EXPECT_THAT(g_calls, ElementsAre("b:OnDisable", "b:OnDestroy", "c1:OnDisable", "c1:OnDestroy", "c2:OnDisable",
                                     "c3:OnDisable"));
    g_calls.clear();
    go.SetActive(true);
    // c2 was already disabled, so its destroy brings OnDestroy without OnDisable, and it gets no
    // OnEnable. c3 is the single child left.
    EXPECT_THAT(g_calls, ElementsAre("c2:OnDestroy", "c3:OnEnable"));
    EXPECT_EQ(go.transform().childCount(), 1);
}

// The same walk with few and with many components and children (a walk keeps small snapshots apart from
// large ones): a handler that destroys later entries and switches another tree meanwhile leaves the order
// and the skips as they are.
TEST_F(LifeCycleTest, SwitchingManyPartsKeepsOrderAndSkipsWhatDied) {
    struct Switcher : engine::Component {
        engine::GameObject* other = nullptr;
        std::vector<engine::Object*> kill;
        void OnDisable() override {
            // Starts a second walk over another tree while the first is still under way; the outer
            // walk must find its own snapshot unchanged when this returns.
            if (other) other->SetActive(false);
            for (auto* o : kill) DestroyImmediate(o);
            kill.clear();
        }
    };
    for (int n : {3, 8, 9, 20}) {
        SCOPED_TRACE(n);
        // Every round starts from an empty world, so objects of the previous size cannot take
        // part.
        testsupport::ResetWorld();
        auto& other = engine::GameObject::Create("other");
        for (int i = 0; i < n; ++i) other.AddComponent<Named>("o" + std::to_string(i));
        auto& go = engine::GameObject::Create("go");
        auto& switcher = go.AddComponent<Switcher>();
        std::vector<Named*> parts;
        std::vector<engine::GameObject*> kids;
        for (int i = 0; i < n; ++i) parts.push_back(&go.AddComponent<Named>("p" + std::to_string(i)));
        for (int i = 0; i < n; ++i) {
            auto& kid = engine::GameObject::Create("k", &go.transform());
            kid.AddComponent<Named>("k" + std::to_string(i));
            kids.push_back(&kid);
        }
        switcher.other = &other;
        // Both targets lie ahead of the walk, because the switcher was added before the parts and
        // components are switched before children.
        switcher.kill = {parts[1], kids[static_cast<size_t>(n) - 1]};
        g_calls.clear();
        go.SetActive(false);

        std::vector<std::string> want;
        // For n = 3 the list is: o0, o1, o2 disabled; p1 disabled and destroyed; k2 disabled and
        // destroyed; then p0, p2, k0, k1 disabled. The first three groups come from inside the
        // switcher's handler, the rest from the outer walk going on.
        for (int i = 0; i < n; ++i) want.push_back("o" + std::to_string(i) + ":OnDisable");
        want.push_back("p1:OnDisable");
        want.push_back("p1:OnDestroy");
        want.push_back("k" + std::to_string(n - 1) + ":OnDisable");
        want.push_back("k" + std::to_string(n - 1) + ":OnDestroy");
        for (int i = 0; i < n; ++i)
            if (i != 1) want.push_back("p" + std::to_string(i) + ":OnDisable");
        for (int i = 0; i < n - 1; ++i) want.push_back("k" + std::to_string(i) + ":OnDisable");
        EXPECT_EQ(g_calls, want);
        EXPECT_EQ(go.transform().childCount(), n - 1);
        EXPECT_FALSE(kids[0]->activeInHierarchy());
    }
}

TEST_F(LifeCycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    struct NonStdThrower : engine::Component {
        // An int is not a std::exception, so a handler for that type alone would let it through.
        void Update() override { throw 42; }
        void OnApplicationPause(bool) override { throw 7; }
    };
    engine::GameObject::Create("bad").AddComponent<Thrower>();
    engine::GameObject::Create("worse").AddComponent<NonStdThrower>();
    engine::GameObject::Create("good").AddComponent<Named>("good");
    testsupport::RunFrames(1);
    // The two throwing objects were created first, so the good one's calls show that the frame
    // went on past both exceptions.
    EXPECT_THAT(g_calls, ElementsAre("good:Awake", "good:OnEnable", "good:Start", "good:Update", "good:LateUpdate"));
    // No expectation is needed: an exception that got out of this call would fail the test.
    engine::World::Get().SendApplicationPause(true);  // a non-standard exception must not escape either
}

TEST_F(LifeCycleTest, GetComponentByBaseTypeInChildrenAndParents) {
    auto& root = engine::GameObject::Create("root");
    auto& mid = engine::GameObject::Create("mid", &root.transform());
    auto& leaf = engine::GameObject::Create("leaf", &mid.transform());
    auto& named = leaf.AddComponent<Named>("leaf");
    auto& rootProbe = root.AddComponent<Probe>();
    // Makes mid and leaf inactive in the hierarchy, so the searches below differ by whether
    // inactive objects are included.
    mid.SetActive(false);

    EXPECT_EQ(leaf.GetComponent<Probe>(), &named);  // base type
    EXPECT_EQ(root.GetComponent<Named>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Named>(), nullptr);  // leaf is inactive
    EXPECT_EQ(root.GetComponentInChildren<Named>(true), &named);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    // The search upwards starts at the object itself, so leaf's own component wins over the one on
    // root.
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(true), &named);
    EXPECT_EQ(mid.GetComponentInParent<Probe>(), &rootProbe);  // inactive self skipped
    EXPECT_EQ(leaf.GetAllComponents().size(), 2u);             // transform first
    EXPECT_EQ(leaf.GetAllComponents()[0], &leaf.transform());
}

// The same question asked again must follow every add and destroy in between, including the components its
// object's own destroy has reached already when a handler asks.
TEST_F(LifeCycleTest, GetComponentAskedAgainFollowsAddsAndDestroys) {
    struct Other : engine::Component {};
    struct Asker : engine::Component {
        std::vector<Probe*>* seen = nullptr;
        // The answer goes into a vector owned by the test, since the asker itself is about to
        // disappear.
        void OnDestroy() override { seen->push_back(GetComponent<Probe>()); }
    };
    auto& go = engine::GameObject::Create("go");
    // Asked while the object has none, so that a remembered "nothing" would show up as a wrong
    // answer right after the first add.
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
    auto& first = go.AddComponent<Named>("first");
    EXPECT_EQ(go.GetComponent<Probe>(), &first);  // asked before it came
    EXPECT_EQ(go.GetComponent<Named>(), &first);
    auto& other = go.AddComponent<Other>();
    EXPECT_EQ(go.GetComponent<Other>(), &other);
    auto& second = go.AddComponent<Probe>();
    EXPECT_EQ(go.GetComponent<Probe>(), &first);  // still the first in order of addition
    engine::Object::Destroy(first);
    EXPECT_EQ(go.GetComponent<Probe>(), &first);  // until the frame ends
    testsupport::RunFrames(1);
    // With the first one gone the answer moves on to the next Probe in order of addition.
    EXPECT_EQ(go.GetComponent<Probe>(), &second);
    engine::Object::DestroyImmediate(second);
    EXPECT_EQ(go.GetComponent<Probe>(), nullptr);

    std::vector<Probe*> seen;
    auto& dying = engine::GameObject::Create("dying");
    auto& a = dying.AddComponent<Asker>();
    a.seen = &seen;
    auto& p = dying.AddComponent<Named>("p");
    // The askers sit on either side of p. The first one's OnDestroy runs before p's turn and still
    // finds it; the second runs after it and must get null, although the object as a whole is not
    // finished yet.
    dying.AddComponent<Asker>().seen = &seen;
    EXPECT_EQ(dying.GetComponent<Probe>(), &p);
    engine::Object::DestroyImmediate(dying);
    EXPECT_THAT(seen, ElementsAre(&p, nullptr));  // the second asker runs after p was reached
}

TEST_F(LifeCycleTest, SceneLoadReplacesRootsButKeepsDontDestroyOnLoad) {
    engine::SceneManager::Register("One", [] { engine::GameObject::Create("one"); });
    engine::SceneManager::Register("Two", [] { engine::GameObject::Create("two"); });
    ASSERT_TRUE(testsupport::LoadScene("One"));
    auto& kept = engine::GameObject::Create("kept");
    engine::DontDestroyOnLoad(kept);
    // Asks for the switch without making it: "one" can still be found until the frame ends.
    engine::SceneManager::LoadScene("Two");
    EXPECT_NE(testsupport::FindPath("one"), nullptr);  // replaced at the end of the frame
    testsupport::RunFrames(1);
    std::vector<std::string> names;
    for (auto* r : engine::SceneManager::GetRootGameObjects()) names.push_back(r->name());
    // The kept root survives the change and comes before the new scene's root.
    EXPECT_THAT(names, ElementsAre("kept", "two"));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Two");
}

}  // namespace
