// Singleton<T>: base of a component type T of which one instance lives for the
// whole run and survives scene loads (the event logger, the deferred-work
// handler). A later copy destroys its own object at creation, so exactly one
// survives. Derive as `class Foo : public QOVA::Singleton<Foo>`.
//
// Instance may be called before an object's creation step has run (while a
// scene builder is still making the scene); it then finds and registers that
// object, and the object's own creation step later takes the registration as
// its own rather than as a rival's, so it stays.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/util/PersistentSingleton.h"

namespace QOVA {

template <class T>
class Singleton : public PersistentSingleton<T, engine::Behaviour> {};

}  // namespace QOVA
