// A node of a bracket-tree view: the in-battle marker while its match is played, then the winner's avatar,
// which slides in from where the winner stood (across, then up). A piece of the tournament page's kit (its
// template is registered); nothing in the game drives it.
//   node.SetData(data, winnerSlotWorldPos, [] { /* settled */ });
// Runs on real (unscaled) time.
#pragma once

#include <functional>
#include <memory>

#include "competition/match/match_events.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/task/cancellation.h"
#include "engine/task/task.h"
#include "engine/tween/ease.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class MatchViewNode : public engine::Component {
public:
    static constexpr const char* kTemplateAddress = "MatchViewNode";
    /// The children of the avatar's frame that the node looks up by name.
    static constexpr const char* kAvatarImageName = "ImgAvatar";
    static constexpr const char* kOutMarkerName = "ObjOut";

    MatchViewNode() { wantsFrameCalls_ = false; }

    /// The bracket line.
    engine::Ref<engine::Image> lineRenderer;
    engine::Ref<engine::GameObject> objBattle;
    /// The avatar's frame (with the image and the out marker as named children).
    engine::Ref<engine::RectTransform> objAvatar;
    bool isLoaded = false;
    float moveXDuration = 0.5f;
    float moveYDuration = 0.5f;
    float moveDelay = 0.1f;
    engine::Ease moveXEase = engine::Ease::OutQuad;
    engine::Ease moveYEase = engine::Ease::OutBack;
    /// A start this close to the final place (or none, the zero vector) puts the avatar there at once.
    float minAnimDistance = 20;

    /// The node's result after `data.delay` seconds; the avatar slides in from the world position `start`.
    void SetData(const MatchNodeData& data, engine::Vec2 start, std::function<void()> callback);
    void SetColor(engine::Color color);
    void ShowBattle();
    void HideAvatar();
    /// Shows or hides the frame's out marker.
    void SetOut(bool isOut);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> SetDataRoutine(MatchNodeData data, engine::Vec2 start, std::function<void()> callback,
                                  engine::CancellationToken token);
    engine::GameObject* OutMarker() const;
    std::unique_ptr<engine::CancellationTokenSource> cts_;
    engine::Vec2 rest_{};
};

/// Builds a bracket-tree node into `root`.
void BuildMatchViewNode(engine::GameObject& root);
