// The player's profile: a nickname, an avatar and a flag in the save's profile section. The profile page
// shows them with the trophy count and changes the avatar (from a fixed set) or the nickname; the header
// shows avatar and nickname. The avatar and flag sets also dress the generated players (TrophyHelper).
//   co_await ProfileSystem::Instance()->Open();          // the header's profile button
//   ProfileSystem::Instance()->OnChangeName("Nova");     // after the name view's check
// Changes are not saved here: they reach the disk with the game's next save.
#pragma once

#include <string>
#include <vector>

#include "core/base/singleton.h"
#include "engine/task/task.h"

class ProfileSystem : public Singleton<ProfileSystem> {
public:
    /// Name of the profile page (also the header's profile hub).
    static constexpr const char* kPageName = "Profile";

    /// The 6 avatars in their fixed order; the first is a new profile's (ProfilePools::avatars).
    static const std::vector<std::string>& listAvatarPool;
    /// The 23 flags in their fixed order; the last is the default flag, a new profile's (ProfilePools::flags).
    static const std::vector<std::string>& listFlagPool;
    static const std::string& DefaultFlag() { return listFlagPool.back(); }

    ProfileSystem() { wantsFrameCalls_ = false; }

    /// The avatar picked on the avatar view and not confirmed yet.
    std::string selectedAvatar;

    /// Takes the saved avatar as the selected one.
    void Init();
    /// Opens the profile page (a normal page), waits for it, then RefreshUI.
    engine::Task<> Open();
    /// Raises the profile page's refresh.
    void RefreshUI();
    /// `selectedAvatar` = avatar.
    void OnAvatarSelect(std::string avatar);
    /// The selected avatar becomes the profile's; the page and the header redraw.
    void OnAvatarConfirm();
    /// `name` becomes the nickname (checked by the name view before); the page and the header redraw.
    void OnChangeName(std::string name);
};
