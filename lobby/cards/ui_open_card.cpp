/*
 * Plays one card draw from the sealed pack to the collected cards. The draw's event runs OpenCard,
 * which resets the page, keeps the cards and lets the pack bob; a tap runs OnOpen, which builds
 * the cells, spins and shrinks the pack and then grows the cards in its place. OnClose closes the
 * page and then ends the draw in OpenCardSystem. The buttons' interactable flags guard these
 * steps, and nothing is credited here.
 */
#include "lobby/cards/ui_open_card.h"

#include <cmath>

#include "core/data/game_data.h"
#include "core/data/item_data.h"
#include "core/events/event_manager.h"
#include "core/save/user_save_data.h"
#include "core/save/user_unit_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "lobby/cards/card_texts.h"
#include "lobby/cards/card_views.h"
#include "lobby/cards/open_card_system.h"
#include "lobby/common/lobby_ui.h"
#include "meta/audio/audio_helper.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/button_feedback_handler.h"
#include "ui/widgets/ui_localization.h"

namespace {

// An empty reference or an object without a button is passed over. The overload below does the
// same for a transform, as the page keeps get as a transform and open as a game object.
void SetInteractable(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->SetInteractable(on);
}

void SetInteractable(const engine::Ref<engine::Transform>& t, bool on) {
    if (auto* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr) button->SetInteractable(on);
}

constexpr float kDegrees = 3.14159265f / 180;

}  // namespace

void UIOpenCard::Awake() {
    EventManager::StartListening<OpenCardArgs>(OpenCardEvents::EVENT_OPEN_CARD, this, &UIOpenCard::OpenCard);
}

void UIOpenCard::OnDestroy() {
    EventManager::StopListening<OpenCardArgs>(OpenCardEvents::EVENT_OPEN_CARD, this, &UIOpenCard::OpenCard);
    StopTweens();
}

// Covers each target the page's tweens use: the pack, the prompt, the cards and the page itself,
// which the spin and the shrink name through SetTarget. A new tween needs one of these targets, or
// it would run on into the next draw.
void UIOpenCard::StopTweens() {
    if (packImage) engine::Tween::KillAll(&packImage->transform());
    if (text) engine::Tween::KillAll(text.get());
    if (container) engine::Tween::KillAll(container.get());
    engine::Tween::KillAll(this);
}

void UIOpenCard::ApplyPackTransform() {
    // At scale 1, a turn of 60 degrees gives width 0.5, 90 gives 0 (edge on) and 180 gives -1, a
    // mirrored pack. std::cos takes radians, hence kDegrees.
    if (!packImage) return;
    // A turn about the upright axis, seen from the front: the pack's width follows the cosine of the angle.
    float width = packScale_ * std::cos(packTurn_ * kDegrees);
    packImage->transform().SetLocalScale({width, packScale_, 1});
}

