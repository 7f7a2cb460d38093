// SingletonScene<T>: a Singleton that lives with its scene. A later copy stays
// alive but unregistered, so Instance keeps returning the first; once the
// first is destroyed the next one found registers.
#pragma once

#include "game/util/Singleton.h"

namespace QOVA {

template <class T>
class SingletonScene : public Singleton<T> {
public:
    void Awake() override { SingletonRegistry<T>::RegisterIfFree(static_cast<T&>(*this)); }
};

}  // namespace QOVA
