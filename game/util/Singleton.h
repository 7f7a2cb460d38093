// Singleton<T>: base of a component type T of which one instance lives for the
// whole run and survives scene loads (the event logger, the deferred-work
// handler). A later copy destroys its own object at creation, so exactly one
// survives. Derive as `class Foo : public QOVA::Singleton<Foo>`; see
// SingletonRegistry for how an early Instance call is treated.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/util/PersistentSingleton.h"

namespace QOVA {

template <class T>
class Singleton : public PersistentSingleton<T, engine::Behaviour> {};

}  // namespace QOVA
