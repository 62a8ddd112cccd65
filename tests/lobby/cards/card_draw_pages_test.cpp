// The evolve page and the card-draw page, which nothing in the game opens yet: the evolve page's icons and
// badges for a step from stage 1, and the card-draw page's one-tap open, its cards, and Collect, which takes
// taps only once the cards have grown in and then ends the draw once.
#include <gtest/gtest.h>

#include <string>

#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_system.h"
#include "lobby/cards/card_views.h"
#include "lobby/cards/evolve_events.h"
#include "lobby/cards/open_card_events.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/cards/ui_evolve.h"
#include "lobby/cards/ui_open_card.h"
#include "tests/meta/meta_fixture.h"
#include "tests/support/harness.h"
#include "tests/support/ui_driver.h"

namespace {

// Both tests open a page by name, send it its data through an event and then read the page's
// widgets, so the page has to be open before the event is sent. The arguments are locals passed by
// address and stay in scope until the checks are done. The draw test also needs the OpenCardSystem
// component, whose callback counts how often a draw ends. It tries each guard twice, by a tap on
// the button and by a direct call to the page's method.
class CardDrawPagesTest : public metatest::MetaTest {
protected:
    // A missing image or sprite gives an empty name, so the check fails with readable text and
    // does not crash.
    static std::string SpriteOf(const engine::Ref<engine::Image>& image) {
        return image && image->sprite() ? image->sprite()->name() : "";
    }
    // An object without a button counts as not interactable, so a wait for true cannot pass by
    // mistake.
    static bool Interactable(const engine::GameObject& go) {
        auto* button = go.GetComponent<engine::Button>();
        return button && button->IsInteractable();
    }
};

TEST_F(CardDrawPagesTest, TheEvolvePageShowsBothStagesOfTheUnitAndATapClosesIt) {
    engine::GameObject* go = Open(CardSystem::kEvolvePageName);
    ASSERT_NE(go, nullptr);
    UIEvolve& page = *go->GetComponent<UIEvolve>();
    EvolveArgs args;
    // The same unit on both sides, so the stage alone must make the pictures differ:
    // icon_footman_1 and icon_star_1 against icon_footman_2 and icon_star_2.
    args.oldUnitName = args.newUnitName = "footman";
    args.oldUnitStage = 1;
    args.newUnitStage = 2;
    EventManager::TriggerEvent(EvolveEvents::EVENT_EVOLVE_REFRESH_UI, &args);
    testsupport::RunFrames(3);
    EXPECT_EQ(SpriteOf(page.img_old_icon), "icon_footman_1");
    EXPECT_EQ(SpriteOf(page.img_new_icon), "icon_footman_2");
    EXPECT_EQ(SpriteOf(page.img_old_mrank), "icon_star_1");
    EXPECT_EQ(SpriteOf(page.img_new_mrank), "icon_star_2");
    testsupport::TapAt({540, 300});
    EXPECT_FALSE(go->activeInHierarchy());
}

TEST_F(CardDrawPagesTest, TheCardDrawPageOpensOnceAndCollectsOnlyAfterTheCardsGrewIn) {
    auto& draws = services->AddComponent<OpenCardSystem>();
    int ended = 0;
    draws.callback = [&] { ++ended; };
    engine::GameObject* go = Open(UIOpenCard::kPageName, UIPageType::Overlay);
    ASSERT_NE(go, nullptr);
    UIOpenCard& page = *go->GetComponent<UIOpenCard>();
    OpenCardArgs args;
    // One entry of each kind: coin and gem get the plain item slot, the footman gets a card slot
    // with the unit's name.
    args.listUnitData = {UserUnit(ItemNames::COIN, 42), UserUnit(ItemNames::GEM, 5), UserUnit("footman", 7)};
    EventManager::TriggerEvent(OpenCardEvents::EVENT_OPEN_CARD, &args);
    testsupport::RunFrames(2);
    EXPECT_TRUE(page.open->activeInHierarchy());
    EXPECT_FALSE(page.get->gameObject().activeInHierarchy());

    testsupport::TapAt({540, 960});
    EXPECT_FALSE(Interactable(*page.open)) << "the open button takes one tap";
    testsupport::RunFrames(1);
    ASSERT_EQ(page.container->childCount(), 3);
    EXPECT_NE(page.container->GetChild(0)->gameObject().GetComponent<UnitViewSlot>(), nullptr);
    EXPECT_NE(page.container->GetChild(1)->gameObject().GetComponent<UnitViewSlot>(), nullptr) << "a gem as a coin";
    ASSERT_NE(page.container->GetChild(2)->gameObject().GetComponent<CardViewSlot>(), nullptr);
    EXPECT_EQ(page.container->GetChild(2)->gameObject().GetComponent<CardViewSlot>()->textName->text(), "Footman");
    // Called directly, because the disabled button no longer passes a tap on. If the method filled
    // the container again, there would be six children and not three.
    page.OnOpen();
    testsupport::RunFrames(1);
    EXPECT_EQ(page.container->childCount(), 3) << "a second open does nothing";

    // The pack goes in 1 s; then Collect shows, but takes taps only once the cards have grown (0.5 s).
    ASSERT_TRUE(testsupport::RunUntil([&] { return page.get->gameObject().activeInHierarchy(); }, 90, "Collect"));
    EXPECT_FALSE(Interactable(page.get->gameObject()));
    // The tap tests the disabled button and the direct OnClose tests the page's own guard; neither
    // may close the page or end the draw.
    testsupport::TapAt(testsupport::ScreenCenterOf(page.get->gameObject()));
    page.OnClose();
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(ended, 0);
    ASSERT_TRUE(testsupport::RunUntil([&] { return Interactable(page.get->gameObject()); }, 60, "Collect takes taps"));
    testsupport::TapAt(testsupport::ScreenCenterOf(page.get->gameObject()));
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_EQ(ended, 1);
}

}  // namespace
