/*
 * Changes the profile section of the save and tells the page and the header to redraw. An avatar
 * goes through two steps, first held in selectedAvatar and written to the save on confirmation,
 * while a name is written at once.
 */
#include "competition/profile/profile_system.h"

#include "competition/common/profile_pools.h"
#include "competition/profile/profile_events.h"
#include "core/data/game_data.h"
#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "ui/shell/header_control.h"
#include "ui/shell/ui_main.h"

// These are references to the shared pools, not copies.
const std::vector<std::string>& ProfileSystem::listAvatarPool = ProfilePools::avatars;
const std::vector<std::string>& ProfileSystem::listFlagPool = ProfilePools::flags;

namespace {
UserProfile* Profile() {
    const auto& save = GameData::userData;
    if (!save) return nullptr;
    // A save without a profile section gets an empty one here, so null means that there is no save
    // at all.
    if (!save->userProfile) save->userProfile = std::make_shared<UserProfile>();
    return save->userProfile.get();
}
}  // namespace

void ProfileSystem::Init() {
    const UserProfile* profile = Profile();
    selectedAvatar = profile && profile->userAvatar ? *profile->userAvatar : listAvatarPool.front();
}

engine::Task<> ProfileSystem::Open() {
    engine::Ref<ProfileSystem> self = this;
    UIMain* ui = UIMain::Instance();
    if (!ui) {
        engine::Log::Error("no page manager: the profile page cannot open");
        co_return;
    }
    co_await ui->OpenUI(kPageName, UIPageType::Normal);
    // The refresh is raised after the page has opened, so that the page can receive it.
    if (self) self->RefreshUI();
}

void ProfileSystem::RefreshUI() {
    EventManager::TriggerEvent(ProfileEvents::EVENT_PROFILE_REFRESH_UI, ProfileRefreshArgs{});
}

void ProfileSystem::OnAvatarSelect(std::string avatar) { selectedAvatar = std::move(avatar); }

void ProfileSystem::OnAvatarConfirm() {
    UserProfile* profile = Profile();
    if (!profile) {
        engine::Log::Warning("no save: the avatar is not changed");
        return;
    }
    // Written before the refresh, because the redraw reads the save.
    profile->userAvatar = selectedAvatar;
    RefreshUI();
    HeaderControl::Init();
}

void ProfileSystem::OnChangeName(std::string name) {
    UserProfile* profile = Profile();
    if (!profile) {
        engine::Log::Warning("no save: the name is not changed");
        return;
    }
    profile->userName = std::move(name);
    RefreshUI();
    HeaderControl::Init();
}
