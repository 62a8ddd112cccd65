// A dictionary that can be stored as a plain list of key-value pairs and rebuilt from that list after
// loading. Lookups, counts and enumeration read an insertion-ordered map; the list mirrors it in the same
// order and is what gets stored.
//   GenericDictionary<std::string, int> d;
//   d.Add("a", 1); d.Set("b", 2); d.Remove("a");
//   auto stored = d.list();               // [{"b", 2}]
//   loaded.list() = stored; loaded.OnAfterDeserialize();
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

template <class TKey, class TValue>
class GenericDictionary {
public:
    /// The stored form of one entry.
    struct KeyValuePair {
        TKey Key{};
        TValue Value{};
        KeyValuePair() = default;
        KeyValuePair(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
    };

    /// Reported to callers; no operation checks it.
    bool IsReadOnly = false;

    GenericDictionary() = default;

    /// The value of `key`; throws std::out_of_range for a missing key.
    const TValue& Get(const TKey& key) const { return dict_.at(key); }
    /// Sets the value of `key`: an existing entry is replaced in place, a new one is appended.
    void Set(const TKey& key, TValue value) {
        dict_.insert_or_assign(key, value);
        auto it = indexByKey_.find(key);
        if (it != indexByKey_.end()) {
            list_[it->second] = KeyValuePair(key, std::move(value));
        } else {
            list_.emplace_back(key, std::move(value));
            indexByKey_.emplace(key, list_.size() - 1);
        }
    }

    /// Adds a new key; throws std::invalid_argument (changing nothing) when the key is already present.
    void Add(const TKey& key, TValue value) {
        if (dict_.contains(key)) throw std::invalid_argument("the key is already present");
        dict_.emplace(key, value);
        list_.emplace_back(key, std::move(value));
        indexByKey_.emplace(key, list_.size() - 1);
    }
    void Add(const KeyValuePair& pair) { Add(pair.Key, pair.Value); }
    void Add(const std::pair<TKey, TValue>& pair) { Add(pair.first, pair.second); }

    /// Removes `key` from the map and its entry from the list; false when the key is absent.
    bool Remove(const TKey& key) {
        if (dict_.erase(key) == 0) return false;
        auto it = indexByKey_.find(key);
        if (it == indexByKey_.end()) return true;
        const size_t pos = it->second;
        indexByKey_.erase(it);
        list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(pos));
        // Every stored position after the removed one moves down. Walking the index (not the list) stays
        // correct when a rebuild left unindexed duplicate entries in the list.
        for (auto idx = indexByKey_.begin(); idx != indexByKey_.end(); ++idx)
            if (idx->second > pos) idx.value() = idx->second - 1;
        return true;
    }
    /// Removes the entry only when `key` holds exactly `value`.
    bool Remove(const std::pair<TKey, TValue>& pair) { return Contains(pair) && Remove(pair.first); }
    bool Contains(const std::pair<TKey, TValue>& pair) const {
        auto it = dict_.find(pair.first);
        return it != dict_.end() && it->second == pair.second;
    }

    bool ContainsKey(const TKey& key) const { return dict_.contains(key); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = dict_.find(key);
        if (it == dict_.end()) return false;
        value = it->second;
        return true;
    }
    size_t Count() const { return dict_.size(); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& [k, v] : dict_) keys.push_back(k);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (const auto& [k, v] : dict_) values.push_back(v);
        return values;
    }
    auto begin() const { return dict_.begin(); }
    auto end() const { return dict_.end(); }

    /// Empties all three containers; `keyCollision` stays as it is.
    void Clear() {
        dict_.clear();
        list_.clear();
        indexByKey_.clear();
    }

    /// Writes every pair to `array` from `arrayIndex` on. Throws std::invalid_argument for a missing array or
    /// one with too few places, std::out_of_range for a negative index.
    void CopyTo(std::span<std::pair<TKey, TValue>> array, std::ptrdiff_t arrayIndex) const {
        if (array.data() == nullptr && array.empty()) throw std::invalid_argument("no array");
        if (arrayIndex < 0) throw std::out_of_range("negative index");
        if (array.size() < static_cast<size_t>(arrayIndex) + dict_.size())
            throw std::invalid_argument("the array is too small");
        size_t i = static_cast<size_t>(arrayIndex);
        for (const auto& [k, v] : dict_) array[i++] = {k, v};
    }

    /// Nothing to do before storing: every change already updates the list.
    void OnBeforeSerialize() {}
    /// Rebuilds the maps from the stored list; a repeated or absent key sets `keyCollision` and stays out of
    /// the maps (its entry stays in the list).
    void OnAfterDeserialize() {
        dict_.clear();
        indexByKey_.clear();
        keyCollision_ = false;
        for (size_t i = 0; i < list_.size(); ++i) {
            const auto& e = list_[i];
            if (IsAbsentKey(e.Key) || dict_.contains(e.Key)) {
                keyCollision_ = true;
                continue;
            }
            dict_.emplace(e.Key, e.Value);
            indexByKey_.emplace(e.Key, i);
        }
    }

    /// The stored form (insertion order); write to it only before OnAfterDeserialize.
    std::vector<KeyValuePair>& list() { return list_; }
    const std::vector<KeyValuePair>& list() const { return list_; }
    /// The list position stored for `key`, if it is indexed.
    std::optional<size_t> IndexOf(const TKey& key) const {
        auto it = indexByKey_.find(key);
        if (it == indexByKey_.end()) return std::nullopt;
        return it->second;
    }
    bool keyCollision() const { return keyCollision_; }

private:
    template <class K>
    static bool IsAbsentKey(const K&) {
        return false;
    }
    template <class K>
    static bool IsAbsentKey(const std::shared_ptr<K>& k) {
        return !k;
    }
    template <class K>
    static bool IsAbsentKey(const std::optional<K>& k) {
        return !k;
    }
    template <class K>
    static bool IsAbsentKey(K* k) {
        return k == nullptr;
    }

    std::vector<KeyValuePair> list_;
    tsl::ordered_map<TKey, size_t> indexByKey_;
    tsl::ordered_map<TKey, TValue> dict_;
    bool keyCollision_ = false;
};
