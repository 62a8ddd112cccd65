/*
 * Plays a countdown as a single tween sequence over a set of cards, and builds the objects it
 * plays on. ShowTower stores the action, makes the object visible and hands over to Ready, which
 * hides the cards and queues 3, 2, 1 and go through AppendCard. The sequence is kept in sequence_,
 * so a new start or the component's destruction can kill it. On completion the stored action runs
 * first, then the object is hidden.
 */
#include "battle_ui/countdown/ui_battle_ready.h"

#include "engine/core/game_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

namespace {
engine::CanvasGroup* GroupOf(engine::GameObject& card) { return &card.GetOrAddComponent<engine::CanvasGroup>(); }

void ShowSmall(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* card = ref.get();
    if (!card) return;
    card->SetActive(true);
    card->transform().SetLocalScale({0, 0, 1});
    GroupOf(*card)->SetAlpha(0);
}

/// One card's turn: in (scale 1 with out-back and opacity 1), held, out (scale 0.5 and transparent).
void AppendCard(const engine::Sequence& seq, const engine::Ref<engine::GameObject>& ref, float in, float hold,
                float out) {
    // The card is activated when its turn comes, not when the sequence is built, so later cards
    // stay hidden until then.
    seq.AppendCallback([ref] { ShowSmall(ref); });
    engine::GameObject* card = ref.get();
    if (!card) {
        // A missing card still takes up its time, e.g. 0.4 + 0.3 + 0.3 = 1 s, so the later cards
        // keep their beat.
        seq.AppendInterval(in + hold + out);
        return;
    }
    engine::CanvasGroup* group = GroupOf(*card);
    seq.Append(engine::Tween::Scale(card->transform(), engine::Vec3{1, 1, 1}, in).SetEase(engine::Ease::OutBack))
        .Join(engine::Tween::Fade(*group, 1, in))
        .AppendInterval(hold)
        .Append(engine::Tween::Scale(card->transform(), engine::Vec3{0.5f, 0.5f, 1}, out))
        .Join(engine::Tween::Fade(*group, 0, out));
}
}  // namespace

void UIBattleReady::ShowTower(std::function<void()> callback) {
    // The action is not cleared after it has run: calling Ready again on its own would run it
    // again.
    action = std::move(callback);
    canvasGroup = &gameObject().GetOrAddComponent<engine::CanvasGroup>();
    canvasGroup->SetAlpha(1);
    gameObject().SetActive(true);
    Ready();
}

void UIBattleReady::Ready() {
    // Kill the running countdown before the cards are reset, so that two sequences never drive the
    // same cards.
    sequence_.Kill();
    // Inside the loop `go` is the current card's object and hides the member of that name.
    for (auto* card : {&text3, &text2, &text1, &ready, &go})
        if (engine::GameObject* go = card->get()) go->SetActive(false);
    ShowSmall(text3);
    sequence_ = engine::Sequence::Create();
    // text3 is already shown small; its own show callback at the start repeats that harmlessly.
    AppendCard(sequence_, text3, 0.4f, 0.3f, 0.3f);
    AppendCard(sequence_, text2, 0.4f, 0.3f, 0.3f);
    AppendCard(sequence_, text1, 0.4f, 0.3f, 0.3f);
    AppendCard(sequence_, go, 0.5f, 0.2f, 0.3f);
    engine::Ref<UIBattleReady> self = this;
    sequence_.SetTarget(this).OnComplete([self] {
        UIBattleReady* me = self.get();
        if (!me) return;
        // The action may destroy this component, which is why the reference is read again before
        // hiding.
        if (me->action) me->action();
        if (UIBattleReady* still = self.get()) still->gameObject().SetActive(false);
    });
}

void BuildUIBattleReady(engine::GameObject& root) {
    using engine::Color;
    ui::Stretch(root);
    auto& ready = root.AddComponent<UIBattleReady>();
    engine::GameObject* towers[3];
    for (int i = 0; i < 3; ++i) {
        towers[i] = &engine::GameObject::CreateUI("Tower" + std::to_string(i + 1), &root.transform());
        // The x offsets come out as -300, 0 and 300 for i = 0, 1, 2.
        ui::Place(*towers[i], {0.5f, 0.5f}, {0.5f, 0.5f}, {-300.0f + 300.0f * static_cast<float>(i), -420}, {160, 160});
    }
    ready.tower1 = towers[0];
    ready.tower2 = towers[1];
    ready.tower3 = towers[2];
    auto card = [&](const char* name, const std::string& text, bool localized, Color color) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::CreateUI(name, &root.transform());
        ui::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {720, 320});
        engine::Text* label = nullptr;
        if (localized) {
            label = ui::LocalizedLabel(go, "Text", text, 200, engine::TextAnchor::MiddleCenter, color).content.get();
        } else {
            label = &ui::Label(go, "Text", text, 260, engine::TextAnchor::MiddleCenter, color);
        }
        if (label) label->SetFontStyle(engine::Text::FontStyle::Bold);
        go.AddComponent<engine::CanvasGroup>();
        go.SetActive(false);
        return go;
    };
    ready.text3 = &card("Text3", "3", false, ui::theme::kTextEmphasis);
    ready.text2 = &card("Text2", "2", false, ui::theme::kTextEmphasis);
    ready.text1 = &card("Text1", "1", false, ui::theme::kTextEmphasis);
    ready.ready = &card("Ready", UIBattleReady::kReadyKey, true, ui::theme::kTextBright);
    ready.go = &card("Go", UIBattleReady::kGoKey, true, ui::theme::kSignal);
    // The layer starts inactive; ShowTower activates it.
    root.SetActive(false);
}
