// The unlock page in the started game: a unit card and a weather card with the bars hidden, and the close
// of a unit card flying its icon to the card tab under the acting overlay, with the tutorial's step for the
// tutorial's unit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/acting/ui_acting.h"
#include "core/data/award_info.h"
#include "core/data/game_data.h"
#include "core/events/tut_events.h"
#include "core/locale/localization.h"
#include "engine/render/sprite.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/afk/ui_afk.h"
#include "lobby/cards/card_system.h"
#include "lobby/shop/ui_shop.h"
#include "lobby/unlock/ui_unlock.h"
#include "lobby/unlock/unlock_flight.h"
#include "meta/audio/audio_control.h"
#include "tests/startup/game_scene_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/ui_driver.h"
#include "ui/shell/ui_footer.h"
#include "ui/shell/ui_header.h"
#include "ui/shell/ui_main.h"
#include "ui/widgets/dynamic_control.h"

namespace {

// Starts the whole game, opens the unlock page and then works it as a player would: an event fills
// the cards, a tap closes the page, and the tests watch what the close sets off. The helpers read
// the two bars, the blocking overlay and the flying icon from the live UI layers, so a check sees
// the state of the frame it runs in. A card has to be shown before the page is closed, because its
// payload decides which bars come back and whether an icon flies. The last test stands apart and
// looks only at the English texts.
class UnlockPageTest : public gametest::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RunStartUp();
        auto task = UIMain::Instance()->OpenUI(UIUnlock::kPageName, UIPageType::Normal);
        // Opening is a task that needs frames to finish, so its result is read only after the
        // wait. A failed ASSERT in SetUp makes gtest skip the test body, which keeps the tests
        // from using a null page.
        ASSERT_TRUE(testsupport::RunUntil([&] { return task.IsCompleted(); }, 60, "unlock page open"));
        ASSERT_NE(task.GetResult(), nullptr);
        page = task.GetResult()->GetComponent<UIUnlock>();
        acting = UIMain::Instance()->Layer(UIMain::kLayerStatic)->gameObject().GetComponentInChildren<UIActing>(true);
        ASSERT_NE(acting, nullptr);
        // Recording starts before a card is shown, so the counts in the tests begin at zero and
        // miss no step.
        tut = &Record<TutTriggerArgs>(TutEvents::EVENT_ON_TUT_TRIGGER);
    }
    // Sends the refresh event a unit unlock would send. An unknown name makes at() throw, and the
    // payload is a local passed by address, so it is gone once this helper returns.
    void ShowUnits(std::vector<std::string> names, bool showHeader = true, bool showFooter = true) {
        UnlockArgs args;
        for (const std::string& name : names) args.listUnitArgs.push_back(GameData::AllUnit().at(name));
        args.showHeader = showHeader;
        args.showFooter = showFooter;
        EventManager::TriggerEvent(UnlockEvents::EVENT_UNLOCK_REFRESH_UI, &args);
        testsupport::RunFrames(3);  // the sprites arrive
    }
    void Close() {
        // The ASSERT below leaves this helper alone; the calling test runs on after a failure
        // here.
        testsupport::TapAt({540, 960});
        ASSERT_FALSE(page->gameObject().activeInHierarchy()) << "the tap closed the page";
    }
    // A missing mask counts as not blocked, and so does a mask under a hidden parent.
    bool Blocked() const { return acting->objMask && acting->objMask->activeInHierarchy(); }
    // Reads the bar's own flag, so a hidden parent does not matter. The bar must exist under its
    // layer, as the result of Find is used unchecked.
    static bool BarActive(const char* bar) {
        return UIMain::Instance()->Layer(UIMain::kLayerBars)->Find(bar)->gameObject().activeSelf();
    }
    // Knows the flying icon by its component rather than by a name and looks at direct children of
    // the effect layer. Null means that nothing is flying.
    static engine::Transform* Flight() {
        for (engine::Transform* child : UIMain::Instance()->Layer(UIMain::kLayerEffect)->children())
            if (child->gameObject().GetComponent<UnlockFlight>()) return child;
        return nullptr;
    }
    // An absent image or sprite gives an empty string, so a comparison fails with a readable
    // message instead of a crash.
    static std::string SpriteOf(const engine::Image* image) {
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    UIUnlock* page = nullptr;
    UIActing* acting = nullptr;
    gametest::Recorder<TutTriggerArgs>* tut = nullptr;
};

