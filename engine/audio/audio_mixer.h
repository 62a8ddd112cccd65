// The audio mixer: a tree of named groups under a master group, each with a volume in decibels, and
// named parameters that expose a group's volume to game code. Sources feed a group; what they play is
// scaled by the linear gain of their group and of every group above it. -80 dB (or less) is silence.
//   auto mixer = engine::AudioMixer::Create("Main");
//   auto sfx = mixer->AddGroup("SFX");
//   mixer->ExposeVolume("SfxVolume", "SFX");
//   mixer->SetFloat("SfxVolume", -80);          // muted; sources keep playing silently
//   source.outputAudioMixerGroup = sfx;
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioMixer;

/// One group of the mixer. Owned through shared pointers; a group keeps its parent alive.
class AudioMixerGroup {
public:
    /// The group's name, as FindGroup knows it.
    const std::string& name() const { return name_; }
    /// This group's own volume in dB, clamped to [-80, 20].
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);
    /// The group above this one (null for the master).
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    /// Linear gain of this group times that of every group above it (0 when any of them is muted).
    float EffectiveVolume() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0;
};

class AudioMixer {
public:
    static constexpr float kMinDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    /// A new mixer with its "Master" group.
    static std::shared_ptr<AudioMixer> Create(std::string name = "Mixer");

    const std::string& name() const { return name_; }
    /// The root group every other group feeds.
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    /// Adds a group under `parent` (the master when null). A name already in use returns that group.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    /// The group of that name, or null.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

    /// Exposes the volume of the group `groupName` as the parameter `parameter`; false when no such group.
    bool ExposeVolume(std::string parameter, std::string_view groupName);
    /// Sets an exposed volume parameter in dB (clamped to [-80, 20]); false when the name is not exposed.
    bool SetFloat(std::string_view parameter, float db);
    /// Reads an exposed volume parameter in dB; false (and `db` untouched) when the name is not exposed.
    bool GetFloat(std::string_view parameter, float& db) const;

    /// 10^(dB/20), and exactly 0 at or below -80 dB.
    static float DbToLinear(float db);
    /// The inverse of DbToLinear; 0 and below give -80 dB.
    static float LinearToDb(float linear);

private:
    explicit AudioMixer(std::string name);
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::unordered_map<std::string, std::shared_ptr<AudioMixerGroup>> exposed_;
};

}  // namespace engine
