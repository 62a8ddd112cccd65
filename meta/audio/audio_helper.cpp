/*
 * Looks up an item's row for its clip name, falls back to the default clip when that name is
 * empty, and sends item and UI sounds alike through PlaySFX, the one place that deals with an
 * absent controller.
 */
#include "meta/audio/audio_helper.h"

#include <string>

#include "core/data/game_data.h"
#include "engine/core/log.h"
#include "meta/audio/audio_control.h"

namespace {
// The item table keeps ownership of the row. A missing name and a null row are both logged and
// give null, which callers take as no sound.
const ItemData* ItemRow(std::string_view itemName) {
    const auto& items = GameData::AllItem();
    auto it = items.find(std::string(itemName));
    if (it == items.end() || !it->second) {
        engine::Log::Error("no item '{}' in the item table: no sound", itemName);
        return nullptr;
    }
    return it->second.get();
}
}  // namespace

void AudioHelper::PlaySFX(std::string_view clipName) {
    if (AudioControl* audio = AudioControl::Instance()) {
        audio->PlaySFX(clipName);
        return;
    }
    engine::Log::Warning("no audio controller: the sound '{}' is not played", clipName);
}

void AudioHelper::OnPlayItemDropSFX(std::string_view itemName) {
    if (const ItemData* item = ItemRow(itemName)) PlaySFX(item->sfxDrop.empty() ? kDefaultDropSfx : item->sfxDrop);
}

void AudioHelper::OnPlayItemCollectSFX(std::string_view itemName) {
    if (const ItemData* item = ItemRow(itemName))
        PlaySFX(item->sfxCollect.empty() ? kDefaultCollectSfx : item->sfxCollect);
}

void AudioHelper::PlayUIPop() { PlaySFX(kUIPopSfx); }
