#include <gtest/gtest.h>

#include <string>

#include "core/assets/game_assets_manager.h"
#include "core/data/item_data.h"
#include "core/locale/localization.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "tests/support/harness.h"
#include "ui/common/ui_build.h"
#include "engine/time/time.h"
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
