// A row of result nodes joined by fill segments: each node in turn is stamped with a tick (passed) or a
// cross, a second apart, and the segment after a passed node lights up. Nothing in the end of a battle
// shows it yet; a page that wants it holds one and awaits SetData.
//   co_await row.SetData(3);     // the first three nodes ticked, the rest crossed, segments 0..2 lit
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/task/task.h"
#include "engine/tween/ease.h"

/// One node of the row: a tick and a cross, stamped on as it is reached.
class EndViewNodeSlot : public engine::Component {
public:
    /// The sound of a stamp landing.
    static constexpr const char* kStampSfx = "stamp";

    EndViewNodeSlot() { wantsFrameCalls_ = false; }

    engine::Ref<engine::GameObject> objtick;
    engine::Ref<engine::GameObject> objOut;
    float stampInitialScale = 1.5f;
    float stampDownDuration = 0.2f;
    float stampPressedScale = 0.85f;
    float stampPressedHold = 0.1f;
    float stampReleaseTime = 0.3f;
    float stampFinalScale = 1.0f;
    engine::Ease stampDownEase = engine::Ease::InExpo;
    engine::Ease stampReleaseEase = engine::Ease::OutBack;

    /// Hides the tick and the cross.
    void Reset();
    /// Shows the node with the tick when `isWin`, else the cross, and stamps the mark shown.
    void SetData(bool isWin);
    /// The stamp on `target`, from its scale s when it starts: s x initial, down to s x pressed (the device
    /// vibrates and the stamp sounds as it lands), a hold, then up to s x final.
    void PlayStampAnimation(engine::GameObject& target);
};

class EndViewNode : public engine::Component {
public:
    /// The lit child of a fill segment.
    static constexpr const char* kLitChild = "Lit";
    /// Game time between two nodes.
    static constexpr int kNodeDelayMs = 1000;

    EndViewNode() { wantsFrameCalls_ = false; }

    std::vector<engine::Ref<EndViewNodeSlot>> nodeList;
    std::vector<engine::Ref<engine::Transform>> fillList;

    /// Plays the row for `rank` passed nodes; completes after the last node's wait and segment.
    engine::Task<> SetData(int rank);
};
