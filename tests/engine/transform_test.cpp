// Transforms: world and local placement, reparenting with and without keeping the world placement,
// paths and sibling order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/world.h"
#include "tests/support/harness.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;
using ::testing::ElementsAre;

class TransformTest : public testsupport::EngineTest {};

// Angles compared on the circle, so 350 and -10 are the same heading.
float AngleDiff(float a, float b) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and one correction
    // is enough to bring it into the half circle. For 350 and 5 the difference is 345, which
    // becomes -15 and is returned as 15.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::fabs(d);
}

// Compares axis by axis with an absolute tolerance, so a failure names the axis that is off. Large
// coordinates may need a wider tol, because float rounding grows with the value.
void ExpectNear(Vec3 actual, Vec3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Position, rotation in degrees about the z axis and scale, all applied as local values. For the
// two parents, which are created as roots, local and world are the same.
struct Placement {
    Vec3 position;
    float rotation;
    Vec3 scale;
};

struct ReparentCase {
    const char* name;
    Placement oldParent;
    Placement newParent;
    Placement childLocal;  // under the old parent
};

// Uniform positive scales keep the whole placement (any local point lands where it was); with mirrored
// or non-uniform parents the world position, world rotation and lossy scale are what is kept.
const ReparentCase kReparentCases[] = {
    {"plain offsets", {{10, 5, 0}, 0, {1, 1, 1}}, {{-3, 2, 0}, 0, {1, 1, 1}}, {{1, 2, 0}, 0, {1, 1, 1}}},
    {"rotated and uniformly scaled",
     {{0, 0, 0}, 90, {2, 2, 1}},
     {{4, -1, 0}, -30, {0.5f, 0.5f, 1}},
     {{3, 4, 0}, 30, {1, 1, 1}}},
    {"onto a mirrored parent", {{1, 1, 0}, 0, {1, 1, 1}}, {{5, 0, 0}, 0, {-1, 1, 1}}, {{2, 3, 0}, 45, {1, 1, 1}}},
    {"from a mirrored and rotated parent",
     {{0, 2, 0}, 30, {-2, -2, 1}},
     {{1, 0, 0}, 10, {1, 1, 1}},
     {{1, 1, 0}, -60, {0.5f, 3, 1}}},
    {"negative child scale, rotation past a full turn",
     {{0, 0, 0}, 200, {1, 1, 1}},
     {{7, 7, 0}, 170, {3, 3, 1}},
     {{-2, 1, 0}, 400, {-1, 2, 1}}},
    {"depth carried along", {{0, 0, 5}, 0, {1, 1, 1}}, {{0, 0, -2}, 0, {1, 1, 1}}, {{1, 0, 1}, 0, {1, 1, 1}}},
};

class ReparentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {
protected:
    void Place(Transform& t, const Placement& p) {
        t.SetLocalPosition(p.position);
        t.SetLocalRotation(p.rotation);
        t.SetLocalScale(p.scale);
    }
};

TEST_P(ReparentTest, KeepingWorldPlacement) {
    const auto& c = GetParam();
    auto& oldParent = GameObject::Create("old");
    auto& newParent = GameObject::Create("new");
    auto& child = GameObject::Create("child", &oldParent.transform());
    Place(oldParent.transform(), c.oldParent);
    Place(newParent.transform(), c.newParent);
    Place(child.transform(), c.childLocal);
    Transform& t = child.transform();
    // World values have to be read while the child is still under the old parent; after SetParent
    // they are what the new local values are measured against.
    Vec3 pos = t.position(), scale = t.lossyScale();
    float rot = t.rotation();
    // A point away from the child's origin shows errors of rotation and scale that the position
    // alone would hide.
    Vec3 probe = t.TransformPoint({1, 0.5f, 0});

    // With true the local values are worked out anew so that the world placement stays. In "plain
    // offsets" the child stays at (11, 7, 0), and its local position goes from (1, 2, 0) to (14,
    // 5, 0).
    t.SetParent(&newParent.transform(), true);
    EXPECT_EQ(t.parent(), &newParent.transform());
    ExpectNear(t.position(), pos);
    EXPECT_LT(AngleDiff(t.rotation(), rot), 1e-3f);
    ExpectNear(t.lossyScale(), scale);
    // Only x and y are compared, so a scale like (2, 2, 1) counts as uniform. A mirror on one axis
    // fails the equality, and (-2, -2, 1) fails the sign test.
    auto uniform = [](Vec3 s) { return s.x == s.y && s.x > 0; };
    if (uniform(c.oldParent.scale) && uniform(c.newParent.scale)) ExpectNear(t.TransformPoint({1, 0.5f, 0}), probe);

    // This starts from the local values computed by the first move, so an error there would carry
    // over. Without a parent, local and world are the same, which is why the local values are
    // checked against the world ones read at the start.
    t.SetParent(nullptr, true);  // and out to the root
    ExpectNear(t.position(), pos);
    ExpectNear(t.localPosition(), pos);
    EXPECT_LT(AngleDiff(t.localRotation(), rot), 1e-3f);
    ExpectNear(t.localScale(), scale);
}

TEST_P(ReparentTest, KeepingLocalPlacement) {
    const auto& c = GetParam();
    auto& oldParent = GameObject::Create("old");
    auto& newParent = GameObject::Create("new");
    auto& child = GameObject::Create("child", &oldParent.transform());
    Place(oldParent.transform(), c.oldParent);
    Place(newParent.transform(), c.newParent);
    Place(child.transform(), c.childLocal);

    // With false the three local values are left as they are, so they are compared exactly and the
    // world position moves instead. In "plain offsets" the child goes from (11, 7, 0) to (-2, 4,
    // 0).
    child.transform().SetParent(&newParent.transform(), false);
    EXPECT_EQ(child.transform().localPosition(), c.childLocal.position);
    EXPECT_EQ(child.transform().localRotation(), c.childLocal.rotation);
    EXPECT_EQ(child.transform().localScale(), c.childLocal.scale);
    ExpectNear(child.transform().position(), newParent.transform().TransformPoint(c.childLocal.position));
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "plain offsets"
// becomes "plain_offsets". Names must still differ from each other after the replacement, or the
// suite cannot be registered.
INSTANTIATE_TEST_SUITE_P(Cases, ReparentTest, ::testing::ValuesIn(kReparentCases), [](const auto& info) {
    std::string n = info.param.name;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(TransformTest, WorldPlacementThroughParents) {
    auto& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(90);
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = GameObject::Create("child", &parent.transform());
    EXPECT_EQ(child.transform().localPosition(), Vec3::zero());  // created at the parent's origin
    child.transform().SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then the offset: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2) and ends at (10, 2).
    ExpectNear(child.transform().position(), {10, 2, 0});
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});
    child.transform().SetPosition({0, 0, 0});
    // The same steps undone in reverse: the world origin is (-10, 0) from the parent, turned back
    // by 90 degrees it is (0, 10), and halved it is (0, 5).
    ExpectNear(child.transform().localPosition(), {0, 5, 0});
    child.transform().SetRotation(45);
    // The parent already adds 90 degrees, so a world rotation of 45 is stored as 45 - 90 = -45.
    EXPECT_FLOAT_EQ(child.transform().localRotation(), -45);
    // A direction of length one in world space: it follows the rotation of 45 degrees but not the
    // parent's scale of 2.
    ExpectNear(child.transform().right(), {std::sqrt(0.5f), std::sqrt(0.5f), 0});
    // The shift is along the world axes and in world units. Along the child's own axes, turned by
    // 45 degrees, the same call would end near (0, 1.41, 0).
    child.transform().Translate({1, 1, 0});
    ExpectNear(child.transform().position(), {1, 1, 0});
}

TEST_F(TransformTest, AKeptWorldMatrixFollowsEveryChangeUpTheChainAndUnderAUIRectIsNeverKept) {
    auto& root = GameObject::Create("root");
    auto& mid = GameObject::Create("mid", &root.transform());
    auto& leaf = GameObject::Create("leaf", &mid.transform());
    leaf.transform().SetLocalPosition({1, 0, 0});
    // Each read of the position matters as much as the changes: it lets the leaf keep a matrix,
    // which the next change must then make invalid.
    ExpectNear(leaf.transform().position(), {1, 0, 0});
    // Each kind of change, anywhere up the chain, shows in the next world position.
    root.transform().SetLocalPosition({0, 5, 0});
    ExpectNear(leaf.transform().position(), {1, 5, 0});
    mid.transform().SetLocalRotation(90);
    // The leaf's offset (1, 0) turns to (0, 1) around mid, which sits at the root's (0, 5).
    ExpectNear(leaf.transform().position(), {0, 6, 0});
    root.transform().SetLocalScale({2, 2, 1});
    // The root's scale doubles the offset below it to (0, 2) but leaves its own position at (0,
    // 5), which gives (0, 7).
    ExpectNear(leaf.transform().position(), {0, 7, 0});
    auto& other = GameObject::Create("other");
    other.transform().SetPosition({-10, 0, 0});
    mid.transform().SetParent(&other.transform(), false);
    // mid keeps its rotation of 90 degrees, but the root's offset and scale no longer apply: (-10,
    // 0) plus (0, 1).
    ExpectNear(leaf.transform().position(), {-10, 1, 0});
    // A UI rect's anchors change without any setter: what lies under it is computed afresh.
    auto& canvas = *GameObject::CreateUI("canvas").rectTransform();
    auto& panel = *GameObject::CreateUI("panel", &canvas).rectTransform();
    auto& icon = GameObject::Create("icon", &panel);
    // Read before the change, so that a matrix wrongly kept for the icon would show up as an old
    // position below.
    Vec3 before = icon.transform().position();
    // A plain field write, which no code can notice. A transform under a rect therefore cannot
    // rely on being told about changes above it.
    panel.anchoredPosition = {30, 40};
    ExpectNear(icon.transform().position(), before + Vec3{30, 40, 0});
}

TEST_F(TransformTest, MovingAParentByWorldPositionMovesAndTouchesEveryDescendant) {
    // A pawn under a turned, scaled room: leaf marks and a sprite with a child of its own.
    auto& room = GameObject::Create("room");
    room.transform().SetPosition({5, 0, 0});
    room.transform().SetRotation(90);
    room.transform().SetLocalScale({2, 2, 1});
    auto& pawn = GameObject::Create("pawn", &room.transform());
    auto& mark = GameObject::Create("mark", &pawn.transform());
    mark.transform().SetLocalPosition({0, 1, 0});
    auto& body = GameObject::Create("body", &pawn.transform());
    auto& glow = GameObject::Create("glow", &body.transform());
    glow.transform().SetLocalPosition({1, 0, 0});
    // body sits at the pawn's origin, so only the room acts on glow's (1, 0): doubled and turned
    // by 90 degrees it is (0, 2).
    ExpectNear(glow.transform().position() - pawn.transform().position(), {0, 2, 0});
    auto& label = *GameObject::CreateUI("label", &pawn.transform()).rectTransform();
    // Two targets, so that the second move meets matrices already kept and used in the first.
    for (Vec3 to : {Vec3{3, 4, 0}, Vec3{-1, 2, 0}}) {
        std::vector<uint32_t> before;
        // Measured again in each round because the end of the loop body moves glow. After the
        // first round glow is at the origin and the pawn at (3, 4), so the offset is (-3, -4) and
        // the second move must take glow to (-4, -2).
        Vec3 glowOffset = glow.transform().position() - pawn.transform().position();
        // The versions are stored by position in this list, so the second loop below must name the
        // same transforms in the same order.
        for (auto* t : {&pawn.transform(), &mark.transform(), &body.transform(), &glow.transform(),
                        static_cast<Transform*>(&label)})
            before.push_back(t->version());
        pawn.transform().SetPosition(to);
        ExpectNear(pawn.transform().position(), to);
        ExpectNear(mark.transform().position(), to + Vec3{-2, 0, 0});  // up in the pawn is -x in the room
        ExpectNear(glow.transform().position(), to + glowOffset);
        size_t i = 0;
        for (auto* t : {&pawn.transform(), &mark.transform(), &body.transform(), &glow.transform(),
                        static_cast<Transform*>(&label)})
            EXPECT_NE(t->version(), before[i++]);
        // A child placed by world position under the moved parent lands there; a UI rect through its anchors.
        glow.transform().SetPosition({0, 0, 0});
        ExpectNear(glow.transform().position(), {0, 0, 0});
        // Setting the world position of a rect has to end up in anchoredPosition, since that field
        // is what the rect is placed from. The last check shows that it did: the field must match
        // the local position.
        label.SetPosition(to + Vec3{0, 1, 0});
        ExpectNear(label.position(), to + Vec3{0, 1, 0});
        ExpectNear(Vec3(label.anchoredPosition), label.localPosition());
    }
}

TEST_F(TransformTest, AChildMovedToAnotherParentIsPlacedUnderItWhateverEitherParentWasTouched) {
    // A kept world matrix must never outlive a change of parent, for any count of earlier moves of either parent
    // (a version made of the parents' counts could otherwise come back to the one the matrix was kept at).
    for (int movesA = 0; movesA < 4; ++movesA)
        for (int movesB = 0; movesB < 4; ++movesB) {
            // Names the pair of counts in a failure message; the 16 rounds run the same checks and
            // could not be told apart otherwise.
            SCOPED_TRACE(std::to_string(movesA) + " moves of a, " + std::to_string(movesB) + " of b");
            auto& a = GameObject::Create("a");
            auto& b = GameObject::Create("b");
            // Each pass sets a different value, so no call repeats the position already there.
            // After 3 moves a is at (12, 0, 0); with 0 moves it stays at the origin.
            for (int i = 0; i < movesA; ++i) a.transform().SetLocalPosition({10.0f + i, 0, 0});
            for (int i = 0; i < movesB; ++i) b.transform().SetLocalPosition({0, 20.0f + i, 0});
            auto& mid = GameObject::Create("mid", &a.transform());
            auto& child = GameObject::Create("child", &mid.transform());
            child.transform().SetLocalPosition({1, 1, 0});
            // Reading the position comes first and lets the child keep a matrix for its place
            // under a; the version is noted after that as the one the matrix belongs to.
            Vec3 underA = child.transform().position();
            uint32_t seen = child.transform().version();
            // The link that changes is the one above mid, not the child's own. The child must
            // still report a new version, or it would go on using the matrix from under a.
            mid.transform().SetParent(&b.transform(), false);
            EXPECT_NE(child.transform().version(), seen);
            // Compared exactly, which works because the offsets are small whole numbers with no
            // rotation or scale, and floats add those without rounding. After 2 moves b is at (0,
            // 21, 0) and the child at (1, 22, 0).
            EXPECT_EQ(child.transform().position(), (b.transform().position() + Vec3{1, 1, 0}));
            mid.transform().SetParent(nullptr, false);
            EXPECT_EQ(child.transform().position(), (Vec3{1, 1, 0}));
            mid.transform().SetParent(&a.transform(), false);
            // Back under a, the place is the first one again, though it was reached through two
            // other parents.
            EXPECT_EQ(child.transform().position(), underA);
            for (auto* go : {&a, &b}) engine::Object::DestroyImmediate(go);
        }
}

TEST_F(TransformTest, ReparentingUnderItsOwnDescendantIsRefused) {
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b", &a.transform());
    // Accepting this would make a and b each other's parent, and a walk up the chain would never
    // end. The refused call changes neither link: a stays a root and b stays its child.
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), &a.transform());
    // The shortest loop of all, an object as its own parent, is refused in the same way.
    a.transform().SetParent(&a.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    auto& hidden = GameObject::Create("hidden");
    hidden.SetActive(false);
    auto& go = GameObject::Create("go");
    // Only the state in the hierarchy changes. The object's own active flag is not touched, which
    // is why it becomes active again by itself once it is a root.
    go.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(go.activeInHierarchy());
    go.transform().SetParent(nullptr);
    EXPECT_TRUE(go.activeInHierarchy());
}

