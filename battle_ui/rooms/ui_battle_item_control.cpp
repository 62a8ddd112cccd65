/*
 * Runs the relic bar, its description bubble and the four special-room panels. Init resets all
 * three for a battle and has Refresh make one icon per relic in the run's item list; AddItem adds
 * one more without a rebuild. Icon taps come back through OnClickItem, where selectItem and
 * isShowInfo decide between opening and closing the bubble. The Show methods share ShowPanel,
 * which fills one panel and slides the common frame in, and Close reverses the slide before hiding
 * the panels. The builder at the end creates the objects and binds the fields the methods use.
 */
#include "battle_ui/rooms/ui_battle_item_control.h"

#include <algorithm>

#include "battle/items/battle_item_system.h"
#include "battle/run/battle_system.h"
#include "battle_ui/rooms/ui_battle_item.h"
#include "battle_ui/rooms/ui_battle_special_select.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"

namespace {

// Both overloads accept null, so callers can pass an unbound Ref's get() without a check of their
// own.
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void SetActive(UIBattleSpecialSelect* panel, bool on) {
    if (panel) panel->gameObject().SetActive(on);
}

// Tweens y alone and leaves x as it is. The start value is read through the getter, and the rect
// is set as the tween's target so that the tween can be found by it.
engine::Tween AnchoredY(engine::RectTransform& rt, float y, float seconds) {
    engine::RectTransform* p = &rt;
    return engine::Tween::To([p] { return p->anchoredPosition.y; }, [p](float v) { p->anchoredPosition.y = v; }, y,
                             seconds)
        .SetTarget(p);
}

/// The icon's picture: the part that flies in while the slot keeps its place in the bar.
engine::Transform* Picture(engine::GameObject& icon) {
    // A template without children gives null, and AddItem then leaves the icon in its slot with no
    // flight.
    return icon.transform().childCount() > 0 ? icon.transform().GetChild(0) : nullptr;
}

/// Width of the description bubble's body and its margin from the screen's edges.
constexpr float kBubbleWidth = 640, kBubbleMargin = 24, kScreenWidth = 1080;
constexpr engine::Color kBubbleText = engine::Color::FromBytes(40, 30, 20);

}  // namespace

// Finds the group that fades the panels, adding one when the object has none. With no select root
// bound it falls back on this component's own object, so the fade then covers the bar and the
// bubble too.
engine::CanvasGroup& UIBattleItemControl::SelectGroup() {
    engine::GameObject& root = select ? select->gameObject() : gameObject();
    engine::CanvasGroup* group = root.GetComponent<engine::CanvasGroup>();
    return group ? *group : root.AddComponent<engine::CanvasGroup>();
}

void UIBattleItemControl::Init() {
    gameObject().SetActive(true);
    if (select) select->gameObject().SetActive(false);
    for (UIBattleSpecialSelect* panel :
         {selectShop.get(), selectThief.get(), selectSpring.get(), selectSacrifice.get()})
        SetActive(panel, false);
    if (itemListTransform) itemListTransform->gameObject().SetActive(true);
    SetActive(infoTransform.get(), false);
    SetActive(infoMask.get(), false);
    isShowInfo = false;
    // Forgets the item of the battle before, so the control no longer shares ownership of it.
    selectItem = nullptr;
    Refresh();
}

// The old icons go even when there is no battle or item system to read from, which leaves the bar
// empty. Relics are added in itemList order, and that is their order in the bar.
void UIBattleItemControl::Refresh() {
    engine::RectTransform* row = itemListTransform.get();
    if (!row) return;
    row->gameObject().SetActive(true);
    SetActive(selectThief.get(), false);
    // Switched off first: they leave the layout now, and are gone at the end of the frame.
    for (engine::GameObject* icon : Icons()) {
        // Icons() skips inactive objects, so a call later in this frame lists the new icons
        // without the ones waiting to be destroyed.
        icon->SetActive(false);
        engine::Object::Destroy(icon);
    }
    BattleSystem* battle = BattleSystem::Instance();
    if (!battle || !battle->battleItemSystem) return;
    for (const auto& item : battle->battleItemSystem->itemList) MakeIcon(item);
}

// Returns a separate list, so the caller can switch off or destroy icons while walking it.
// Children of the row without a UIBattleItem are left out.
std::vector<engine::GameObject*> UIBattleItemControl::Icons() const {
    std::vector<engine::GameObject*> out;
    if (engine::RectTransform* row = itemListTransform.get())
        for (engine::Transform* child : row->children())
            if (child->gameObject().activeSelf() && child->gameObject().GetComponent<UIBattleItem>())
                out.push_back(&child->gameObject());
    return out;
}

