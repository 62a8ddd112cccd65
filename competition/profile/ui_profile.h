// The profile page: the player's avatar, nickname, flag and trophies, with a view to pick another avatar
// and a view to type a new nickname. A normal page, opened by ProfileSystem::Open (the header's profile
// button); it redraws on EVENT_PROFILE_REFRESH_UI, which also closes both views.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "competition/profile/profile_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "ui/shell/ui_base.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine

/// One avatar choice of the avatar view.
class ProfileViewAvatarSlot : public engine::Component {
public:
    /// Template address of a slot.
    static constexpr const char* kTemplateAddress = "ProfileViewAvatarSlot";

    ProfileViewAvatarSlot() { wantsFrameCalls_ = false; }

    /// Clears every selection mark of the view.
    std::function<void()> resetSlot;
    std::string avatar;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::GameObject> objSelected;

    /// Keeps both and shows the avatar's icon.
    void Init(std::string avatar, std::function<void()> resetSlot);
    /// The slot's button: clears the other marks, marks this one and makes its avatar the pending choice.
    void OnSelect();
    /// Hides the mark.
    void DeSelect();
};

/// The avatar view: one slot per avatar of the pool, and a confirm button.
class ProfileViewChangeAvatar : public engine::Component {
public:
    ProfileViewChangeAvatar() { wantsFrameCalls_ = false; }

    engine::Ref<engine::Transform> container;
    /// Template address of the slots.
    std::string slotTemplate = ProfileViewAvatarSlot::kTemplateAddress;
    std::vector<engine::Ref<ProfileViewAvatarSlot>> slotList;

    /// Shows the view with a fresh slot per avatar (the marks as the template has them).
    void Open();
    /// Hides every slot's mark.
    void ResetSlot();
    /// Confirms the pending avatar.
    void OnConfirm();
    /// Hides the view.
    void Close();
};

/// The nickname view: a text field and a confirm button.
class ProfileViewChangeName : public engine::Component {
public:
    /// The longest nickname, in UTF-16 code units.
    static constexpr int MaxUsernameLength = 16;

    ProfileViewChangeName() { wantsFrameCalls_ = false; }

    engine::Ref<engine::InputField> inputField;

    /// Shows the view and focuses the field.
    void Open();
    /// Hides the view.
    void Close();
    /// Applies the typed nickname when it is valid; a refused one keeps the view open.
    void OnConfirm();
    /// True for a name of 1..MaxUsernameLength UTF-16 code units; otherwise shows the empty-name or the
    /// too-long tip and is false. Any characters are accepted (spaces too).
    static bool IsUsernameValid(std::string_view username);
};

class UIProfile : public UIBase {
public:
    UIProfile() { wantsFrameCalls_ = false; }

    engine::Ref<ProfileViewChangeAvatar> changeAvatar;
    engine::Ref<ProfileViewChangeName> changeName;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::Image> imgFlag;
    engine::Ref<engine::Text> textUserName;
    engine::Ref<engine::Text> textTrophy;

    /// Shows the saved avatar, flag and nickname and the trophy count, then closes both views.
    void OnRefreshUI(ProfileRefreshArgs* args);
    /// The page's buttons: open the avatar view and the name view.
    void OnChangeAvatar();
    void OnChangeName();

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Builds the profile page's template into `root`.
void BuildUIProfile(engine::GameObject& root);
/// Builds an avatar slot's template into `root`.
void BuildProfileViewAvatarSlot(engine::GameObject& root);
