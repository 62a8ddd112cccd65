/*
 * Shows a chest as a box, a large view of the current item and a grid of results, each driven by
 * calls from outside. The box counts down and animates, the display passes an item to its slot and
 * names it, and the grid builds one slot per item from a template. Both the display and the grid
 * end in ChestViewSlot::Refresh, which sets the pictures, amount and badge. Views can be reused:
 * each opening or draw stops the tweens or timer left from the one before.
 */
#include "lobby/chests/chest_views.h"

#include <fmt/format.h>

#include <vector>

#include "core/assets/asset_names.h"
#include "core/data/enum_info.h"
#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/data/unit_args.h"
#include "core/locale/localization.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/chests/chest_texts.h"
#include "lobby/common/lobby_ui.h"
#include "meta/audio/audio_helper.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/common/ui_icons.h"
#include "ui/widgets/ui_localization.h"

// ---------------------------------------------------------------- slot

void ChestViewSlot::OnDestroy() { StopTweens(); }

// Tweens run on two targets, the transform and the fade group, so both must be cleared. Otherwise
// a delayed tween from an earlier item could still move or fade the slot under a new one.
void ChestViewSlot::StopTweens() {
    engine::Tween::KillAll(&transform());
    if (cg) engine::Tween::KillAll(cg.get());
}

void ChestViewSlot::Init(const std::string& itemName, int num, Rarity rarity, bool isNew, float delay) {
    StopTweens();
    // The zero scale keeps the cell unseen while it waits for its delay, although it is active and
    // already takes its place in the layout.
    transform().SetLocalScale({0, 0, 1});
    engine::Tween::Scale(transform(), 1, growSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay).OnStart([] {
        AudioHelper::PlayUIPop();
    });
    Refresh(itemName, num, rarity, isNew);
}

void ChestViewSlot::OnDraw(const std::string& itemName, int num, bool isNew, Rarity rarity) {
    StopTweens();
    if (cg) {
        // Only this path fades, so the alpha is reset here; a slot drawn a second time would
        // otherwise start out opaque.
        cg->SetAlpha(0);
        engine::Tween::Fade(*cg, 1, drawFadeSeconds).SetDelay(drawDelay);
    }
    // With the defaults, rise and growth run from 0.17 to 0.47 s while the fade ends at 0.37 s, so
    // the item is fully opaque before it comes to rest.
    transform().SetLocalPosition({0, drawRiseFrom, 0});
    engine::Tween::LocalMoveY(transform(), 0, growSeconds).SetEase(engine::Ease::OutSine).SetDelay(drawDelay);
    // OnHide deactivates the slot, so each draw has to activate it again.
    gameObject().SetActive(true);
    transform().SetLocalScale({0, 0, 1});
    engine::Tween::Scale(transform(), 1, growSeconds).SetEase(engine::Ease::OutBack).SetDelay(drawDelay);
    Refresh(itemName, num, rarity, isNew);
}

void ChestViewSlot::Refresh(const std::string& itemName, int num, Rarity rarity, bool isNew) {
    ui::AssignIcon(itemName, imgItem.get());
    ui::AssignSprite(ChestSpriteNames::FRAME_PREFIX + lobbyui::Lower(EnumName(rarity)), imgFrame.get());
    if (textNum) textNum->SetText(std::to_string(num));
    lobbyui::SetActive(objNew, isNew);
}