TEST_F(UnlockPageTest, UnitCardShowsItsFirstRowAndItsCloseFliesToTheCardTabUnderTheOverlay) {
    // Two units are sent, and the checks below expect the first. The footer flag stays true, so
    // the close can show that the two flags work separately.
    ShowUnits({"elf_archer", "footman"}, /*showHeader=*/false);
    EXPECT_EQ(page->titleText->text(), "New unit unlocked!");
    EXPECT_EQ(page->textName->text(), "Elf Archer");
    EXPECT_EQ(SpriteOf(page->icon.get()), "icon_elf_archer");
    EXPECT_EQ(SpriteOf(page->imageBg.get()), "unlock_bg_rare");
    EXPECT_TRUE(page->cardTransform->gameObject().activeSelf());
    EXPECT_FALSE(page->weatherTransform->gameObject().activeSelf());
    // Both bars are hidden while the page is open, although the payload allows the footer: its
    // flags take effect at the close.
    EXPECT_FALSE(BarActive(UIHeader::kTemplateAddress));
    EXPECT_FALSE(BarActive(UIFooter::kTemplateAddress));
    EXPECT_TRUE(AudioControl::Instance()->lastPlayTime.contains(UIUnlock::kUnlockSfx));

    Close();
    EXPECT_FALSE(BarActive(UIHeader::kTemplateAddress)) << "the payload kept the header hidden";
    EXPECT_TRUE(BarActive(UIFooter::kTemplateAddress));
    EXPECT_TRUE(Blocked());
    // A Ref turns false when its object is destroyed. The loop below ends on that, which a raw
    // pointer could not tell.
    engine::Ref<engine::Transform> flight = Flight();
    ASSERT_TRUE(flight);
    engine::Vec3 last{};
    float started = engine::Time::time();
    // Three seconds of game time end the loop if the icon never goes away.
    while (flight && engine::Time::time() - started < 3) {
        // Read before the frame runs, since the frame that ends the flight also takes the
        // transform away.
        last = flight->position();
        testsupport::RunFrames(1);
    }
    EXPECT_FALSE(flight) << "the icon is gone after its flight";
    // The tolerance of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(engine::Time::time() - started, UnlockFlight::kDuration, 0.05f);
    engine::Vec2 tab = DynamicControl::Instance()->GetDynamicTargetPosition(CardSystem::kPageName);
    // The last place seen is one frame short of the tab.
    EXPECT_LT(std::hypot(last.x - tab.x, last.y - tab.y), 60);
    EXPECT_FALSE(Blocked()) << "input is free again";
    EXPECT_EQ(tut->count, 0) << "not the tutorial's unit";

    // The player can tap again: the card tab opens its page.
    ASSERT_TRUE(testsupport::Tap(std::string("UI/LayerBars/") + UIFooter::kTemplateAddress + "/GroupTab/Tab_Card"));
    testsupport::RunFrames(30);
    auto* footer = UIMain::Instance()
                       ->Layer(UIMain::kLayerBars)
                       ->Find(UIFooter::kTemplateAddress)
                       ->gameObject()
                       .GetComponent<UIFooter>();
    EXPECT_EQ(footer->selectedTab(), CardSystem::kPageName);
}

