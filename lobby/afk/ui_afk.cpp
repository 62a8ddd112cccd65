/*
 * Runs one round on three reels and builds the panel that hosts it. Show raises the run number,
 * starts the reels and launches StopSequence, which asks the remaining reels to slow down in turn;
 * the third reel's callback leads to ShowAward. OnClickClose raises the run number again, so a
 * StopSequence still waiting gives up at its next check. BuildUIAfk supplies the reels, award,
 * button and canvas group that these methods work on.
 */
#include "lobby/afk/ui_afk.h"

#include <string>

#include "engine/task/cancellation.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

engine::CanvasGroup* GroupOf(engine::GameObject* go) { return go ? go->GetComponent<engine::CanvasGroup>() : nullptr; }

}  // namespace

void UIAfk::Show(const AfkSlotMachineArgs& args) {
    action = args.action;
    slotMachineIndex = 0;
    isStartSlotMachine = false;
    // StopSequence receives this number by value and ends once the member differs, so showing the
    // panel again drops the stop requests of the previous run.
    ++run_;

    gameObject().SetActive(true);
    if (award) award->SetActive(false);
    if (btn) btn->gameObject().SetActive(false);
    if (canvasGroup) {
        engine::Tween::KillAll(canvasGroup.get());  // a close still fading out must not hide this run
        canvasGroup->SetAlpha(0);
        engine::Tween::Fade(*canvasGroup, 1, 0.2f);
    }
    OnStartSlotMachine(args);
    // The count is written while the award is still hidden; an awardNum of 5 reads "x5".
    if (award)
        if (engine::Transform* text = award->transform().Find(kAwardTextName))
            if (auto* label = text->gameObject().GetComponent<engine::Text>())
                label->SetText(kAwardPrefix + std::to_string(args.awardNum));
    StopSequence(run_).Forget();
}

void UIAfk::OnStartSlotMachine(const AfkSlotMachineArgs& args) {
    isStartSlotMachine = true;
    engine::Ref<UIAfk> self = this;
    for (size_t i = 0; i < listSlot.size() && i < 3; ++i) {
        if (!listSlot[i]) continue;
        // A reel without an entry in listSelectIndex stops on icon 0: with {4, 2} the three reels
        // get 4, 2 and 0.
        int stop = i < args.listSelectIndex.size() ? args.listSelectIndex[i] : 0;
        std::function<void()> done;
        // Only the third reel carries a callback, since it is the last one asked to stop. The
        // callback tests its Ref because the panel may be gone by then.
        if (i == 2)
            done = [self] {
                if (self) self->ShowAward();
            };
        listSlot[i]->StartScroll(stop, std::move(done));
    }
    if (!listSlot.empty() && listSlot[0]) listSlot[0]->StartSlowScroll();
    slotMachineIndex = 0;
}

// With three reels, the first call moves the index from 0 to 1 and the second from 1 to 2, slowing
// that reel each time. The third finds 2 + 1 not below 3 and only clears the flag.
void UIAfk::OnStopSlotMachine() {
    if (slotMachineIndex + 1 < static_cast<int>(listSlot.size())) {
        ++slotMachineIndex;
        if (listSlot[slotMachineIndex]) listSlot[slotMachineIndex]->StartSlowScroll();
    } else {
        isStartSlotMachine = false;
    }
}

engine::Task<> UIAfk::StopSequence(int run) {
    // The waits add up, so the calls come 1 s, 1.5 s and 2 s into the run. Reel 0 needs none, as
    // OnStartSlotMachine has already slowed it.
    for (float wait : {1.0f, 0.5f, 0.5f}) {
        co_await engine::Delay(wait);
        // Checked after each wait, because a close or a new Show can happen during it. A run
        // closed at 1.2 s never sends reel 2 its request at 1.5 s.
        if (run != run_) co_return;
        OnStopSlotMachine();
    }
}

void UIAfk::ShowAward() {
    engine::CanvasGroup* awardGroup = GroupOf(award.get());
    engine::CanvasGroup* btnGroup = btn ? GroupOf(&btn->gameObject()) : nullptr;
    if (award) award->SetActive(true);
    if (btn) btn->gameObject().SetActive(true);
    // Both objects are active by now, so a missing group costs only the fade, not the award or the
    // button.
    if (!awardGroup || !btnGroup) return;
    awardGroup->SetAlpha(0);
    btnGroup->SetAlpha(0);
    engine::Sequence::Create()
        .Append(engine::Tween::Fade(*awardGroup, 1, 0.2f))
        .Append(engine::Tween::Fade(*btnGroup, 1, 0.2f))
        .SetTarget(this);
}

void UIAfk::OnClickClose() {
    ++run_;  // the stop requests still pending belong to the closed run
    isStartSlotMachine = false;
    for (const auto& slot : listSlot)
        if (slot) slot->SetSlotPosition();
    // The action leaves the member before it is called, so another click during the fade-out finds
    // null and cannot run it twice. The explicit null is needed because a moved-from std::function
    // has an unspecified value.
    std::function<void()> done = std::move(action);
    action = nullptr;
    if (done) done();
    if (!canvasGroup) {
        gameObject().SetActive(false);
        return;
    }
    // The callback outlives this method, so it keeps a Ref to the object and tests it before
    // hiding the panel.
    engine::Ref<engine::GameObject> panel = &gameObject();
    engine::Tween::KillAll(canvasGroup.get());
    engine::Tween::Fade(*canvasGroup, 0, 0.2f).OnComplete([panel] {
        if (panel) panel->SetActive(false);
    });
}

// ---------------------------------------------------------------- template

