// Whether the player bought freedom from advertising: a record of the save family that is not a section
// of the save.
#pragma once

struct UserAdsFreeData {
    bool isAdsFree = false;
    void InitData() {}
};
