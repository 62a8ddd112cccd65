/*
 * Keeps a list of handlers per key and runs them when the key is triggered. The header's templates
 * wrap a member function in a typed handler and pass it here, where the static operations reach
 * the bus through instance_, set in Awake and cleared in OnDestroy. Subscribing, unsubscribing and
 * pruning each build a new list and swap it in, so a delivery can walk its own snapshot while
 * handlers change the dictionary.
 */
#include "core/events/event_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/owner_scope.h"

namespace {
std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // The demangler allocates its result with malloc, so it is freed here once copied; after a
    // failure the pointer is null and free does nothing.
    std::free(name);
    return out;
}
}  // namespace

void EventManager::Awake() {
    if (EventManager* live = instance_.get(); live && live != this) {
        // One bus per game: the first keeps its handlers, a second one removes itself.
        engine::Log::Warning("a second event bus on '{}' removes itself", gameObject().name());
        // Takes the whole game object along, not just this component. Returning before instance_
        // is assigned leaves the first bus in place.
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    eventDictionary.clear();
}

void EventManager::OnDestroy() {
    // A rejected second bus ends here too; without the check it would clear the reference to the
    // live one.
    if (instance_.get() == this) instance_.reset();
}

// The text is built when the handler subscribes, so it can still be logged after the owner is
// gone.
std::string EventManager::Describe(const std::type_info& ownerType, const engine::Object* owner,
                                   const SubscribeLocation& where) {
    std::string objectName;
    if (auto* c = dynamic_cast<const engine::Component*>(owner))
        objectName = c->name();
    else if (auto* go = dynamic_cast<const engine::GameObject*>(owner))
        objectName = go->name();
    std::string file = std::filesystem::path(where.file_name()).filename().string();
    return fmt::format("{} on '{}' (subscribed in {} at {}:{})", Demangle(ownerType), objectName, where.function_name(),
                       file, where.line());
}

void EventManager::ThrowPayloadMismatch(const std::type_info& sent, const std::type_info& expected,
                                        const std::string& handler) {
    throw std::invalid_argument(
        fmt::format("payload {} does not fit handler {} taking {}", Demangle(sent), handler, Demangle(expected)));
}

void EventManager::AddHandler(std::string_view eventName, std::shared_ptr<Handler> handler) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end())
        it = bus->eventDictionary.insert({std::string(eventName), std::make_shared<const HandlerList>()}).first;
    const HandlerList& current = *it->second;
    // The types must be identical: a handler taking UIArgs is refused beside one taking
    // LoadingProgressArgs. Comparing with the first entry is enough, since each later one passed
    // this same check. Once the list is empty the key accepts another type.
    if (!current.empty() && *current.front()->payloadType != *handler->payloadType)
        throw std::invalid_argument(fmt::format("event '{}' carries {}; handler {} takes {}", eventName,
                                                Demangle(*current.front()->payloadType), handler->description,
                                                Demangle(*handler->payloadType)));
    auto next = std::make_shared<HandlerList>(current);
    next->push_back(std::move(handler));
    // The map's iterators give read-only access through `->`; value() is the way to write.
    it.value() = std::move(next);
}

void EventManager::RemoveHandler(std::string_view eventName, const Handler& probe) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) return;
    const HandlerList& current = *it->second;
    // Searches from the end to find the latest subscription. The test comes before the decrement,
    // so a size of 3 visits 2, 1, 0 and an empty list is never entered.
    for (size_t i = current.size(); i-- > 0;) {
        if (!current[i]->SameAs(probe)) continue;
        auto next = std::make_shared<HandlerList>(current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        it.value() = std::move(next);
        // The swap may have freed the list `current` refers to, so the loop must not go on.
        return;
    }
}

void EventManager::Deliver(std::string_view eventName, BaseArgs* payload) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end() || it->second->empty()) return;
    // This copy keeps the list and its handlers alive even if a handler replaces the list or
    // destroys the bus; `it` and `bus` are not used past this point.
    std::shared_ptr<const HandlerList> snapshot = it->second;
    bool sawDead = false;
    for (const auto& handler : *snapshot) {
        // Checked right before each call, because an earlier handler of the same delivery may have
        // destroyed this owner.
        if (!handler->OwnerAlive()) {
            sawDead = true;
            continue;
        }
        engine::TaskOwnerScope scope(handler->owner);
        handler->Invoke(payload);
    }
    // Handlers may have destroyed the bus itself: look it up again.
    if (sawDead) DropDeadHandlers(eventName);
}

void EventManager::DropDeadHandlers(std::string_view eventName) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) return;
    // Starts from the key's present list, not the delivery's snapshot, so handlers added during
    // the delivery survive the pruning.
    auto next = std::make_shared<HandlerList>();
    for (const auto& h : *it->second)
        if (h->OwnerAlive()) next->push_back(h);
    if (next->size() != it->second->size()) it.value() = std::move(next);
}

void EventManager::StopAllListening() {
    EventManager* bus = Instance();
    if (!bus) return;
    std::vector<std::string> keys;
    keys.reserve(bus->eventDictionary.size());
    for (const auto& [key, list] : bus->eventDictionary) keys.push_back(key);
    for (const std::string& key : keys) {
        auto it = bus->eventDictionary.find(key);
        if (it == bus->eventDictionary.end() || it->second->empty()) continue;
        engine::Log::Warning("event '{}' still has {} listener(s) at shutdown", key, it->second->size());
        for (const auto& h : *it->second) engine::Log::Warning("listener {} still on '{}'", h->description, key);
        it.value() = std::make_shared<const HandlerList>();
    }
    // Forgets the keys as well, so HasKey then answers false. A delivery already running still
    // finishes its snapshot.
    bus->eventDictionary.clear();
    engine::Log::Info("all event listeners removed");
}

bool EventManager::AreAllListenersCleared() {
    EventManager* bus = Instance();
    // Without a bus there is nothing to listen, which counts as cleared.
    if (bus) {
        for (const auto& [key, list] : bus->eventDictionary) {
            if (list->empty()) continue;
            engine::Log::Warning("event '{}' still has listeners", key);
            return false;
        }
    }
    engine::Log::Info("no event listeners left");
    return true;
}

size_t EventManager::ListenerCount(std::string_view eventName) {
    EventManager* bus = Instance();
    if (!bus) return 0;
    auto it = bus->eventDictionary.find(eventName);
    // Handlers whose owner has died are counted until a delivery under this key drops them.
    return it == bus->eventDictionary.end() ? 0 : it->second->size();
}

bool EventManager::HasKey(std::string_view eventName) {
    EventManager* bus = Instance();
    return bus && bus->eventDictionary.find(eventName) != bus->eventDictionary.end();
}
