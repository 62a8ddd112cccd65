/*
 * Passes the battle's requests on to the audio and effects controllers, the analytics SDK and the
 * event manager, keeping no state of its own. Controllers are looked up on each call and skipped
 * when null. The analytics and tutorial calls catch standard exceptions and log them, so these do
 * not unwind into the fight.
 */
#include "battle/hooks/battle_hooks.h"

#include <exception>
#include <string>

#include "core/events/event_manager.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"
#include "meta/audio/audio_control.h"
#include "meta/fx/vfx_control.h"
#include "services/sdk/hub/brisk_quill.h"

namespace BattleHooks {

void PlaySFX(std::string_view name) {
    if (name.empty()) return;
    if (AudioControl* audio = AudioControl::Instance()) audio->PlaySFX(name);
}

void PlayMusic(std::string_view name) {
    AudioControl* audio = AudioControl::Instance();
    if (!audio) {
        engine::Log::Info("music {} (no audio controller)", name);
        return;
    }
    engine::TaskOwnerScope scope(audio);  // the load ends with the controller, not with the battle's step
    // A string is built from the view because the load may outlast the caller's characters, which
    // a string_view does not keep alive.
    audio->PlayBGM(std::string(name)).Forget();
}

void StopMusic() {
    if (AudioControl* audio = AudioControl::Instance()) audio->StopBGM();
}

void PlayVFX(std::string_view name, engine::Vec3 position) {
    if (name.empty()) return;
    if (VFXControl* vfx = VFXControl::Instance()) vfx->OnPlayVFX(name, position);
}

void ReportGameStarted(int level, int room, int rank, int battles) {
    // Logged before the SDK is called, so the start is on record even when the report throws.
    engine::Log::Info("game started: level {} (room {}, rank {}, battles {})", level, room, rank, battles);
    AnalyticsDict properties;
    properties[kPropertyRoom] = room;
    properties[kPropertyRank] = rank;
    properties[kPropertyProgress] = battles;
    try {
        BriskQuill::OnGameStarted(level, properties);
    } catch (const std::exception& ex) {
        engine::Log::Error("the analytics report of the game start failed: {}", ex.what());
    }
}

void ReportGameFinished(bool completed, int score, int level, int room, int rank, int levelProperty) {
    engine::Log::Info("game finished: {} with score {} in level {} (room {}, rank {}, level {})",
                      completed ? "won" : "lost", score, level, room, rank, levelProperty);
    AnalyticsDict properties;
    properties[kPropertyRoom] = room;
    properties[kPropertyRank] = rank;
    properties[kPropertyProgress] = levelProperty;
    try {
        // The score goes out as a float, which holds whole numbers exactly up to 16,777,216.
        BriskQuill::OnGameFinished(completed, static_cast<float>(score), level, properties);
    } catch (const std::exception& ex) {
        engine::Log::Error("the analytics report of the game finish failed: {}", ex.what());
    }
}

void TutTrigger(TutType type) {
    // The arguments live on this stack frame, so a handler may use the pointer only during the
    // call and must copy what it wants to keep.
    TutTriggerArgs args(type);
    try {
        EventManager::TriggerEvent(TutEvents::EVENT_ON_TUT_TRIGGER, &args);
    } catch (const std::exception& ex) {
        engine::Log::Error("the tutorial trigger {} failed: {}", static_cast<int>(type), ex.what());
    }
}

}  // namespace BattleHooks
