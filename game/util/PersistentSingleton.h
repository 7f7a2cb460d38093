// PersistentSingleton<T, Base>: what Singleton and SingletonPro share — the
// public Instance and the creation step that keeps the first instance across
// scene loads and makes a later copy destroy its own object. `Base` is the
// component class the singleton derives from (engine::Behaviour or ROL).
#pragma once

#include "game/util/SingletonRegistry.h"

namespace QOVA {

template <class T, class Base>
class PersistentSingleton : public Base {
public:
    /// The registered instance, found in the loaded scenes or made on first use.
    static T& Instance() { return SingletonRegistry<T>::Instance(); }

    /// The creation step. A subclass that extends it calls this first and goes on
    /// only when registeredInstance() is true.
    void Awake() override { SingletonRegistry<T>::RegisterOrLeave(static_cast<T&>(*this)); }

protected:
    bool registeredInstance() const { return SingletonRegistry<T>::Registered() == this; }
};

}  // namespace QOVA
