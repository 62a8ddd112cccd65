/*
 * Stores group volumes in decibels and turns them into linear gain only when asked. A parameter
 * name maps to the group object itself, so SetFloat and SetVolumeDb write the same value. No gain
 * is cached, so a change to a parent reaches its descendants at the next EffectiveVolume call.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// NaN is tested first because std::clamp would hand it back unchanged; it becomes silence instead.
float ClampDb(float db) {
    if (std::isnan(db)) return AudioMixer::kMinDb;
    return std::clamp(db, AudioMixer::kMinDb, AudioMixer::kMaxDb);
}
}  // namespace

void AudioMixerGroup::SetVolumeDb(float db) { volumeDb_ = ClampDb(db); }

// Multiplying gains equals adding decibels: a group at -6 dB under a master at -14 dB gives
// 10^(-20/20) = 0.1.
float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= AudioMixer::DbToLinear(g->volumeDb_);
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    // The master has to be the first entry, since master() returns groups_.front(); AddGroup only
    // appends.
    groups_.push_back(std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", nullptr)));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
    // The existing group keeps its own parent; the one passed here is ignored.
    if (auto existing = FindGroup(name)) return existing;
    if (!parent) parent = master();
    auto group = std::shared_ptr<AudioMixerGroup>(new AudioMixerGroup(std::move(name), std::move(parent)));
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, std::string_view groupName) {
    auto group = FindGroup(groupName);
    if (!group) {
        Log::Error("mixer {}: cannot expose '{}', no group named '{}'", name_, parameter, groupName);
        return false;
    }
    // Exposing a parameter name again rebinds it to the new group.
    exposed_[std::move(parameter)] = std::move(group);
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    auto it = exposed_.find(std::string(parameter));
    if (it == exposed_.end()) {
        Log::Warning("mixer {}: no exposed parameter '{}'", name_, parameter);
        return false;
    }
    it->second->SetVolumeDb(db);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    auto it = exposed_.find(std::string(parameter));
    if (it == exposed_.end()) return false;
    db = it->second->volumeDb();
    return true;
}

float AudioMixer::DbToLinear(float db) {
    if (std::isnan(db) || db <= kMinDb) return 0;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
    // The negated test also sends NaN to silence.
    if (!(linear > 0)) return kMinDb;
    return std::max(kMinDb, 20.0f * std::log10(linear));
}

}  // namespace engine
