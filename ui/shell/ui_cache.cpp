/*
 * Stores pages in a map for lookup and their names in a list for age, front being the newest. Add
 * evicts from the back of the list until there is room, and Get moves a hit to the front. Each
 * cached key stands in both containers exactly once, so any change to one must be made to the
 * other.
 */
#include "ui/shell/ui_cache.h"

#include <algorithm>

#include "engine/core/log.h"

// Evicts nothing itself; a smaller capacity takes effect when Add next stores a new key.
void UICache::Init(int size) { maxSize = size; }

engine::GameObject* UICache::Peek(std::string_view key) const {
    auto it = cache_.find(std::string(key));
    return it == cache_.end() ? nullptr : it->second.get();
}

void UICache::Remove(std::string_view key) {
    cache_.erase(std::string(key));
    std::erase(usageOrder_, key);
}

engine::GameObject* UICache::Get(std::string_view key) {
    auto it = cache_.find(std::string(key));
    if (it == cache_.end()) return nullptr;
    engine::GameObject* page = it->second.get();
    // A page waiting to be destroyed still has an object, so it is tested for separately and
    // dropped as a miss.
    if (!page || page->IsDestroyRequested()) {
        Remove(key);
        return nullptr;
    }
    auto pos = std::find(usageOrder_.begin(), usageOrder_.end(), key);
    // Getting C from A, B, C leaves C, A, B: the others keep their relative order.
    std::rotate(usageOrder_.begin(), pos, pos + 1);
    return page;
}

// The least recently opened page that is not on screen; false when every cached page is on screen.
bool UICache::EvictOne() {
    for (auto it = usageOrder_.rbegin(); it != usageOrder_.rend(); ++it) {
        engine::GameObject* page = cache_[*it].get();
        bool gone = !page || page->IsDestroyRequested();
        if (!gone && page->activeInHierarchy()) continue;
        // Copied because Remove erases the string that the iterator points at.
        std::string name = *it;
        Remove(name);
        if (!gone) engine::Object::Destroy(page);
        engine::Log::Info("page cache: '{}' evicted", name);
        return true;
    }
    return false;
}

void UICache::Add(std::string_view key, engine::GameObject* value) {
    std::string name(key);
    if (cache_.contains(name)) {
        std::erase(usageOrder_, key);
    } else {
        // The loop makes room for the new page: with a capacity of 10 and 12 pages held, it evicts
        // three, and the insert brings the count back to 10.
        while (static_cast<int>(usageOrder_.size()) >= maxSize) {
            if (EvictOne()) continue;
            engine::Log::Warning("page cache: all {} cached pages are on screen; keeping '{}' beyond the {}",
                                 usageOrder_.size(), name, maxSize);
            // Trying again would find the same pages on screen, so the loop ends and the new page
            // goes over the limit.
            break;
        }
    }
    cache_[name] = value;
    usageOrder_.insert(usageOrder_.begin(), std::move(name));
}
