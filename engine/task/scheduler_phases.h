// The scheduler's entry points for the frame loop (not for game code).
#pragma once

namespace engine::detail {
/// Posted main-thread work, then one pass over the waits that are due.
void RunTaskPhase();
/// The waits for the end of this frame.
void RunEndOfFramePhase();
/// Ends every pending wait with OperationCanceled (engine reset).
void CancelAllWaits();
}  // namespace engine::detail