// Returns null when there is no row or the template cannot be made into an icon; callers must
// check before using the result. An instance lacking the UIBattleItem view is destroyed, so it
// does not take up a slot.
engine::GameObject* UIBattleItemControl::MakeIcon(std::shared_ptr<const BattleItemArgs> item) {
    engine::RectTransform* row = itemListTransform.get();
    if (!row) return nullptr;
    engine::GameObject* icon = engine::Instantiate(itemTemplate, row);
    UIBattleItem* view = icon ? icon->GetComponent<UIBattleItem>() : nullptr;
    if (!view) {
        engine::Log::Error("the relic icon template '{}' could not be made", itemTemplate);
        if (icon) engine::Object::Destroy(icon);
        return nullptr;
    }
    // The icon's callback outlives this call, so it holds a Ref: a tap after the control is gone
    // does nothing.
    engine::Ref<UIBattleItemControl> self = this;
    view->Init(std::move(item), [self](engine::Transform& t) {
        if (UIBattleItemControl* control = self.get()) control->OnClickItem(t);
    });
    return icon;
}

void UIBattleItemControl::AddItem(engine::Vec3 worldPos, std::shared_ptr<const BattleItemArgs> item) {
    engine::Camera* cam = engine::Camera::main();
    engine::Vec3 p0 = cam ? cam->WorldToScreenPoint(worldPos) : worldPos;
    // The z from WorldToScreenPoint is a depth, which has no use for a picture placed on the flat
    // UI.
    p0.z = 0;
    // The icon takes its slot in the bar at once (the others make room now); only its picture travels,
    // from the gain's screen point to the slot.
    engine::GameObject* icon = MakeIcon(std::move(item));
    if (!icon) return;
    // Without this the new slot would get its place only at the next layout pass. The picture's
    // start is set as a world position below, so a slot moving afterwards would drag it away from
    // the gain's screen point.
    if (engine::RectTransform* row = itemListTransform.get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    engine::Transform* picture = Picture(*icon);
    if (!picture) return;
    // The resting place has to be read before the picture is moved. It is local to the slot, so
    // the flight still ends in the right place if the bar's layout shifts meanwhile.
    engine::Vec3 p1 = picture->localPosition();
    picture->SetPosition(p0);
    picture->SetLocalScale({kGainedScale, kGainedScale, 1});
    // Join runs the scaling alongside the move: the picture waits until 0.5 s, then travels and
    // shrinks together until 1.3 s.
    engine::Sequence::Create()
        .AppendInterval(kGainedWaitSeconds)
        .Append(engine::Tween::LocalMove(*picture, p1, kGainedFlySeconds).SetEase(engine::Ease::InOutQuad))
        .Join(engine::Tween::Scale(*picture, engine::Vec3{1, 1, 1}, kGainedFlySeconds).SetEase(engine::Ease::InOutQuad))
        .SetTarget(picture);
}

// ---------------------------------------------------------------- the panels

void UIBattleItemControl::ShowPanel(UIBattleSpecialSelect* panel, bool fromZero,
                                    const std::function<void(UIBattleSpecialSelect&)>& setUp) {
    if (select) select->gameObject().SetActive(true);
    engine::RectTransform* frame = contorl.get();
    // Puts the frame at its hidden height first, so the slide starts from -700 wherever the frame
    // stood before.
    if (frame) frame->anchoredPosition = {0, kHiddenY};
    engine::CanvasGroup& group = SelectGroup();
    // Without fromZero the fade starts from the group's current alpha, which is 0 in the fresh
    // template and after a completed Close.
    if (fromZero) group.SetAlpha(0);
    // The four share one frame, so showing one hides the rest. A null panel hides them all and
    // skips setUp, but the frame still slides in.
    for (UIBattleSpecialSelect* p : {selectShop.get(), selectThief.get(), selectSpring.get(), selectSacrifice.get()})
        SetActive(p, p == panel);
    if (panel) setUp(*panel);
    engine::Sequence seq = engine::Sequence::Create();
    // OutBack carries the frame a little past kShownY before it settles. Without a frame the fade
    // runs alone.
    if (frame) seq.Append(AnchoredY(*frame, kShownY, kShowSeconds).SetEase(engine::Ease::OutBack));
    seq.Join(engine::Tween::Fade(group, 1.0f, kShowSeconds).SetEase(engine::Ease::OutQuad));
}

void UIBattleItemControl::ShowSpring(const std::vector<std::function<void()>>& listAction,
                                     const std::vector<std::string>& listOptions, bool isAllow) {
    ShowPanel(selectSpring.get(), false, [&](UIBattleSpecialSelect& p) {
        p.SetButton(listAction);
        p.SetButtenText(listOptions);
        p.SetAllowButton(isAllow);
    });
}

void UIBattleItemControl::ShowSacrifice(std::shared_ptr<const BattleItemArgs> item,
                                        const std::vector<std::function<void()>>& listAction,
                                        const std::vector<std::string>& listOptions) {
    // Unlike the spring and the merchant, this offer has no isAllow, so the panel's allowed state
    // is not touched here.
    ShowPanel(selectSacrifice.get(), false, [&](UIBattleSpecialSelect& p) {
        p.SetButton(listAction);
        p.SetButtenText(listOptions);
        p.SetItem(item);
    });
}

void UIBattleItemControl::ShowThief(const std::vector<std::function<void()>>& listAction,
                                    std::shared_ptr<const BattleItemArgs> item) {
    // The one panel that forces the fade to start from alpha 0. It is given actions and an item
    // but no button texts.
    ShowPanel(selectThief.get(), true, [&](UIBattleSpecialSelect& p) {
        p.SetButton(listAction);
        p.SetItem(item);
    });
}

void UIBattleItemControl::ShowMerchant(std::shared_ptr<const BattleItemArgs> item,
                                       const std::vector<std::function<void()>>& listAction,
                                       const std::vector<std::string>& listOptions, bool isAllow) {
    ShowPanel(selectShop.get(), false, [&](UIBattleSpecialSelect& p) {
        p.SetButton(listAction);
        p.SetButtenText(listOptions);
        p.SetItem(item);
        p.SetAllowButton(isAllow);
    });
}

void UIBattleItemControl::Close() {
    engine::CanvasGroup& group = SelectGroup();
    engine::Ref<UIBattleItemControl> self = this;
    engine::Sequence seq = engine::Sequence::Create();
    if (engine::RectTransform* frame = contorl.get())
        seq.Append(AnchoredY(*frame, kHiddenY, kCloseSeconds).SetEase(engine::Ease::InBack));
    seq.Join(engine::Tween::Fade(group, 0.0f, kCloseSeconds).SetEase(engine::Ease::InQuad));
    // The objects stay active until the 0.2 s slide and fade are over; switching them off earlier
    // would cut the animation short. The Ref covers a control destroyed in between.
    seq.OnComplete([self] {
        UIBattleItemControl* control = self.get();
        if (!control) return;
        if (control->select) control->select->gameObject().SetActive(false);
        for (UIBattleSpecialSelect* p : {control->selectShop.get(), control->selectThief.get(),
                                         control->selectSpring.get(), control->selectSacrifice.get()})
            SetActive(p, false);
    });
}

// ---------------------------------------------------------------- the description bubble

void UIBattleItemControl::OnClickItem(engine::Transform& icon) {
    UIBattleItem* view = icon.gameObject().GetComponent<UIBattleItem>();
    std::shared_ptr<const BattleItemArgs> item = view ? view->item : nullptr;
    if (!item) return;
    // Items are compared by pointer, not by content. SelectMask leaves selectItem set, so
    // isShowInfo is needed as well: three taps on one icon open, close and open the bubble.
    if (item == selectItem && isShowInfo) {
        SelectMask();
        return;
    }
    SetActive(infoTransform.get(), true);
    SetActive(infoMask.get(), true);
    if (UIBattleItemInfo* bubble = itemInfo.get()) {
        engine::Vec3 at = icon.position();
        bubble->transform().SetPosition({at.x, at.y, 0});
        // The body hangs under the icon and stays on the screen near its edges.
        if (engine::RectTransform* body = bubble->body.get()) {
            // The shift is 0 unless the body would cross a margin. With half = 320 the limits are
            // 344 - x and 736 - x: an icon at x = 84 gives 260, putting the left edge at 24; x =
            // 540 gives 0; x = 1000 gives -264, putting the right edge at 1056. std::clamp needs
            // the lower limit not above the upper, so the width plus both margins must fit in
            // kScreenWidth.
            float half = kBubbleWidth / 2;
            body->anchoredPosition.x =
                std::clamp(0.0f, kBubbleMargin + half - at.x, kScreenWidth - kBubbleMargin - half - at.x);
        }
        bubble->Init(*item);
    }
    selectItem = item;
    isShowInfo = true;
}

void UIBattleItemControl::SelectMask() {
    // Shared by the mask's button and a second tap on the open icon. Calling it with the bubble
    // already closed changes nothing.
    isShowInfo = false;
    SetActive(infoMask.get(), false);
    SetActive(infoTransform.get(), false);
}

// ---------------------------------------------------------------- the template

void BuildUIBattleItemControl(engine::GameObject& root) {
    ui::Stretch(root);
    auto& control = root.AddComponent<UIBattleItemControl>();
    control.itemTemplate = UIBattleItem::kTemplateAddress;

    // A tap anywhere around an open bubble closes it; the bar stays in front of it, so another icon answers.
    auto& mask = ui::Child(root, "InfoMask");
    // Fully transparent, but a raycast target, so it catches the taps that close the bubble.
    ui::Panel(mask, "", engine::Color::clear(), /*raycastTarget=*/true);
    ui::MakeButton(mask).onClick.AddListener(&control, &UIBattleItemControl::SelectMask);
    control.infoMask = &mask;

    // The relic bar under the top bar, filling from the left.
    auto& row = engine::GameObject::CreateUI("ItemList", &root.transform());
    ui::Place(row, {0, 1}, {0, 1}, {36, -196}, {1008, 220});
    auto& grid = row.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({UIBattleItem::kSize, UIBattleItem::kSize});
    grid.SetSpacing({12, 12});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Nine icons take 9 * 96 + 8 * 12 = 960 of the row's 1008 width, and two lines take 204 of its
    // 220 height. The 19th relic starts a third line below the row's rect.
    grid.SetConstraintCount(9);
    grid.SetChildAlignment(engine::TextAnchor::UpperLeft);
    control.itemListTransform = row.rectTransform();

    // The bubble: placed at the tapped icon, its body under it.
    auto& info = ui::Child(root, "InfoTransform");
    control.infoTransform = &info;
    auto& anchor = engine::GameObject::CreateUI("ItemInfo", &info.transform());
    // The anchor has an icon's size and a centred pivot, so once OnClickItem moves it to the
    // tapped icon it covers that icon.
    ui::Place(anchor, {0, 0}, {0.5f, 0.5f}, {0, 0}, {UIBattleItem::kSize, UIBattleItem::kSize});
    auto& bubble = anchor.AddComponent<UIBattleItemInfo>();
    auto& body = engine::GameObject::CreateUI("Body", &anchor.transform());
    // Hung by its top edge from the anchor's bottom edge, which leaves a gap of 14 under the icon.
    ui::Place(body, {0.5f, 0}, {0.5f, 1}, {0, -14}, {kBubbleWidth, 170});
    ui::Panel(body, "", ui::theme::kParchment.WithAlpha(0.97f));
    auto& textBox = ui::Child(body, "Text");
    ui::Stretch(textBox, 20);
    engine::Text& text =
        ui::Label(textBox, "Text", "", ui::theme::kFontLabel, engine::TextAnchor::MiddleLeft, kBubbleText);
    text.SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    // Long descriptions wrap and then shrink, from kFontLabel down to kFontTiny at the smallest,
    // to fit the fixed body.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(ui::theme::kFontTiny);
    text.SetResizeTextMaxSize(ui::theme::kFontLabel);
    bubble.textName = &text;
    bubble.body = body.rectTransform();
    control.itemInfo = &bubble;

    // The special-room panels: the sliding frame near the bottom inside the faded root.
    auto& selectRoot = ui::Child(root, "Select");
    // Starts at 0 because most panels fade in from the current alpha; at 1 the first one would
    // appear without a fade.
    selectRoot.AddComponent<engine::CanvasGroup>().SetAlpha(0);
    control.select = selectRoot.rectTransform();
    auto& frame = engine::GameObject::CreateUI("Contorl", &selectRoot.transform());
    ui::Place(frame, {0.5f, 0.08f}, {0.5f, 0}, {0, 0}, {1000, 620});
    control.contorl = frame.rectTransform();
    struct Made {
        const char* name;
        UIBattleSpecialSelect::Kind kind;
        // Points at the control's own Ref, so the loop below can bind each panel to its field.
        engine::Ref<UIBattleSpecialSelect>* field;
    };
    for (Made m : {Made{"SelectShop", UIBattleSpecialSelect::Kind::Merchant, &control.selectShop},
                   Made{"SelectThief", UIBattleSpecialSelect::Kind::Thief, &control.selectThief},
                   Made{"SelectSpring", UIBattleSpecialSelect::Kind::Spring, &control.selectSpring},
                   Made{"SelectSacrifice", UIBattleSpecialSelect::Kind::Sacrifice, &control.selectSacrifice}}) {
        auto& panel = ui::Child(frame, m.name);
        // Has to run before the GetComponent below, which looks up the panel's
        // UIBattleSpecialSelect.
        BuildUIBattleSpecialSelect(panel, m.kind);
        *m.field = panel.GetComponent<UIBattleSpecialSelect>();
        panel.SetActive(false);
    }
    // The panels' root, the bubble and the mask start closed, the same state Init restores for
    // each battle.
    selectRoot.SetActive(false);
    info.SetActive(false);
    mask.SetActive(false);
}
