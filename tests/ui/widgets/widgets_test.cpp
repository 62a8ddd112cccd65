#include <gtest/gtest.h>

#include <string>

#include "core/assets/game_assets_manager.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "tests/support/harness.h"
#include "ui/common/ui_build.h"
#include "engine/time/time.h"
#include "engine/render/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/enable_animation_handle.h"
#include "ui/widgets/fps_display.h"
#include "ui/widgets/ui_scale_handler.h"
#include "ui/widgets/dynamic_control.h"
#include "ui/widgets/sliced_bar.h"
#include "ui/widgets/text_timer_handler.h"
#include "ui/widgets/ui_dynamic_target_attacher.h"
#include "ui/widgets/ui_localization.h"

namespace {

class WidgetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = &engine::GameObject::CreateUI("UI");
        root->AddComponent<engine::Canvas>();
    }
    engine::GameObject* root = nullptr;
};

// ---- fly targets

TEST_F(WidgetsTest, FlyTargetsTheLastRegisteredWinsAndMissingOrDestroyedOnesGiveTheOrigin) {
    auto& control = engine::GameObject::Create("DynamicControl").AddComponent<DynamicControl>();
    control.Init();
    auto target = [&](const char* name, engine::Vec2 at) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::CreateUI(name, &root->transform());
        ui::Place(go, {0, 0}, {0.5f, 0.5f}, at, {10, 10});
        go.AddComponent<UIDynamicTargetAttacher>().targetType = DynamicTargetType::Coin;
        return go;
    };
    target("First", {100, 200});
    testsupport::RunFrames(1);
    engine::GameObject& second = target("Second", {300, 400});
    testsupport::RunFrames(1);
    engine::Vec2 at = control.GetDynamicTargetPosition(ItemNames::COIN);
    EXPECT_FLOAT_EQ(at.x, 300) << "the one started last";
    EXPECT_FLOAT_EQ(at.y, 400);
    EXPECT_EQ(control.GetDynamicTargetPosition(ItemNames::GEM), (engine::Vec2{0, 0})) << "nothing registered";
    engine::Object::Destroy(second);
    testsupport::RunFrames(1);
    EXPECT_EQ(control.GetDynamicTargetPosition(ItemNames::COIN), (engine::Vec2{0, 0})) << "its object is gone";
}

TEST(DynamicTargetNames, RewardNamesMapToTheirTargets) {
    struct Case {
        std::string name;
        DynamicTargetType type;
    } cases[] = {{ItemNames::COIN, DynamicTargetType::Coin},
                 {ItemNames::GEM, DynamicTargetType::Gem},
                 {ItemNames::TROPHY, DynamicTargetType::Trophy},
                 {DynamicTargetNames::BATTLE_COIN, DynamicTargetType::BattleCoin},
                 {DynamicTargetNames::BATTLE_TOWER, DynamicTargetType::BattleTower},
                 {CardSystem::kPageName, DynamicTargetType::Card},
                 {DynamicTargetNames::TOWER_PAGE, DynamicTargetType::Tower},
                 {DynamicTargetNames::EXECUTION_POINT, DynamicTargetType::UIExecutionPoint},
                 {"chest_level1", DynamicTargetType::Item},
                 {ItemNames::ENERGY, DynamicTargetType::Item}};
    for (const Case& c : cases) EXPECT_EQ(DynamicControl::TargetTypeOf(c.name), c.type) << c.name;
}

// ---- localized texts

TEST_F(WidgetsTest, LocalizedTextWritesOnceForAKeyButFollowsTheFont) {
    Localization::SetTables("en", {}, {{"home/shop", "Shop"}});
    auto& assets = engine::GameObject::Create("Assets").AddComponent<GameAssetsManager>();
    auto font = assets.InitFont();
    ASSERT_TRUE(testsupport::RunUntil([&] { return font.IsCompleted(); }, 10, "font loaded"));
    ASSERT_TRUE(assets.font());
    UILocalization& label = ui::LocalizedLabel(*root, "Title", "home/shop", 40);
    engine::Text& text = *label.content;
    EXPECT_EQ(text.text(), "Shop");
    EXPECT_EQ(text.font(), assets.font()->family);
    text.SetText("changed by hand");
    text.SetFont("thai");
    label.gameObject().SetActive(false);
    label.gameObject().SetActive(true);
    EXPECT_EQ(text.text(), "changed by hand") << "the same key is not written again";
    EXPECT_EQ(text.font(), assets.font()->family) << "but the font is the game's again";

    label.localizationKey = "home/none";
    label.Refresh();
    EXPECT_EQ(text.text(), "home/none") << "a key no table has reads as itself";
}

