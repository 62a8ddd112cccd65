// Base of the single-instance services: the last component of type T that was created is the instance.
//   class ItemSystem : public Singleton<ItemSystem> { ... };
//   if (auto* items = ItemSystem::Instance()) items->GainItem("item_coin", 5);
// Instance() never creates one, and reads as null once the registered component has been destroyed,
// so a service that is gone (a restart in progress, a test that tore the scene down) is never dereferenced.
// Creating a second one while the first still lives is a wiring mistake: it is logged as a warning, and the
// new one takes over.
#pragma once

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace singleton_detail {
/// Logs that a second `type` replaces the live one on `previous`'s object.
void WarnSecondInstance(const std::type_info& type, const engine::Component& previous);
}  // namespace singleton_detail

template <class T>
class Singleton : public engine::Component {
public:
    /// The registered instance, or nullptr before one is created and after it is destroyed.
    static T* Instance() { return static_cast<T*>(m_instance.get()); }

protected:
    // Registers in the constructor, not in Awake, so a service that overrides Awake cannot forget it and a
    // service on an inactive object is found like one on an active object.
    Singleton() {
        if (Singleton<T>* live = m_instance.get(); live && live != this)
            singleton_detail::WarnSecondInstance(typeid(T), *live);
        m_instance = this;
    }

private:
    // Needs no reset of its own: the registration reads as null once its component is destroyed, and the
    // engine's reset destroys every object.
    static inline engine::Ref<Singleton<T>> m_instance;
};
