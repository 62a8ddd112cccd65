#include "competition/profile/profile_system.h"

void ProfileSystem::Init() {
    // TODO(profile): selectedAvatar = the save's userProfile.userAvatar.
}