class FindTest : public TransformTest {
protected:
    // Builds root with the children a, a and hidden, in that order. The first a holds b, and
    // hidden holds leaf. The base class has to set up first, since the objects are created in the
    // engine it prepares.
    void SetUp() override {
        TransformTest::SetUp();
        root = &GameObject::Create("root");
        auto& a = GameObject::Create("a", &root->transform());
        GameObject::Create("b", &a.transform());
        GameObject::Create("a", &root->transform());  // a second "a" without a "b"
        hidden = &GameObject::Create("hidden", &root->transform());
        GameObject::Create("leaf", &hidden->transform());
        hidden->SetActive(false);
    }
    GameObject* root = nullptr;
    GameObject* hidden = nullptr;
};

TEST_F(FindTest, PathsOfDirectChildren) {
    struct Case {
        const char* path;
        const char* expectedName;  // nullptr: not found
    };
    // Each part between slashes names a direct child of the one before, so "b" alone is not found
    // although "a/b" is. "/a" begins with an empty part that matches no child, while an entirely
    // empty path answers with the transform it was asked on.
    const Case cases[] = {
        {"a", "a"},     {"a/b", "b"},     {"hidden/leaf", "leaf"},  // inactive objects are found too
        {"b", nullptr}, {"a/x", nullptr}, {"x/b", nullptr},        {"/a", nullptr}, {"", "root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Transform* t = root->transform().Find(c.path);
        if (!c.expectedName) {
            EXPECT_EQ(t, nullptr);
        } else {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->gameObject().name(), c.expectedName);
        }
    }
    EXPECT_EQ(root->transform().Find("a"), root->transform().GetChild(0));  // the first of two with that name
    // Unlike Find, this starts at the scene's roots, so the path begins with the root's own name.
    EXPECT_EQ(testsupport::FindPath("root/a/b"), &root->transform().Find("a/b")->gameObject());
    EXPECT_EQ(testsupport::FindPath("root"), root);
    EXPECT_EQ(testsupport::FindPath("nope/a"), nullptr);
}

