/*
 * Reveals a row of result marks one node at a time. EndViewNode::SetData first clears every fill
 * and slot, then gives each slot its outcome, waits, and sets the lit part of the matching fill.
 * The slot shows a tick or an out mark and starts its stamp, which plays on while the row
 * continues.
 */
#include "lobby/end/end_view_node.h"

#include "core/haptics/haptics.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "meta/audio/audio_control.h"

void EndViewNodeSlot::Reset() {
    if (objtick) objtick->SetActive(false);
    if (objOut) objOut->SetActive(false);
}

void EndViewNodeSlot::SetData(bool isWin) {
    gameObject().SetActive(true);
    if (objtick) objtick->SetActive(isWin);
    if (objOut) objOut->SetActive(!isWin);
    engine::Ref<engine::GameObject> mark = isWin ? objtick : objOut;
    if (mark) PlayStampAnimation(*mark);
}

void EndViewNodeSlot::PlayStampAnimation(engine::GameObject& target) {
    engine::Transform& t = target.transform();
    // The stamp's scales are factors of this entry scale: from 2, a factor of 0.5 ends at 1.
    engine::Vec3 s = t.localScale();
    t.SetLocalScale(s * stampInitialScale);
    engine::Sequence::Create()
        .Append(engine::Tween::Scale(t, s * stampPressedScale, stampDownDuration).SetEase(stampDownEase))
        .AppendCallback([] {
            Haptics::Haptic(HapticTypes::None);
            if (AudioControl* audio = AudioControl::Instance()) audio->PlaySFX(kStampSfx);
        })
        .AppendInterval(stampPressedHold)
        .Append(engine::Tween::Scale(t, s * stampFinalScale, stampReleaseTime).SetEase(stampReleaseEase))
        .SetTarget(&t);
}

engine::Task<> EndViewNode::SetData(int rank) {
    for (const auto& fill : fillList) {
        if (!fill) continue;
        fill->gameObject().SetActive(true);
        for (int c = 0; c < fill->childCount(); ++c) fill->GetChild(c)->gameObject().SetActive(false);
    }
    for (const auto& node : nodeList)
        if (node) node->Reset();
    engine::Ref<EndViewNode> self = this;
    for (size_t i = 0; i < nodeList.size(); ++i) {
        // With rank 3 and five nodes, indices 0 to 2 pass and 3 and 4 do not.
        bool passed = static_cast<int>(i) < rank;
        if (nodeList[i]) nodeList[i]->SetData(passed);
        co_await engine::DelayMs(kNodeDelayMs);
        // The page may be destroyed during the wait, after which fillList must not be touched.
        if (!self) co_return;
        if (i < fillList.size() && fillList[i])
            if (engine::Transform* lit = fillList[i]->Find(kLitChild)) lit->gameObject().SetActive(passed);
    }
}
