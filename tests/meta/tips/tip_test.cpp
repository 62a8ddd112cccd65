// Tips: the fade in, the two seconds and the fade out on real time, one tip object reused by the next tip,
// and the kinds the tip layer does not draw.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "meta/tips/ui_tip.h"
#include "tests/meta/meta_fixture.h"
#include "ui/shell/ui_main.h"

namespace {

class TipTest : public metatest::MetaTest {
protected:
    UITip& Layer() const { return *main->Layer(UIMain::kLayerTip)->gameObject().GetComponent<UITip>(); }
    TipView* Shown() const {
        UITip& layer = Layer();
        if (layer.listTip.empty() || !layer.listTip[0]) return nullptr;
        return layer.listTip[0]->GetComponent<TipView>();
    }
    float Alpha() const { return Shown()->group->alpha(); }
    bool Visible() const { return Shown() && Shown()->gameObject().activeInHierarchy(); }
    static void RunSeconds(float s) { testsupport::RunFrames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(TipTest, ATipFadesInHoldsAndFadesOutAlsoWhilePaused) {
    engine::Time::SetTimeScale(0);
    tips->OnTip("Not enough coins");
    ASSERT_TRUE(Visible());
    EXPECT_EQ(Shown()->textTip->text(), "Not enough coins");
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunSeconds(1.7f);  // 1.9 s
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Visible());
    RunSeconds(0.2f);  // 2.1 s: fading
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    RunSeconds(0.2f);  // 2.3 s: gone, but kept for the next tip
    EXPECT_FALSE(Visible());
    ASSERT_EQ(Layer().listTip.size(), 1u);
    tips->OnTip("Again");
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Layer().listTip.size(), 1u);
}

TEST_F(TipTest, ASecondTipReplacesTheFirstAndGetsItsFullTime) {
    tips->OnTip("first");
    RunSeconds(1.5f);
    engine::GameObject* first = &Shown()->gameObject();
    tips->OnTip("second");
    EXPECT_EQ(&Shown()->gameObject(), first) << "one tip object";
    EXPECT_EQ(Shown()->textTip->text(), "second");
    RunSeconds(1.8f);  // 3.3 s after the first, 1.8 s after the second
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    RunSeconds(0.5f);
    EXPECT_FALSE(Visible());
}

TEST_F(TipTest, OnlyTextTipsAreDrawnAndEqualPowersRaiseNothing) {
    auto& heard = Hear<TipArgs>(TipEvents::EVENT_TIP_ON_UI);
    tips->OnTipUnlock({100, 200}, "title", "content");
    tips->OnTipReward({0, 0}, {{ItemNames::COIN, 3}});
    tips->OnTipHubText({0, 0}, "hub");
    tips->OnTipHubTokenInfo({0, 0});
    tips->OnTipPowerChange(5, 5);
    tips->OnTipPowerChange(5, 7);
    EXPECT_EQ(heard.count(), 5) << "the equal power change raised nothing";
    EXPECT_TRUE(Layer().listTip.empty());
    EXPECT_FALSE(Layer().containerTipHub->gameObject().activeSelf());
}

// The hub container is emptied and hidden by its close (a hub put there by hand stands for the hub tips the
// layer does not draw).
TEST_F(TipTest, ClosingTheTipHubEmptiesAndHidesItsContainer) {
    engine::Transform& hub = *Layer().containerTipHub;
    engine::Ref<engine::GameObject> a = &engine::GameObject::CreateUI("HubA", &hub);
    engine::Ref<engine::GameObject> b = &engine::GameObject::CreateUI("HubB", &hub);
    hub.gameObject().SetActive(true);
    Layer().OnCloseTipHub();
    testsupport::RunFrames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(hub.childCount(), 0);
    EXPECT_FALSE(hub.gameObject().activeSelf());
    Layer().OnCloseTipHub();  // closed already: nothing changes
    EXPECT_FALSE(hub.gameObject().activeSelf());
}

}  // namespace
