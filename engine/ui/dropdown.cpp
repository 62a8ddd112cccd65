/*
 * Keeps a list of options and a chosen index, mirrors the choice in the caption, and builds the
 * open list from scratch each time it is shown. Show puts a stretched, transparent click catcher
 * on its own high-sorted canvas under the root canvas, with a panel of option rows inside it. A
 * row click goes through Set, which clamps, refreshes the caption and then notifies, after which
 * Hide destroys the whole tree. Whether list_ still refers to an object is what tells open from
 * closed.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options_.push_back({t, nullptr});
    // value_ is kept, so options added to an empty list show option 0 at once, without an event.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool notify) {
    // The empty case comes first because std::clamp needs low <= high, and an empty list would
    // give 0 and -1. With 3 options, 7 becomes 2 and -4 becomes 0.
    v = options_.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[value_] : nullptr;
    if (Text* t = captionText_.get()) t->SetText(o ? o->text : "");
    if (Image* i = captionImage_.get()) {
        i->SetSprite(o ? o->image : nullptr);
        i->SetEnabled(o && o->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !IsInteractable()) return;
    if (isExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas, not under this object, so it has to be closed
    // explicitly.
    Hide();
}

void Dropdown::Show() {
    if (isExpanded() || options_.empty()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    Transform& rootT = canvas->rootCanvas()->transform();
    auto& list = GameObject::CreateUI("Dropdown List", &rootT);
    list_ = &list;
    auto& lrt = *list.rectTransform();
    lrt.anchorMin = {0, 0};
    lrt.anchorMax = {1, 1};
    lrt.sizeDelta = {0, 0};
    auto& c = list.AddComponent<Canvas>();
    c.SetOverrideSorting(true);
    c.SetSortingOrder(30000);
    // A click anywhere outside the options closes them.
    auto& blocker = list.AddComponent<Image>();
    blocker.SetColor(Color::clear());
    list.AddComponent<Button>().onClick.AddListener([this] { Hide(); });

    // The options sit under the caption, or above it when there is no room below.
    auto& own = *gameObject().rectTransform();
    Vec3 corners[4];
    own.GetWorldCorners(corners);
    Affine2D toRoot = rootT.localToWorld().Inverse();
    Vec3 bl = toRoot.Apply(corners[0]), tr = toRoot.Apply(corners[2]);
    auto* rootRect = RectTransform::Of(&rootT);
    Rect area = rootRect ? rootRect->rect() : Rect{};
    float height = itemHeight_ * options_.size();
    // Opens downward when the rows fit below, and also when they fit neither way. Three 60-unit
    // rows need 180: with 100 free under the caption and 200 over it, the list goes up.
    bool below = bl.y - height >= area.yMin() || tr.y + height > area.yMax();
    auto& panel = GameObject::CreateUI("Options", &list.transform());
    auto& prt = *panel.rectTransform();
    prt.anchorMin = prt.anchorMax = {0.5f, 0.5f};
    prt.pivot = {0, below ? 1.0f : 0.0f};
    prt.sizeDelta = {tr.x - bl.x, height};
    // The panel is anchored to the centre of the area, so the root-space corner is made relative
    // to that centre.
    prt.anchoredPosition = {bl.x - area.center().x, (below ? bl.y : tr.y) - area.center().y};
    panel.AddComponent<Image>().SetColor(Color::FromBytes(40, 44, 52, 245));
    Text* caption = captionText_.get();
    int fontSize = itemFontSize_ > 0 ? itemFontSize_ : caption ? caption->fontSize() : 28;
    for (size_t i = 0; i < options_.size(); ++i) {
        auto& item = GameObject::CreateUI("Item " + std::to_string(i), &panel.transform());
        auto& irt = *item.rectTransform();
        irt.anchorMin = {0, 1};
        irt.anchorMax = {1, 1};
        irt.pivot = {0.5f, 1};
        irt.sizeDelta = {0, itemHeight_};
        irt.anchoredPosition = {0, -itemHeight_ * i};
        auto& bg = item.AddComponent<Image>();
        bg.SetColor(static_cast<int>(i) == value_ ? Color::FromBytes(70, 110, 170) : Color::FromBytes(40, 44, 52, 0));
        // Copied so that each listener keeps its own row number after the loop moves on.
        int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick.AddListener([this, index] {
            SetValue(index);
            Hide();
        });
        auto& label = GameObject::CreateUI("Label", &item.transform());
        auto& lrt2 = *label.rectTransform();
        lrt2.anchorMin = {0, 0};
        lrt2.anchorMax = {1, 1};
        lrt2.sizeDelta = {-24, 0};
        auto& t = label.AddComponent<Text>();
        t.SetText(options_[i].text);
        t.SetFontSize(fontSize);
        t.SetAlignment(TextAnchor::MiddleLeft);
        t.SetRaycastTarget(false);
    }
}

void Dropdown::Hide() {
    if (GameObject* l = list_.get()) {
        // Deferred: this runs inside a click handler of the list itself.
        l->SetActive(false);
        Object::Destroy(l);
    }
    // Forgets the list at once, so isExpanded is false and Show can build a new one before the
    // deferred destruction happens.
    list_.reset();
}

}  // namespace engine