TEST_F(UnlockPageTest, TheTutorialUnitsFlightEndsWithTheTutorialStepOnce) {
    // Starts as true, so the final check passes only if the handler ran and found the overlay
    // lifted.
    bool blockedAtStep = true;
    // The overlay is looked at inside the event, because a look some frames later could not tell
    // which of the two came first.
    tut->onEvent = [&](TutTriggerArgs* args) {
        EXPECT_EQ(args->tutType, TutType::Tut7);
        blockedAtStep = Blocked();
    };
    ShowUnits({UIUnlock::kTutorialUnitName});
    Close();
    // Half a second, which has to be shorter than the flight for the next check to mean anything.
    testsupport::RunFrames(30);
    EXPECT_EQ(tut->count, 0) << "only when the icon has landed";
    ASSERT_TRUE(testsupport::RunUntil([&] { return tut->count > 0; }, 200, "Tut7 raised"));
    EXPECT_FALSE(blockedAtStep) << "the overlay is lifted before the tutorial takes over";
    // One more second gives a repeated step the time to show up in the count.
    testsupport::RunFrames(60);
    EXPECT_EQ(tut->count, 1);
}

TEST_F(UnlockPageTest, WeatherCardAfterAClosedUnitCardFliesNothing) {
    ShowUnits({"goblin_bomber"});
    Close();
    // The unit's own flight and overlay must be over first, or the last two checks could pick them
    // up instead of something the weather card started.
    ASSERT_TRUE(testsupport::RunUntil([&] { return !Blocked() && !Flight(); }, 200, "unit flight over"));
    // The tests keep the page pointer from SetUp, so this second opening has to show the same page
    // object.
    auto again = UIMain::Instance()->OpenUI(UIUnlock::kPageName, UIPageType::Normal);
    testsupport::RunFrames(2);
    UnlockArgs args;
    args.weatherName = WeatherUnlockNames::RAIN;
    // The mirror of the first test: here the footer is held back and the header flag keeps its
    // default.
    args.showFooter = false;
    EventManager::TriggerEvent(UnlockEvents::EVENT_UNLOCK_WEATHER_CARD, &args);
    testsupport::RunFrames(3);
    EXPECT_EQ(page->titleText->text(), "New weather unlocked!");
    EXPECT_EQ(page->weatherName->text(), "Rain");
    EXPECT_EQ(SpriteOf(page->weatherIcon.get()), "icon_weather_rain");
    EXPECT_FALSE(page->imageBg->gameObject().activeSelf());
    EXPECT_FALSE(page->cardTransform->gameObject().activeSelf());
    EXPECT_FALSE(BarActive(UIHeader::kTemplateAddress));

    Close();
    EXPECT_TRUE(BarActive(UIHeader::kTemplateAddress));
    EXPECT_FALSE(BarActive(UIFooter::kTemplateAddress)) << "the payload kept the footer hidden";
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Flight(), nullptr);
}

TEST_F(UnlockPageTest, AFlightWhoseIconIsDestroyedStillLiftsTheOverlay) {
    ShowUnits({"night_elf"});
    Close();
    // A third of a second, while the icon is still in the air and the overlay is up.
    testsupport::RunFrames(20);
    ASSERT_TRUE(Blocked());
    // The icon never lands, so lifting the overlay must not depend on the landing. The two frames
    // after it let the destruction take effect.
    engine::Object::Destroy(Flight()->gameObject());
    testsupport::RunFrames(2);
    EXPECT_FALSE(Blocked());
}

TEST(UnlockShopAndSlotMachineTexts, EnglishHasEveryOne) {
    // There is no fixture here, so the test resets the engine itself, before and after, and leaves
    // no loaded texts to its neighbours.
    engine::ResetEngine();
    auto load = Localization::Load("en");
    // No frame is run, so the load has to be complete when the call returns.
    ASSERT_TRUE(load.IsCompleted());
    std::vector<std::string> keys;
    for (const char* key : UnlockTexts::kAll) keys.push_back(key);
    for (const char* key : ShopTexts::kAll) keys.push_back(key);
    for (const char* key : AfkTexts::kAll) keys.push_back(key);
    for (const char* weather :
         {WeatherUnlockNames::RAIN, WeatherUnlockNames::WIND, WeatherUnlockNames::SNOWY, WeatherUnlockNames::THUNDER})
        keys.push_back(std::string(UnlockTexts::WEATHER_PREFIX) + weather);
    // EXPECT keeps the loop going, so one run names each missing key.
    for (const std::string& key : keys) EXPECT_NE(Localization::Find(key), nullptr) << key;
    engine::ResetEngine();
}

}  // namespace