namespace {

using engine::Color;

const Color kReelBack = Color::FromBytes(14, 18, 34);
const Color kReelWindow = Color::FromBytes(236, 232, 222);
const Color kPayline{1.0f, 0.85f, 0.35f, 0.22f};
constexpr float kIconHeight = 220;
constexpr float kWindowHeight = 3 * kIconHeight;
const char* const kIconSprites[UIAfk::kIconCount] = {"icon_afk_coin",   "icon_afk_gem",    "icon_afk_chest",
                                                     "icon_afk_energy", "icon_afk_trophy", "icon_afk_ticket",
                                                     "icon_afk_star",   "icon_afk_crown"};

AfkSlot& Reel(engine::GameObject& parent, int index, float x) {
    engine::GameObject& reel = engine::GameObject::CreateUI("Reel" + std::to_string(index), &parent.transform());
    ui::Place(reel, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {250, kWindowHeight + 20});
    ui::Panel(reel, "", kReelBack);
    auto& slot = reel.AddComponent<AfkSlot>();
    engine::GameObject& window = engine::GameObject::CreateUI("Window", &reel.transform());
    ui::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {230, kWindowHeight});
    ui::Panel(window, "", kReelWindow);
    window.AddComponent<engine::RectMask>();
    slot.mainView = window.rectTransform();
    // Icon 0 in the middle row, the others above it in band order; the band spans from -4 to +4 icons
    // around the window's bottom edge, so an icon placed above its top comes round from below.
    const float bandBottom = -static_cast<float>(UIAfk::kIconCount / 2) * kIconHeight;
    // Traced with 220 per icon, the band runs from -880 up to, but not including, 880. Icon 0 sits
    // at 330, icon 1 at 550 and icon 2 at 770; icon 3 would land on 990 and wraps to -770, and so
    // on up to icon 7 at 110. The window spans 0 to 660, so icons 7, 0 and 1 show at first.
    for (int i = 0; i < UIAfk::kIconCount; ++i) {
        float y = kWindowHeight / 2 + static_cast<float>(i) * kIconHeight;
        while (y >= bandBottom + UIAfk::kIconCount * kIconHeight) y -= UIAfk::kIconCount * kIconHeight;
        engine::GameObject& icon = engine::GameObject::CreateUI("Icon" + std::to_string(i), &window.transform());
        ui::Place(icon, {0.5f, 0}, {0.5f, 0.5f}, {0, y}, {220, kIconHeight});
        ui::Icon(icon, "Image", kIconSprites[i], {0, 0}, {180, 180});
        // Pushed in icon order, so a position in viewList equals the icon's index in kIconSprites.
        slot.viewList.push_back(icon.rectTransform());
    }
    return slot;
}

}  // namespace

void BuildUIAfk(engine::GameObject& root) {
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::kShade.WithAlpha(0.75f), /*raycastTarget=*/true);
    auto& panel = root.AddComponent<UIAfk>();
    panel.canvasGroup = &root.AddComponent<engine::CanvasGroup>();

    engine::GameObject& main = engine::GameObject::CreateUI("Main", &root.transform());
    ui::Place(main, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 1300});
    ui::Panel(main, "", ui::theme::kPanel);
    panel.main = &main;
    engine::GameObject& title = engine::GameObject::CreateUI("Title", &main.transform());
    ui::Place(title, {0.5f, 1}, {0.5f, 1}, {0, -40}, {860, 110});
    ui::LocalizedLabel(title, "Text", AfkTexts::TITLE, ui::theme::kFontTitle, engine::TextAnchor::MiddleCenter,
                       ui::theme::kPageAccent);

    engine::GameObject& reels = engine::GameObject::CreateUI("Reels", &main.transform());
    ui::Place(reels, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {860, kWindowHeight + 40});
    // The reels' centres fall at -280, 0 and 280; each is 250 wide, which leaves gaps of 30. Their
    // order in listSlot is the order in which they stop.
    for (int i = 0; i < 3; ++i) panel.listSlot.push_back(&Reel(reels, i, (static_cast<float>(i) - 1) * 280));
    // The middle row, where each reel's icon stops.
    engine::GameObject& line = engine::GameObject::CreateUI("Payline", &reels.transform());
    ui::Place(line, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {860, kIconHeight + 10});
    ui::Panel(line, "", kPayline);

    engine::GameObject& award = engine::GameObject::CreateUI("Award", &main.transform());
    ui::Place(award, {0.5f, 0}, {0.5f, 0.5f}, {0, 330}, {800, 140});
    // ShowAward fades through this group and the one on the close button; without both it skips
    // the fade.
    award.AddComponent<engine::CanvasGroup>();
    ui::Label(award, UIAfk::kAwardTextName, "", ui::theme::kFontDisplay, engine::TextAnchor::MiddleCenter,
              ui::theme::kPageAccent);
    award.SetActive(false);
    panel.award = &award;

    engine::GameObject& close = engine::GameObject::CreateUI("BtnClose", &main.transform());
    ui::Place(close, {0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {420, 130});
    ui::Panel(close, "", ui::theme::kButtonPrimary);
    close.AddComponent<engine::CanvasGroup>();
    engine::Ref<UIAfk> ref = &panel;
    panel.btn = &ui::MakeButton(close);
    panel.btn->onClick.AddListener([ref] {
        if (ref) ref->OnClickClose();
    });
    close.AddComponent<ButtonFeedbackHandler>().SfxType = UISfxType::Close;
    ui::LocalizedLabel(close, "Text", AfkTexts::COLLECT, ui::theme::kFontHeading, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    close.SetActive(false);
}
