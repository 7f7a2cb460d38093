// SingletonInternal<T>: a scene singleton whose registered instance only the
// type itself and its subclasses can reach (no public Instance). Later copies
// stay alive but unregistered.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/util/SingletonRegistry.h"

namespace QOVA {

template <class T>
class SingletonInternal : public engine::Behaviour {
public:
    void Awake() override { SingletonRegistry<T>::RegisterIfFree(static_cast<T&>(*this)); }

protected:
    /// The registered instance, or null; never creates one.
    static T* instance() { return SingletonRegistry<T>::Registered(); }
};

}  // namespace QOVA