TEST(LocalizationTables, MissingTextsFallBackToEnglishThenToTheKey) {
    Localization::SetTables("fr", {{"a", "Boutique"}, {"empty", ""}}, {{"a", "Shop"}, {"b", "Cards"}, {"empty", "E"}});
    EXPECT_EQ(Localization::Get("a"), "Boutique");
    EXPECT_EQ(Localization::Get("b"), "Cards");
    EXPECT_EQ(Localization::Get("empty"), "E") << "an empty text counts as missing";
    EXPECT_EQ(Localization::Get("c"), "c");
    EXPECT_EQ(Localization::Find("c"), nullptr);
    Localization::Reset();
    EXPECT_FALSE(Localization::loaded());
}

// ---- timer, bar and press feedback

TEST_F(WidgetsTest, CountdownTicksEachSecondToItsTargetAndShowsOnlyTheDescriptionUnderAMinute) {
    auto& timer = root->AddComponent<TextTimerHandler>();
    timer.textTimer = &ui::Label(*root, "Timer", "", 30);
    timer.OnCount(125, 120, "Ends in ");
    EXPECT_EQ(timer.textTimer->text(), "Ends in 2m 5s");
    std::vector<std::string> shown;
    for (int i = 0; i < 7 * 60; ++i) {
        testsupport::RunFrames(1);
        if (shown.empty() || shown.back() != timer.textTimer->text()) shown.push_back(timer.textTimer->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Ends in 2m 5s", "Ends in 2m 4s", "Ends in 2m 3s", "Ends in 2m 2s",
                                               "Ends in 2m 1s", "Ends in 2m"}));
    EXPECT_EQ(timer.sec, 120);
    EXPECT_FALSE(timer.counting());

    timer.OnCount(59, 0, "Soon");
    EXPECT_EQ(timer.textTimer->text(), "Soon");
}

TEST_F(WidgetsTest, ResetBarAnimatesFromEmpty) {
    auto& bar = root->AddComponent<SlicedBar>();
    engine::GameObject& fill = ui::Child(*root, "Fill");
    bar.rectBar = fill.rectTransform();
    bar.OnSetFill(0.8f);
    bool done = false;
    bar.OnSetFill(0.5f, 0.5f, /*isReset=*/true, [&] { done = true; });
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax.x, 0);
    testsupport::RunFrames(15);
    EXPECT_GT(fill.rectTransform()->anchorMax.x, 0.1f);
    EXPECT_LT(fill.rectTransform()->anchorMax.x, 0.4f);
    testsupport::RunFrames(20);
    EXPECT_FLOAT_EQ(fill.rectTransform()->anchorMax.x, 0.5f);
    EXPECT_TRUE(done);
}

