// The string-keyed event bus. A listener subscribes one of its member functions under a key; a sender
// triggers the key with a payload, and every handler under that key runs at once, in subscription order.
//   void UILanding::Start() {
//       EventManager::StartListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
//                                                         &UILanding::OnLoadingProgressUI);
//   }
//   void UILanding::OnDestroy() {
//       EventManager::StopListening<LoadingProgressArgs>(LoadingEvents::EVENT_LOADING_REFRESH_UI, this,
//                                                        &UILanding::OnLoadingProgressUI);
//   }
//   LoadingProgressArgs args;
//   args.currentProgress = 0.5f;
//   EventManager::TriggerEvent(LoadingEvents::EVENT_LOADING_REFRESH_UI, &args);
//
// The bus is a component placed in the game scene; every operation is static and acts on the live bus.
// Without a live bus nothing happens (a subscription made then is lost, not queued).
// A delivery works on the handler list as it was when the trigger started: a handler added meanwhile runs
// from the next trigger on, one removed meanwhile still runs if it comes later. A handler whose owner has
// been destroyed is skipped and dropped. A handler that throws stops the delivery and the exception reaches
// the sender. Each handler runs inside a TaskOwnerScope of its owner, so a task it starts dies with it.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/base/string_hash.h"
#include "core/events/base_args.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// Where a handler was subscribed, for error messages. clang 14 with this standard library has no
// std::source_location, so the compiler builtins stand in for it there.
#if defined(__cpp_lib_source_location)
using SubscribeLocation = std::source_location;
#else
struct SubscribeLocation {
    static constexpr SubscribeLocation current(const char* file = __builtin_FILE(),
                                               const char* function = __builtin_FUNCTION(),
                                               unsigned line = __builtin_LINE()) noexcept {
        SubscribeLocation l;
        l.file_ = file;
        l.function_ = function;
        l.line_ = line;
        return l;
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr const char* function_name() const noexcept { return function_; }
    constexpr unsigned line() const noexcept { return line_; }

private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
};
#endif

class EventManager : public engine::Component {
public:
    /// The live bus, or nullptr.
    static EventManager* Instance() { return instance_.get(); }

    /// Subscribes `owner->*listener` under `eventName`; the handler comes last. Subscribing it twice makes it
    /// run twice. Throws std::invalid_argument when the key already has handlers of another payload type.
    template <class T, class Owner, class C>
    static void StartListening(std::string_view eventName, Owner* owner, void (C::*listener)(T*),
                               SubscribeLocation where = SubscribeLocation::current()) {
        static_assert(std::is_base_of_v<BaseArgs, T>, "payloads derive BaseArgs");
        static_assert(std::is_base_of_v<engine::Object, Owner>, "a handler's owner is a scene object");
        static_assert(std::is_base_of_v<C, Owner>, "the handler must be a member of the owner's class");
        if (!owner || !listener) return;
        auto handler = std::make_shared<MemberHandler<T, C>>(static_cast<C*>(owner), listener);
        handler->payloadType = &typeid(T);
        handler->owner = owner;
        handler->life = owner->lifeToken();
        handler->description = Describe(typeid(*owner), owner, where);
        AddHandler(eventName, std::move(handler));
    }

    /// Removes the last subscription of `owner->*listener` under `eventName`; nothing when it is not there.
    template <class T, class Owner, class C>
    static void StopListening(std::string_view eventName, Owner* owner, void (C::*listener)(T*)) {
        if (!owner || !listener) return;
        MemberHandler<T, C> probe(static_cast<C*>(owner), listener);
        RemoveHandler(eventName, probe);
    }

    /// Runs every handler under `eventName` with `eventParameter` (which may be null). A payload whose type is
    /// not the handler's parameter type (or a subclass of it) fails with std::invalid_argument.
    template <class T>
    static void TriggerEvent(std::string_view eventName, T* eventParameter) {
        static_assert(std::is_base_of_v<BaseArgs, T>, "payloads derive BaseArgs");
        Deliver(eventName, eventParameter);
    }
    /// The same with a payload made by the caller on the spot.
    template <class T>
    static void TriggerEvent(std::string_view eventName, T eventParameter) {
        static_assert(std::is_base_of_v<BaseArgs, T>, "payloads derive BaseArgs");
        Deliver(eventName, &eventParameter);
    }

    /// Drops every handler, with a warning per key that still had handlers and one per such handler.
    static void StopAllListening();
    /// Diagnostic: true when no key has a handler (logs the first key that still has one).
    static bool AreAllListenersCleared();
    /// Number of handlers under `eventName` on the live bus (0 without a bus or key).
    static size_t ListenerCount(std::string_view eventName);
    /// Whether the live bus knows the key (a key stays known after its last handler is removed).
    static bool HasKey(std::string_view eventName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Handler {
        virtual ~Handler() = default;
        virtual void Invoke(BaseArgs* args) const = 0;
        virtual bool SameAs(const Handler& other) const = 0;
        bool OwnerAlive() const { return life && life->object; }
        const std::type_info* payloadType = nullptr;
        engine::Object* owner = nullptr;
        std::shared_ptr<engine::detail::LifeToken> life;
        std::string description;
    };

    template <class T, class C>
    struct MemberHandler final : Handler {
        MemberHandler(C* t, void (C::*f)(T*)) : target(t), fn(f) {}
        void Invoke(BaseArgs* args) const override {
            T* typed = nullptr;
            if (args) {
                typed = dynamic_cast<T*>(args);
                if (!typed) ThrowPayloadMismatch(typeid(*args), typeid(T), description);
            }
            (target->*fn)(typed);
        }
        bool SameAs(const Handler& other) const override {
            auto* o = dynamic_cast<const MemberHandler*>(&other);
            return o && o->target == target && o->fn == fn;
        }
        C* target;
        void (C::*fn)(T*);
    };

    using HandlerList = std::vector<std::shared_ptr<const Handler>>;
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    // Each key's list is replaced, never edited, so a running delivery keeps the list it started with.
    using Dictionary = tsl::ordered_map<std::string, std::shared_ptr<const HandlerList>, StringHash, KeyEqual>;

    static void AddHandler(std::string_view eventName, std::shared_ptr<Handler> handler);
    static void RemoveHandler(std::string_view eventName, const Handler& probe);
    static void Deliver(std::string_view eventName, BaseArgs* payload);
    static void DropDeadHandlers(std::string_view eventName);
    [[noreturn]] static void ThrowPayloadMismatch(const std::type_info& sent, const std::type_info& expected,
                                                  const std::string& handler);
    static std::string Describe(const std::type_info& ownerType, const engine::Object* owner,
                                const SubscribeLocation& where);

    static inline engine::Ref<EventManager> instance_;
    Dictionary eventDictionary;
};
