// A slot of a bracket-tree view: the entrant's number and avatar on the end of a bracket line, with the
// you-marker, an out marker and a searching marker shown while the avatar is on its way. A piece of the
// tournament page's kit (its template is registered); nothing in the game drives it.
//   slot.SetData(info, [] { /* avatar in */ });   // info.delay seconds of searching, then the avatar drops in
// Runs on real (unscaled) time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MatchViewMiniSlot : public engine::Component {
public:
    static constexpr const char* kTemplateAddress = "MatchViewMiniSlot";

    MatchViewMiniSlot() { wantsFrameCalls_ = false; }

    /// The bracket line.
    engine::Ref<engine::Image> lineRenderer;
    engine::Ref<engine::GameObject> objPlayer;
    engine::Ref<engine::Text> index;
    engine::Ref<engine::Image> imgAvatar;
    engine::Ref<engine::GameObject> objOut;
    /// Shown while the avatar is being searched for.
    engine::Ref<engine::GameObject> find;
    bool isLoaded = false;

    /// The number (index + 1), the avatar after `info.delay`, the you-marker, the out marker when not isWin.
    void SetData(const MatchPlayerInfo& info, std::function<void()> callback);
    /// Hides the avatar and shows the searching marker for `delay` seconds, then shows the avatar: dropping
    /// in (as a grid slot's first stage) when the delay is above 0, at once otherwise; then isLoaded and
    /// `callback`.
    void SetAvatar(const std::string& avatar, float delay, std::function<void()> callback);
    void SetColor(engine::Color color);
    /// The out marker when not `isWin`.
    void SetWin(bool isWin);
    void OnHideAvatar();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> AvatarRoutine(float delay, std::function<void()> callback, engine::CancellationToken token);
    std::unique_ptr<engine::CancellationTokenSource> cts_;
    engine::Vec3 restPosition_{};
    engine::Vec3 restScale_{1, 1, 1};
};

/// Builds a bracket-tree slot into `root`.
void BuildMatchViewMiniSlot(engine::GameObject& root);
