// The page cache of the page manager: page objects by their full name, most recently opened first. It
// keeps at most `maxSize` pages; adding one more destroys the least recently opened page that is not on
// screen (parked in a hidden group, or already gone). A page a player is looking at is never destroyed:
// while every cached page is on screen the cache holds more than `maxSize` and gives the extra back with
// the next Add after pages were parked.
//   cache.Init(10);
//   if (engine::GameObject* page = cache.Get("UISetting")) ...   // refreshes its place
//   cache.Add("UISetting", &page);
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class UICache : public engine::Component {
public:
    UICache() { wantsFrameCalls_ = false; }

    /// Capacity; 10 by default.
    int maxSize = 10;

    /// Sets the capacity.
    void Init(int size);
    /// The live page under `key`, moved to the front of the order; null (nothing changed) when it is not
    /// cached. An entry whose page was destroyed by other code is dropped and reads as a miss.
    engine::GameObject* Get(std::string_view key);
    /// Stores `value` under `key` at the front of the order, first evicting least recently opened pages
    /// that are off screen while the cache is full. A key already cached gets the new object (the old one
    /// is left alone).
    void Add(std::string_view key, engine::GameObject* value);

    /// The cached names, most recently opened first.
    const std::vector<std::string>& usageOrder() const { return usageOrder_; }
    /// The page under `key` without touching the order, or null.
    engine::GameObject* Peek(std::string_view key) const;
    int count() const { return static_cast<int>(usageOrder_.size()); }

private:
    void Remove(std::string_view key);
    bool EvictOne();

    std::unordered_map<std::string, engine::Ref<engine::GameObject>> cache_;
    std::vector<std::string> usageOrder_;
};