void ChestViewSlot::OnHide() {
    StopTweens();
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- box

void ChestViewBox::OnShow(const std::string& chestName, int totalItem, std::function<void()> callback) {
    // The name is the stem of all three pictures: "pack_large" gives "pack_large_body",
    // "pack_large_cap" and "pack_large_cap_open".
    ui::AssignSprite(chestName + ChestSpriteNames::BODY, imgChestBody.get());
    ui::AssignSprite(chestName + ChestSpriteNames::CAP, imgChestCap.get());
    ui::AssignSprite(chestName + ChestSpriteNames::CAP_OPEN, imgChestCapOpen.get());
    // The badge stays hidden while the box grows in; OnOpen brings it up from the count stored
    // here.
    lobbyui::SetActive(objHub, false);
    remain = totalItem;
    if (textRemain) textRemain->SetText(std::to_string(remain));
    if (transBox) {
        engine::Tween::KillAll(transBox.get());
        transBox->SetLocalScale({0, 0, 1});
        transBox->SetLocalPosition({0, 0, 0});
        engine::Tween::Scale(*transBox, 1, showSeconds).OnComplete(std::move(callback));
    } else if (callback) {
        // Without a box to animate, the callback runs at once, so the caller's sequence still goes
        // on.
        callback();
    }
    if (animator) animator->SetTrigger(kShowTrigger);
}

void ChestViewBox::OnOpen() {
    // An empty box has nothing to count: its badge would only say 0.
    lobbyui::SetActive(objHub, remain > 0);
}

void ChestViewBox::OnDraw() {
    // With 2 items, the first draw leaves 1 and keeps the badge, the second leaves 0 and hides it.
    // The count isn't clamped, so the caller must draw no more often than there are items.
    remain -= 1;
    if (remain <= 0) lobbyui::SetActive(objHub, false);
    if (textRemain) textRemain->SetText(std::to_string(remain));
    if (animator) animator->SetTrigger(kDrawTrigger);
}

// Builds the clips in code. Their tracks find the children by name, so the box must have children
// called "Body", "Cap" and "CapOpen" for the animations to show.
std::shared_ptr<engine::AnimatorController> ChestViewBox::Controller() {
    using engine::Vec3;
    // The closed cap shows on the way in; from the first draw on the box stays open.
    auto capShown = [](bool open) {
        // The track value says whether the box is open, with 0.5 as the threshold. At 0 "Cap" is
        // shown and "CapOpen" hidden; at 1 it is the other way round. A missing child is skipped.
        return [open](engine::GameObject& box, const float& v) {
            bool showOpen = open ? v > 0.5f : v <= 0.5f;
            if (engine::Transform* t = box.transform().Find(open ? "CapOpen" : "Cap"))
                t->gameObject().SetActive(showOpen);
        };
    };
    auto idle = std::make_shared<engine::AnimationClip>("idle", 0.1f);
    auto show = std::make_shared<engine::AnimationClip>("show", 0.6f);
    // The cap starts its hop at 0.3 s, when the box reaches full size with the default
    // showSeconds, and lands at 0.5 s. A change to one timing calls for the other.
    show->AddLocalPosition("Cap",
                           {{0, Vec3{0, 0, 0}}, {0.3f, Vec3{0, 0, 0}}, {0.4f, Vec3{0, 22, 0}}, {0.5f, Vec3{0, 0, 0}}});
    // The body is squashed most at 0.4 s, just as the cap is highest: 6% wider and 6% lower.
    show->AddLocalScale(
        "Body", {{0, Vec3{1, 1, 1}}, {0.3f, Vec3{1, 1, 1}}, {0.4f, Vec3{1.06f, 0.94f, 1}}, {0.55f, Vec3{1, 1, 1}}});
    // A single key holds the value for the whole clip. Show sets both tracks to 0, which puts the
    // closed cap back after an earlier chest was left open.
    show->AddFloatTrack("", "capOpen", {{0, 0.0f}}, capShown(true));
    show->AddFloatTrack("", "capClosed", {{0, 0.0f}}, capShown(false));
    // The sound falls on the moment the cap lands. The event name must match the one registered in
    // ChestViewBoxAnimationEvent::Awake.
    show->AddEvent(0.5f, "OnSoundShow");
    auto draw = std::make_shared<engine::AnimationClip>("draw", 0.45f);
    // The body rocks 6 degrees each way, then 3, and is upright again at 0.3 s, when the cap is
    // back down and the open sound plays.
    draw->AddLocalRotation("Body", {{0, 0.0f}, {0.08f, -6.0f}, {0.16f, 6.0f}, {0.24f, -3.0f}, {0.3f, 0.0f}});
    draw->AddLocalPosition("CapOpen", {{0, Vec3{0, 0, 0}}, {0.12f, Vec3{0, 36, 0}}, {0.3f, Vec3{0, 0, 0}}});
    draw->AddFloatTrack("", "capOpen", {{0, 1.0f}}, capShown(true));
    draw->AddFloatTrack("", "capClosed", {{0, 1.0f}}, capShown(false));
    draw->AddEvent(0, "OnSoundHit");
    draw->AddEvent(0.3f, "OnSoundOpen");

    auto ctrl = std::make_shared<engine::AnimatorController>();
    ctrl->AddParameter(kShowTrigger, engine::AnimatorParameterType::Trigger);
    ctrl->AddParameter(kDrawTrigger, engine::AnimatorParameterType::Trigger);
    ctrl->AddState("idle", idle);
    ctrl->AddState("show", show);
    ctrl->AddState("draw", draw);
    // The transitions start from any state, so a trigger works whichever clip is current. None
    // leads back to idle.
    ctrl->AddAnyStateTransition("show").When(kShowTrigger);
    ctrl->AddAnyStateTransition("draw").When(kDrawTrigger);
    return ctrl;
}

// Ties the event names carried by the clips to the methods. A name changed on one side only would
// leave its sound unplayed.
void ChestViewBoxAnimationEvent::Awake() {
    RegisterAnimationEvent("OnSoundHit", [this] { OnSoundHit(); });
    RegisterAnimationEvent("OnSoundOpen", [this] { OnSoundOpen(); });
    RegisterAnimationEvent("OnSoundShow", [this] { OnSoundShow(); });
}

void ChestViewBoxAnimationEvent::OnSoundHit() { AudioHelper::PlaySFX(kHitSfx); }
void ChestViewBoxAnimationEvent::OnSoundOpen() { AudioHelper::PlaySFX(kOpenSfx); }
void ChestViewBoxAnimationEvent::OnSoundShow() { AudioHelper::PlaySFX(kShowSfx); }

// ---------------------------------------------------------------- display

void ChestViewDisplay::OnOpen() {
    gameObject().SetActive(true);
    // Clears what the previous chest left: its last item and name would otherwise show until the
    // first draw.
    if (displayChestSlotView) displayChestSlotView->OnHide();
    if (textName) textName->SetText("");
}

void ChestViewDisplay::OnClose() { gameObject().SetActive(false); }

void ChestViewDisplay::OnDraw(const ChestItemArgs& itemArgs) {
    if (displayChestSlotView)
        displayChestSlotView->OnDraw(itemArgs.itemName, itemArgs.num, itemArgs.isNew, itemArgs.rarity);
    if (textName) textName->SetText(NameOf(itemArgs));
}

// Looks the name up in the same order as ChestSystem::RarityOf, items before units, so that name
// and frame describe the same row. A name in neither table is shown as it is.
std::string ChestViewDisplay::NameOf(const ChestItemArgs& item) {
    if (auto row = GameData::AllItem().find(item.itemName); row != GameData::AllItem().end() && row->second)
        return row->second->displayName;
    // The pattern comes from the localization table at run time, hence fmt::runtime. It gets one
    // argument, the unit's display name, so translations may use only {0}.
    if (auto unit = GameData::AllUnit().find(item.itemName); unit != GameData::AllUnit().end() && unit->second)
        return fmt::format(fmt::runtime(Localization::Get(ChestTexts::UNIT_EXP)), unit->second->unitDisplayName);
    return item.itemName;
}

// ---------------------------------------------------------------- result grid

void ChestViewResult::OnOpen(const std::shared_ptr<ChestItemList>& listChestItemArgs, std::function<void()> callback) {
    gameObject().SetActive(true);
    // Stops the wait of an earlier opening, whose callback would otherwise fire while the new grid
    // is coming up.
    timer_.Stop();
    // The loop walks a copy of the child list, so changes to the container's children can't
    // disturb it.
    if (container) {
        // Hidden at once, destroyed at the end of the frame: the new slots alone take the layout.
        for (engine::Transform* old : std::vector<engine::Transform*>(container->children())) {
            old->gameObject().SetActive(false);
            engine::Object::Destroy(old->gameObject());
        }
    }
    // A missing template leaves the grid empty, but the wait is still counted and the callback
    // still comes.
    const engine::Template* templ = engine::Templates::Find(slotTemplate);
    if (!templ) engine::Log::Error("no template '{}' for the chest's result slots", slotTemplate);
    float wait = 0;
    if (listChestItemArgs) {
        for (size_t i = 0; i < listChestItemArgs->size(); ++i) {
            const ChestItemArgs& item = (*listChestItemArgs)[i];
            if (templ && container) {
                engine::GameObject& cell = engine::Instantiate(*templ, container.get());
                if (auto* slot = cell.GetComponent<ChestViewSlot>())
                    slot->Init(item.itemName, item.num, item.rarity, item.isNew, slotStep * static_cast<float>(i));
            }
            // Three items start at 0, 0.1 and 0.2 s and the callback is due at 0.3 s, one step
            // after the last slot starts growing. An empty or null list gives a wait of 0.
            wait += slotStep;
        }
    }
    timer_ = CoroutineTimer::Start(*this, wait, std::move(callback));
}

void ChestViewResult::OnClose() {
    // The callback must not run for a grid that is already closed.
    timer_.Stop();
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- template

void BuildChestViewSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 260});
    auto& slot = root.AddComponent<ChestViewSlot>();
    // The fade group sits on the root, so frame, icon, amount and badge fade as one.
    slot.cg = &root.AddComponent<engine::CanvasGroup>();
    engine::GameObject& frame = ui::Child(root, "Frame");
    ui::Place(frame, {0.5f, 1}, {0.5f, 1}, {0, 0}, {210, 210});
    // The common frame and the placeholder icon only fill the template; Refresh replaces both for
    // the actual item.
    slot.imgFrame = &ui::Panel(frame, "reward_frame_common");
    slot.imgItem = &ui::Icon(frame, "Icon", SpriteNames::PLACEHOLDER, {0, 0}, {150, 150});
    engine::Text& num = ui::Label(root, "TextNum", "0", ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                                  ui::theme::kTextCounter);
    ui::Place(num.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {220, 56});
    slot.textNum = &num;
    engine::GameObject& badge = ui::Box(root, "New", {1, 1}, {-6, -6}, {96, 44}, {1, 1});
    ui::Panel(badge, "", ui::theme::kBadge);
    ui::LocalizedLabel(badge, "Text", ChestTexts::NEW, ui::theme::kFontCaption, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    slot.objNew = &badge;
    // Starts hidden; Refresh turns it on for items marked as new.
    badge.SetActive(false);
}
