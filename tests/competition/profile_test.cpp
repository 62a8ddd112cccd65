// The profile: the name rule (UTF-16 units, with its tips), and confirmed changes redrawing the page and
// the header.
#include <gtest/gtest.h>

#include "competition/profile/profile_events.h"
#include "competition/profile/profile_system.h"
#include "competition/profile/ui_profile.h"
#include "core/save/user_save_defaults.h"
#include "engine/core/utf8.h"
#include "tests/competition/competition_fixture.h"
#include "ui/shell/header_events.h"

namespace {

using ProfileTest = competitiontest::ServicesTest;

// The number counts copies of the whole string, not bytes or characters; zero or less gives an
// empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Four bytes, one code point and two UTF-16 units: the three ways of counting differ, so a length
// rule using the wrong one fails the cases below.
const std::string kNonBmp = "\xF0\x9F\x98\x80";  // U+1F600: two UTF-16 units

TEST_F(ProfileTest, NamesOfOneToSixteenUtf16UnitsPass) {
    std::vector<std::string>& shown = RecordTips();
    const struct {
        std::string name;
        bool valid;
        const char* tip;
    } cases[] = {
        {"", false, "tip/name_empty"},
        {"a", true, nullptr},
        {Repeat("a", 16), true, nullptr},
        {Repeat("a", 17), false, "tip/name_too_long"},
        {Repeat(kNonBmp, 8), true, nullptr},                      // 8 characters, 16 units
        {Repeat("a", 15) + kNonBmp, false, "tip/name_too_long"},  // 16 characters, 17 units
        {Repeat("\xC3\xA9", 16), true, nullptr},                  // 16 two-byte characters
        {"   ", true, nullptr},
        {"<b>Bold</b>", true, nullptr},
    };
    for (const auto& c : cases) {
        // The recorder's list keeps growing, so it is emptied before each case; otherwise the tip
        // for the empty name would still be there when "a" is checked.
        shown.clear();
        // The check is not a pure query: a refused name also raises its tip, which the next line
        // compares. A null tip in the table stands for no tip at all.
        EXPECT_EQ(ProfileViewChangeName::IsUsernameValid(c.name), c.valid) << c.name;
        EXPECT_EQ(shown, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}) << c.name;
    }
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one; joined up, it would read as a single escape, \xFFb.
    EXPECT_EQ(engine::Utf16Length("a\xFF"
                                  "b"),
              3u);  // a stray byte counts as the character it becomes
}

TEST_F(ProfileTest, ConfirmedChangesReachTheSaveThePageAndTheHeader) {
    // Both recorders are set up before the first change, so their counts cover everything done
    // below.
    auto& refreshes = Record<ProfileRefreshArgs>(ProfileEvents::EVENT_PROFILE_REFRESH_UI);
    auto& headers = Record<HeaderInitArgs>(HeaderEvents::EVENT_HEADER_INIT_UI);
    EXPECT_EQ(profile->selectedAvatar, UserSaveDefaults::AVATAR);
    EXPECT_EQ(ProfileSystem::listAvatarPool.front(), UserSaveDefaults::AVATAR);
    EXPECT_EQ(ProfileSystem::DefaultFlag(), UserSaveDefaults::FLAG);
    EXPECT_EQ(ProfileSystem::listAvatarPool.size(), 6u);
    EXPECT_EQ(ProfileSystem::listFlagPool.size(), 23u);

    // Selecting and confirming are two calls, and confirming takes no argument: it works on the
    // selection made just before, so the order matters.
    profile->OnAvatarSelect("avatar_04");
    profile->OnAvatarConfirm();
    profile->OnChangeName("Nova");
    const UserProfile& p = *GameData::userData->userProfile;
    EXPECT_EQ(p.userAvatar, "avatar_04");
    EXPECT_EQ(p.userName, "Nova");
    EXPECT_EQ(p.userFlag, UserSaveDefaults::FLAG);
    // Two confirmed changes, the avatar and the name, give two events of each kind; an extra one
    // from the selection alone would break the count.
    EXPECT_EQ(refreshes.count, 2);
    EXPECT_EQ(headers.count, 2);
}

}  // namespace