TEST_F(TransformTest, FindAnswersFollowEveryChangeOfTheChildrenAndTheirNames) {
    // A pawn asked for the same few children at every hit: each change below must show in the next answer.
    struct Kids {
        GameObject* root;
        GameObject* other;  // "Other"
        GameObject* hit;    // the first "HitPoint"
        GameObject* spare;  // a second "HitPoint" after it
        GameObject* made = nullptr;
    };
    struct Case {
        const char* what;
        std::function<void(Kids&)> change;
        // The expected object is given as a function because some of them, such as made, exist
        // only once the change has run.
        std::function<GameObject*(Kids&)> hitPoint;  // what Find("HitPoint") answers afterwards
        std::function<GameObject*(Kids&)> hud;       // and Find("Hud"), not there at first
    };
    auto none = [](Kids&) -> GameObject* { return nullptr; };
    auto first = [](Kids& k) { return k.hit; };
    const Case cases[] = {
        {"nothing", [](Kids&) {}, first, none},
        {"other names asked in between", [](Kids& k) {
             // Several other names, most of them missing, are looked up in between; they must not
             // push out or overwrite the answer for "HitPoint".
             for (const char* n : {"a", "b", "c", "Other", "d"}) k.root->transform().Find(n);
         }, first, none},
        {"the found child is renamed", [](Kids& k) { k.hit->SetName("Gone"); }, [](Kids& k) { return k.spare; }, none},
        {"an earlier child takes the name", [](Kids& k) { k.other->SetName("HitPoint"); },
         [](Kids& k) { return k.other; }, none},
        {"a child takes the missing name", [](Kids& k) { k.spare->SetName("Hud"); }, first,
         [](Kids& k) { return k.spare; }},
        {"the found child is destroyed", [](Kids& k) { engine::Object::DestroyImmediate(k.hit); },
         [](Kids& k) { return k.spare; }, none},
        {"the found child moves to another parent", [](Kids& k) { k.hit->transform().SetParent(nullptr); },
         [](Kids& k) { return k.spare; }, none},
        {"the second goes first", [](Kids& k) { k.spare->transform().SetAsFirstSibling(); },
         [](Kids& k) { return k.spare; }, none},
        {"a child is made with the missing name",
         [](Kids& k) { k.made = &GameObject::Create("Hud", &k.root->transform()); }, first,
         [](Kids& k) { return k.made; }},
        {"a child with the missing name moves in",
         [](Kids& k) {
             // Created as a root and then moved in, so the child list changes through SetParent
             // and not through creation under the pawn.
             k.made = &GameObject::Create("Hud");
             k.made->transform().SetParent(&k.root->transform());
         },
         first, [](Kids& k) { return k.made; }},
        {"every child is destroyed", [](Kids& k) {
             for (auto* c : {k.other, k.hit, k.spare}) engine::Object::DestroyImmediate(c);
         }, none, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Kids k;
        k.root = &GameObject::Create("pawn");
        k.other = &GameObject::Create("Other", &k.root->transform());
        k.hit = &GameObject::Create("HitPoint", &k.root->transform());
        k.spare = &GameObject::Create("HitPoint", &k.root->transform());
        Transform& root = k.root->transform();
        // Both lookups have to come before the change: one gives an answer that was found, the
        // other an answer that was not, and either could be remembered and go stale.
        ASSERT_EQ(root.Find("HitPoint"), &k.hit->transform());
        ASSERT_EQ(root.Find("Hud"), nullptr);
        c.change(k);
        // Taken after the change and before the loop. Where the found child was destroyed, the
        // function returns the spare or null, so the dead object is not touched.
        GameObject* hit = c.hitPoint(k);
        GameObject* hud = c.hud(k);
        // The first pass asks right after the change; the second would catch a wrong answer stored
        // by the first.
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(root.Find("HitPoint"), hit ? &hit->transform() : nullptr);
            EXPECT_EQ(root.Find("Hud"), hud ? &hud->transform() : nullptr);
        }
        engine::Object::DestroyImmediate(k.root);
    }
}