void UIOpenCard::OpenCard(OpenCardArgs* args) {
    if (!args) return;
    // The tweens stop before the fields are reset, since one still running would write its own
    // angle or scale over them.
    StopTweens();
    packScale_ = 1;
    packTurn_ = 0;
    ApplyPackTransform();
    lobbyui::SetActive(packImage, true);
    lobbyui::SetActive(container, false);
    if (packImage) {
        // The bob starts from where the pack stands, so a pack stopped halfway must go back to 0
        // first. With -1 loops it never ends by itself; OnOpen or StopTweens kills it.
        packImage->transform().SetLocalPosition({0, 0, 0});
        engine::Tween::LocalMoveY(packImage->transform(), bobHeight, bobSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (text) {
        text->SetAlpha(0);
        engine::Tween::Fade(*text, 1, 0.1f);
    }
    // Kept for OnOpen, which builds the cells only once the pack is tapped.
    listUnitData = args->listUnitData;
    lobbyui::SetActive(text, true);
    lobbyui::SetActive(open, true);
    lobbyui::SetActive(get, false);
    SetInteractable(open, true);
    SetInteractable(get, false);
}

void UIOpenCard::OnOpen() {
    if (auto* button = open ? open->GetComponent<engine::Button>() : nullptr; button && !button->IsInteractable())
        return;
    // Set before the cells are built: a second tap during the animation ends at the check above,
    // so it neither builds the cells again nor starts a second spin.
    SetInteractable(open, false);
    if (container)
        for (engine::Transform* old : std::vector<engine::Transform*>(container->children())) {
            old->gameObject().SetActive(false);
            engine::Object::Destroy(old->gameObject());
        }
    const engine::Template* unitTemplate = engine::Templates::Find(templateUnit);
    const engine::Template* cardTemplate = engine::Templates::Find(templateCard);
    const auto& save = GameData::userData;
    for (const UserUnit& card : listUnitData) {
        if (!container) break;
        bool currency = card.unitName == ItemNames::COIN || card.unitName == ItemNames::GEM;
        auto row = GameData::AllUnit().find(card.unitName);
        if (currency || row == GameData::AllUnit().end() || !row->second) {
            // Coins and gems (and whatever is no unit) as an icon and an amount.
            if (!unitTemplate) continue;
            engine::GameObject& cell = engine::Instantiate(*unitTemplate, container.get());
            if (auto* slot = cell.GetComponent<UnitViewSlot>()) slot->Init(card);
            continue;
        }
        if (!cardTemplate) continue;
        // A unit as its card, at the level and stage the player has it.
        std::shared_ptr<UserUnit> record = save && save->userUnit ? save->userUnit->OnGetUnit(card.unitName)
                                                                  : std::make_shared<UserUnit>(card.unitName, 0);
        engine::GameObject& cell = engine::Instantiate(*cardTemplate, container.get());
        if (auto* view = cell.GetComponent<CardViewSlot>()) {
            // The card shows the record's level, stage and experience, not the amount won in
            // card.exp. The draw was credited before this page opened, so the record already
            // includes it.
            CardSlotInfo info;
            info.unitName = card.unitName;
            info.unitDisplayName = row->second->unitDisplayName;
            info.rarity = row->second->rarity;
            info.race = row->second->race;
            info.level = record->level;
            info.stage = record->stage;
            info.exp = record->exp;
            view->Init(info);
        }
    }

    if (packImage) engine::Tween::KillAll(&packImage->transform());
    if (text) {
        engine::Tween::KillAll(text.get());
        engine::Tween::Fade(*text, 0, 0.5f);
    }
    AudioHelper::PlaySFX(kOpenSfx);
    engine::Ref<UIOpenCard> self = this;
    // Angle and scale run as two tweens of the same length, each changing its own field.
    // ApplyPackTransform computes the pack's scale from both fields, so neither tween undoes the
    // other.
    engine::Tween::To([self] { return self ? self->packTurn_ : 0.0f; },
                      [self](float v) {
                          if (!self) return;
                          self->packTurn_ = v;
                          self->ApplyPackTransform();
                      },
                      packSpinDegrees, packSeconds)
        .SetEase(engine::Ease::InExpo)
        .SetTarget(this);
    engine::Tween::To([self] { return self ? self->packScale_ : 1.0f; },
                      [self](float v) {
                          if (!self) return;
                          self->packScale_ = v;
                          self->ApplyPackTransform();
                      },
                      packShrinkTo, packSeconds)
        .SetEase(engine::Ease::InBack)
        .SetTarget(this)
        .OnComplete([self] {
            if (!self) return;
            // Spun away: what is left of it would only peek out under the cards.
            lobbyui::SetActive(self->packImage, false);
            // The collect button appears now but takes no tap until the cards have finished
            // growing, as OpenCard left it not interactable.
            lobbyui::SetActive(self->get, true);
            lobbyui::SetActive(self->open, false);
            if (!self->container) return;
            // Scaled to 0 before being shown, so the cards do not flash up at full size ahead of
            // their growth.
            self->container->SetLocalScale({0, 0, 1});
            self->container->gameObject().SetActive(true);
            engine::Tween::Scale(*self->container, 1, self->cardsSeconds)
                .SetEase(engine::Ease::OutBack)
                .OnComplete([self] {
                    if (self) SetInteractable(self->get, true);
                });
        });
}

void UIOpenCard::OnClose() {
    if (auto* button = get ? get->gameObject().GetComponent<engine::Button>() : nullptr;
        button && !button->IsInteractable())
        return;
    // The page closes before the draw ends: Close shows the bars and runs the draw's callback,
    // which therefore starts after this page's own close.
    CloseUI();
    if (OpenCardSystem* draws = OpenCardSystem::Instance())
        draws->Close();
    else
        engine::Log::Warning("OpenCardSystem does not exist; the card-draw page closes without ending a draw");
}

// ---------------------------------------------------------------- template

void BuildUIOpenCard(engine::GameObject& root) {
    using engine::TextAnchor;
    ui::Stretch(root);
    ui::Panel(root, "", ui::theme::Alpha(ui::theme::kBackdrop, 240), /*raycastTarget=*/true);
    auto& page = root.AddComponent<UIOpenCard>();
    page.templateCard = CardViewSlot::kTemplate;
    page.templateUnit = UnitViewSlot::kTemplate;
    engine::Ref<UIOpenCard> ref = &page;

    engine::GameObject& pack = ui::Box(root, "Pack", {0.5f, 0.5f}, {0, 120}, {480, 640}, {0.5f, 0.5f});
    page.packImage = &ui::Panel(pack, OpenCardSystem::PACK_LARGE);

    engine::GameObject& prompt = ui::Box(root, "Text", {0.5f, 0.5f}, {0, -380}, {1000, 100}, {0.5f, 0.5f});
    page.text = &prompt.AddComponent<engine::CanvasGroup>();
    ui::LocalizedLabel(prompt, "Text", CardPageTexts::OPEN_PACK, ui::theme::kFontLead, TextAnchor::MiddleCenter,
                       ui::theme::kTextStatus);

    engine::GameObject& cards = ui::Box(root, "Container", {0.5f, 0.5f}, {0, 160}, {1000, 700}, {0.5f, 0.5f});
    auto& grid = cards.AddComponent<engine::GridLayoutGroup>();
    // Four columns of 236 with gaps of 16 take 992 of the 1000 units, and two rows of 318 with a
    // gap of 24 take 660 of 700, so the big draw's 8 cards fit.
    grid.SetCellSize({236, 318});
    grid.SetSpacing({16, 24});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    grid.SetChildAlignment(TextAnchor::MiddleCenter);
    page.container = &cards.transform();
    cards.SetActive(false);

    // The whole page opens the pack while it is sealed.
    engine::GameObject& open = ui::Child(root, "BtnOpen");
    ui::MakeButton(open).onClick.AddListener([ref] {
        if (ref) ref->OnOpen();
    });
    page.open = &open;

    engine::GameObject& collect = ui::Box(root, "BtnCollect", {0.5f, 0}, {0, 330}, {520, 160}, {0.5f, 0.5f});
    ui::Panel(collect, "", ui::theme::kButtonPrimary, /*raycastTarget=*/true);
    ui::LocalizedLabel(collect, "Text", CardPageTexts::COLLECT, ui::theme::kFontHeading, TextAnchor::MiddleCenter,
                       ui::theme::kTextBright);
    collect.AddComponent<ButtonFeedbackHandler>();
    ui::MakeButton(collect).onClick.AddListener([ref] {
        if (ref) ref->OnClose();
    });
    page.get = &collect.transform();
    collect.SetActive(false);
}
