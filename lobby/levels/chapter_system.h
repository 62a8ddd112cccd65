// Chapter rules over the save's chapter number: chapters below it are clear, the one equal to it is the
// current one, those above it are locked. Nothing in the game calls them yet.
//   if (ChapterSystem::IsChapterLocked(3)) ...
#pragma once

#include "core/base/singleton.h"

class ChapterSystem : public Singleton<ChapterSystem> {
public:
    ChapterSystem() { wantsFrameCalls_ = false; }

    /// Does nothing.
    void Init() {}
    /// Advances the save's chapter (chapter + 1, wave 0) and announces the unlock as a player action.
    void OnUnlockChapter();
    /// The save's chapter is below `chapterID`.
    static bool IsChapterLocked(int chapterID);
    /// `chapterID` is below the save's chapter.
    static bool IsChapterClear(int chapterID);
};