TEST_F(TransformTest, SiblingOrder) {
    auto& parent = GameObject::Create("parent");
    std::vector<GameObject*> kids;
    for (const char* n : {"k0", "k1", "k2", "k3"}) kids.push_back(&GameObject::Create(n, &parent.transform()));
    // Reads the order from the parent at each call, so each check sees the list as it is at that
    // moment.
    auto names = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < parent.transform().childCount(); ++i)
            out.push_back(parent.transform().GetChild(i)->gameObject().name());
        return out;
    };
    EXPECT_EQ(kids[2]->transform().GetSiblingIndex(), 2);
    kids[0]->transform().SetAsLastSibling();
    EXPECT_THAT(names(), ElementsAre("k1", "k2", "k3", "k0"));
    kids[3]->transform().SetAsFirstSibling();
    EXPECT_THAT(names(), ElementsAre("k3", "k1", "k2", "k0"));
    // The child is taken out before it is put back, so the largest index it can have is 3 and the
    // other children close up.
    kids[1]->transform().SetSiblingIndex(99);  // clamped to the end
    EXPECT_THAT(names(), ElementsAre("k3", "k2", "k0", "k1"));
    kids[1]->transform().SetSiblingIndex(-5);
    EXPECT_THAT(names(), ElementsAre("k1", "k3", "k2", "k0"));
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 3);
    // An index outside the list gives null, on either side: with four children the last one is at
    // 3.
    EXPECT_EQ(parent.transform().GetChild(4), nullptr);
    EXPECT_EQ(parent.transform().GetChild(-1), nullptr);

    kids[2]->transform().SetParent(nullptr);  // leaves the list, joins the roots after the parent
    EXPECT_THAT(names(), ElementsAre("k1", "k3", "k0"));
    // Index 1 among the roots, because the parent is the only other root and was there first.
    // Another root object created in this test would change the number.
    EXPECT_EQ(kids[2]->transform().GetSiblingIndex(), 1);
    // k3 is in the middle of the list, so adding it again at the end would show as a different
    // order.
    kids[3]->transform().SetParent(&parent.transform());  // same parent: nothing moves
    EXPECT_THAT(names(), ElementsAre("k1", "k3", "k0"));
}

}  // namespace
