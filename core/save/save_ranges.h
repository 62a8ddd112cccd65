// The ranges the values of a read save must lie in, applied once when the save is read: a hand-edited or
// damaged file can hold values the game never writes (a level of 0, -5 coins, a selection of ten thousand
// units), and every one of them is brought into its range with a line in the log naming the value.
//   GameData::userData = GameData::MergeUserData(parsed, defaults);
//   SaveRanges::Apply(*GameData::userData);   // after the merge: every section is there
// Selected units the unit table does not know are kept in the save (a later table may know them) and left
// out of play by the battle; they are only logged here.
#pragma once

struct UserSaveData;

class SaveRanges {
public:
    /// The highest stage of a unit.
    static constexpr int kMaxStage = 4;
    /// A selection holds at most one unit per cell of the formation grid.
    static constexpr int kMaxSelected = 12;

    /// Brings every value of `save` into its range and returns how many were changed. Sections that are
    /// null are skipped.
    static int Apply(UserSaveData& save);
};
