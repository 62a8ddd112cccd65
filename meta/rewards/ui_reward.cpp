#include "meta/rewards/ui_reward.h"

#include <cctype>

#include "core/assets/asset_names.h"
#include "core/assets/game_assets_manager.h"
#include "core/data/game_data.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "meta/audio/audio_helper.h"
#include "meta/time/coroutine_timer.h"
#include "ui/common/theme.h"
#include "ui/common/ui_build.h"
#include "ui/widgets/ui_localization.h"

// Subscribed from creation, not from Start: the reward service raises the request in the very frame the page
// is created.
void UIReward::Awake() {
    EventManager::StartListening<RewardViewArgs>(RewardEvents::EVENT_REWARD_OPEN_UI, this, &UIReward::OnOpen);
}

void UIReward::OnDestroy() {
    EventManager::StopListening<RewardViewArgs>(RewardEvents::EVENT_REWARD_OPEN_UI, this, &UIReward::OnOpen);
}

std::string UIReward::FrameSpriteName(const std::string& itemName) {
    std::string rarity = "common";
    const auto& items = GameData::AllItem();
    auto it = items.find(itemName);
    if (it != items.end() && it->second) {
        std::string_view name = EnumName(it->second->rarity);
        if (!name.empty()) {
            rarity.clear();
            for (char c : name) rarity += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return kFramePrefix + rarity;
}

void UIReward::OnOpen(RewardViewArgs* args) {
    if (!args) return;
    AudioHelper::PlaySFX(kRewardSfx);
    callbackClose = args->callbackClose;
    if (objBlock) objBlock->SetActive(true);
    if (objTextContinue) objTextContinue->SetActive(false);
    engine::Transform* cells = container.get();
    if (!cells) {
        engine::Log::Error("the reward page has no container for its cells");
    } else {
        // Hidden at once, destroyed at the end of the frame: the new cells alone take the layout.
        for (engine::Transform* old : std::vector<engine::Transform*>(cells->children())) {
            old->gameObject().SetActive(false);
            engine::Object::Destroy(old->gameObject());
        }
        const engine::Template* templ = engine::Templates::Find(slotTemplate);
        if (!templ) engine::Log::Error("no template '{}' for the reward cells", slotTemplate);
        GameAssetsManager* assets = GameAssetsManager::Instance();
        for (const RewardArgs& reward : args->listRewardArgs) {
            if (!templ) break;
            engine::GameObject& cell = engine::Instantiate(*templ, cells);
            RewardViewSlot* slot = cell.GetComponent<RewardViewSlot>();
            if (!slot) continue;
            if (slot->imgFrame) {
                if (assets)
                    assets->AssignSpriteUI(FrameSpriteName(reward.reward), slot->imgFrame.get());
                else
                    slot->imgFrame->SetSprite(engine::Sprites::Load(FrameSpriteName(reward.reward)));
            }
            if (slot->imgItem) {
                if (assets)
                    assets->AssignIcon(reward.reward, slot->imgItem.get());
                else
                    slot->imgItem->SetSprite(engine::Sprites::Load(SpriteNames::ICON_PREFIX + reward.reward));
            }
            if (slot->textNum) slot->textNum->SetText(std::to_string(reward.num));
        }
    }
    // A second request restarts the second: the prompt never shows sooner after the latest cells.
    promptTimer_.Stop();
    engine::Ref<UIReward> self = this;
    promptTimer_ = CoroutineTimer::StartRealtime(*this, kBlockSeconds, [self] {
        if (!self) return;
        if (self->objTextContinue) self->objTextContinue->SetActive(true);
        if (self->objBlock) self->objBlock->SetActive(false);
    });
}

void UIReward::OnClose() { CloseUI(); }

// ---------------------------------------------------------------- templates

namespace {
// Dark enough that the page behind does not read through the rewards and the prompt (a dimmed button under
// "Tap to continue" would seem to be its label).
constexpr engine::Color kBackdrop = engine::Color::FromBytes(8, 10, 20, 240);
}  // namespace

void BuildRewardViewSlot(engine::GameObject& root) {
    ui::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 260});
    auto& slot = root.AddComponent<RewardViewSlot>();
    engine::GameObject& frame = ui::Child(root, "Frame");
    ui::Place(frame, {0.5f, 1}, {0.5f, 1}, {0, 0}, {210, 210});
    slot.imgFrame = &ui::Panel(frame, "reward_frame_common");
    slot.imgItem = &ui::Icon(frame, "Icon", SpriteNames::PLACEHOLDER, {0, 0}, {150, 150});
    engine::Text& num = ui::Label(root, "TextNum", "0", ui::theme::kFontSubhead, engine::TextAnchor::MiddleCenter,
                                  ui::theme::kTextCounter);
    ui::Place(num.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {220, 56});
    slot.textNum = &num;
}

void BuildUIReward(engine::GameObject& root) {
    ui::Stretch(root);
    auto& page = root.AddComponent<UIReward>();
    // The backdrop is the page's close control: once the blocker is gone a tap anywhere continues.
    engine::GameObject& backdrop = ui::Child(root, "Backdrop");
    ui::Panel(backdrop, "", kBackdrop);
    engine::Ref<UIReward> self = &page;
    ui::MakeButton(backdrop).onClick.AddListener([self] {
        if (self) self->OnClose();
    });

    engine::GameObject& title = engine::GameObject::CreateUI("Title", &root.transform());
    ui::Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 520}, {900, 120});
    ui::LocalizedLabel(title, "Text", UIReward::TEXT_TITLE, 84, engine::TextAnchor::MiddleCenter,
                       ui::theme::kWindowAccent);

    engine::GameObject& container = engine::GameObject::CreateUI("Container", &root.transform());
    ui::Place(container, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 800});
    auto& grid = container.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({220, 260});
    grid.SetSpacing({26, 30});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    grid.SetChildAlignment(engine::TextAnchor::UpperCenter);
    page.container = &container.transform();

    engine::GameObject& prompt = engine::GameObject::CreateUI("TextContinue", &root.transform());
    // Just below the rewards, above where the home pages keep their big buttons (the lobby's Play).
    ui::Place(prompt, {0.5f, 0}, {0.5f, 0}, {0, 520}, {900, 90});
    ui::LocalizedLabel(prompt, "Text", UIReward::TEXT_CONTINUE, ui::theme::kFontLead, engine::TextAnchor::MiddleCenter,
                       ui::theme::kTextStatus);
    prompt.SetActive(false);
    page.objTextContinue = &prompt;

    // Over everything of the page: swallows the taps of its first second.
    engine::GameObject& block = ui::Child(root, "Block");
    ui::Panel(block, "", engine::Color::clear(), /*raycastTarget=*/true);
    page.objBlock = &block;
}