TEST_F(WidgetsTest, CountUpTicksEachSecondUpToItsTargetAndStops) {
    auto& timer = root->AddComponent<TextTimerHandler>();
    timer.textTimer = &ui::Label(*root, "Timer", "", 30);
    timer.OnCountUp(118, 121, "Played ");
    std::vector<std::string> shown;
    for (int i = 0; i < 6 * 60; ++i) {
        if (shown.empty() || shown.back() != timer.textTimer->text()) shown.push_back(timer.textTimer->text());
        testsupport::RunFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Played 1m 58s", "Played 1m 59s", "Played 2m", "Played 2m 1s"}));
    EXPECT_EQ(timer.sec, 121);
    EXPECT_FALSE(timer.counting());

    timer.OnCountUp(125, 120, "Done ");  // already past its target: shown, never counted
    testsupport::RunFrames(120);
    EXPECT_EQ(timer.sec, 125);
    EXPECT_EQ(timer.textTimer->text(), "Done 2m 5s");
}

// Where the fill ends, in world space: along the bar's right (or up) direction. An empty bar gives its start,
// a full one its far end, also when the bar is turned.
TEST_F(WidgetsTest, BarsReportWhereTheirFillEnds) {
    engine::GameObject& track = ui::Box(*root, "Track", {0, 0}, {400, 40});
    auto& bar = track.AddComponent<SlicedBar>();
    engine::GameObject& fill = ui::Child(track, "Fill");
    engine::RectTransform& rect = *fill.rectTransform();
    rect.pivot = {0, 0.5f};
    bar.rectBar = &rect;
    const engine::Vec3 start = track.transform().position() - engine::Vec3{200, 0, 0};
    struct Case {
        float rotation, fill;
        engine::Vec3 expected;
    } cases[] = {
        {0, 0, start},
        {0, 1, start + engine::Vec3{400, 0, 0}},
        {90, 1, track.transform().position() + engine::Vec3{0, 200, 0}},  // turned a quarter: it fills upwards
    };
    for (const Case& c : cases) {
        track.transform().SetLocalRotation(c.rotation);
        rect.anchorMin = {0, 0};
        bar.OnSetFill(c.fill);
        engine::Vec3 at = bar.GetCurrentFilledPosition();
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.rotation << " " << c.fill;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.rotation << " " << c.fill;
    }

    // The upright bar measures a fixed length, whatever its rect's height; its animation runs to 1 - progress
    // and, reset, starts full.
    engine::GameObject& column = ui::Box(*root, "Column", {300, 0}, {40, 100});
    auto& upright = column.AddComponent<TopDownSlicedBar>();
    upright.rectBar = column.rectTransform();
    upright.OnSetFill(0.25f);
    engine::Vec3 top = upright.GetCurrentFilledPosition();
    EXPECT_NEAR(top.y - column.transform().position().y, 0.25f * TopDownSlicedBar::kFillLength, 0.01f);
    EXPECT_NEAR(top.x, column.transform().position().x, 0.01f);
    bool done = false;
    upright.OnSetFill(0.2f, 0.5f, /*isReset=*/true, [&] { done = true; });
    EXPECT_FLOAT_EQ(column.rectTransform()->anchorMax.y, 1);
    testsupport::RunFrames(35);
    EXPECT_FLOAT_EQ(column.rectTransform()->anchorMax.y, 0.8f);
    EXPECT_TRUE(done);
}

TEST_F(WidgetsTest, ScaleHandlerEnlargesASharedScalerOnce) {
    auto& scaler = root->AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1000, 2000});
    for (int page = 0; page < 3; ++page) {
        engine::GameObject& go = engine::GameObject::CreateUI("Page", &root->transform());
        engine::BuildScope scope;  // its field is set before it wakes, as in a template
        go.AddComponent<UIScaleHandler>().canvasScaler = &scaler;
    }
    EXPECT_FLOAT_EQ(scaler.referenceResolution().x, 1280);
    EXPECT_FLOAT_EQ(scaler.referenceResolution().y, 2560);
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1);
}

TEST(ScaleHandler, ATabletIsAScreenOfSevenInchesAcrossOrMore) {
    struct Case {
        int width, height;
        float dpi;
        bool tablet;
    } cases[] = {
        {1080, 1920, 326, false},  // a phone: 6.8 inches
        {1080, 1920, 300, true},   // the same pixels, larger: 7.3
        {1536, 2048, 264, true},
        {419, 560, 100, false},  // just under 7 inches
        {421, 560, 100, true},
    };
    for (const Case& c : cases) {
        engine::Screen::SetLogicalSize(c.width, c.height);
        engine::Screen::SetDpi(c.dpi);
        EXPECT_EQ(UIScaleHandler::IsTablet(), c.tablet) << c.width << "x" << c.height << " at " << c.dpi;
    }
    engine::Screen::Reset();
}

TEST_F(WidgetsTest, FrameRateShowsZeroWhilePaused) {
    auto& fps = root->AddComponent<FPSDisplay>();
    fps.fpsTextComponent = &ui::Label(*root, "Fps", "", 30);
    testsupport::RunFrames(40);
    EXPECT_EQ(fps.fpsTextComponent->text(), "60.00");
    engine::Time::SetTimeScale(0);
    testsupport::RunFrames(60);  // a whole interval paused
    EXPECT_EQ(fps.fpsTextComponent->text(), "0.00");
    engine::Time::SetTimeScale(1);
}

TEST_F(WidgetsTest, ShowUpAnimationPlaysOnEnableAndStopsWhenDisabled) {
    engine::GameObject& go = engine::GameObject::CreateUI("Badge", &root->transform());
    auto& anim = go.AddComponent<EnableAnimationHandle>();
    anim.animationType = EnableAnimationType::Scale;
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 0);
    testsupport::RunFrames(30);
    EXPECT_FLOAT_EQ(go.transform().localScale().x, 1);

    anim.animationType = EnableAnimationType::Jump;
    go.SetActive(false);
    go.SetActive(true);
    testsupport::RunFrames(10);
    EXPECT_TRUE(engine::Tween::IsTweening(&go.transform()));
    go.SetActive(false);
    EXPECT_FALSE(engine::Tween::IsTweening(&go.transform()));
}

// Each kind as it stands the moment its object is enabled and after a given time; the paused cases show the
// kinds that run on unscaled time.
TEST_F(WidgetsTest, EachShowUpAnimationStartsFromItsFirstPoseAndReachesItsNext) {
    struct Pose {
        engine::Vec3 scale{1, 1, 1};
        float rotation = 0, y = 40, alpha = 1;
    };
    struct Case {
        EnableAnimationType type;
        float timeScale;
        int frames;
        Pose start, later;
    } cases[] = {
        {EnableAnimationType::ScaleSine, 1, 12, {{0, 0, 0}}, {}},
        {EnableAnimationType::Fade, 1, 20, {.alpha = 0}, {}},
        {EnableAnimationType::Rotate, 0, 180, {}, {.rotation = -90}},          // a quarter of its 12 s turn
        {EnableAnimationType::Rotate, 0, 900, {}, {.rotation = -450}},         // the turns add up
        {EnableAnimationType::Breath, 1, 120, {{1.05f, 0.95f, 1}}, {{0.95f, 1.05f, 1}}},
        {EnableAnimationType::Breath, 1, 240, {{1.05f, 0.95f, 1}}, {{1.05f, 0.95f, 1}}},  // and back
        {EnableAnimationType::Upgrade, 0, 30, {}, {.y = 50}},                  // from the stored place, up 10
        {EnableAnimationType::Upgrade, 0, 60, {}, {.y = 40}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.type)) + " after " + std::to_string(c.frames);
        engine::GameObject& go = engine::GameObject::CreateUI("Badge", &root->transform());
        go.transform().SetLocalPosition({0, 40, 0});
        go.AddComponent<engine::CanvasGroup>();
        auto& anim = go.AddComponent<EnableAnimationHandle>();
        anim.animationType = c.type;
        go.SetActive(false);
        go.transform().SetLocalPosition({0, 7, 0});  // moved since: Upgrade goes back to where it was made
        go.transform().SetLocalScale({1, 1, 1});
        go.transform().SetLocalRotation(33);
        auto expect = [&](const Pose& pose, const char* when) {
            const engine::Transform& t = go.transform();
            EXPECT_NEAR(t.localScale().x, pose.scale.x, 1e-3f) << what << when;
            EXPECT_NEAR(t.localScale().y, pose.scale.y, 1e-3f) << what << when;
            EXPECT_NEAR(go.GetComponent<engine::CanvasGroup>()->alpha(), pose.alpha, 1e-3f) << what << when;
            if (c.type == EnableAnimationType::Rotate)
                EXPECT_NEAR(t.localRotation(), pose.rotation, 0.5f) << what << when;
            if (c.type == EnableAnimationType::Upgrade) EXPECT_NEAR(t.localPosition().y, pose.y, 0.05f) << what << when;
        };
        go.SetActive(true);
        expect(c.start, " at the start");
        engine::Time::SetTimeScale(c.timeScale);
        testsupport::RunFrames(c.frames);
        engine::Time::SetTimeScale(1);
        expect(c.later, " later");
        go.SetActive(false);
        EXPECT_FALSE(engine::Tween::IsTweening(&go.transform())) << what;
        engine::Object::DestroyImmediate(&go);
    }
}

TEST(ButtonFeedback, HapticKindsMapToTheDeviceHaptics) {
    struct Case {
        HapticType type;
        std::optional<HapticTypes> device;
    } cases[] = {{HapticType::None, std::nullopt},
                 {HapticType::MediumImpact, HapticTypes::MediumImpact},
                 {HapticType::Vibrate, HapticTypes::None},
                 {HapticType::Selection, HapticTypes::Selection},
                 {HapticType::Success, HapticTypes::Success},
                 {HapticType::Warning, HapticTypes::Warning},
                 {HapticType::Failure, HapticTypes::Failure},
                 {HapticType::LightImpact, HapticTypes::LightImpact},
                 {HapticType::HeavyImpact, HapticTypes::HeavyImpact}};
    for (const Case& c : cases) EXPECT_EQ(ButtonFeedbackHandler::ToHapticTypes(c.type), c.device);
    EXPECT_EQ(ButtonFeedbackHandler::SfxClipOf(UISfxType::None), nullptr);
}

}  // namespace
