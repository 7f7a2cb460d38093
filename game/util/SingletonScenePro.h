// SingletonScenePro<T>: SingletonPro that lives with its scene; later copies
// stay alive but unregistered.
#pragma once

#include "game/util/SingletonPro.h"

namespace QOVA {

template <class T>
class SingletonScenePro : public SingletonPro<T> {
public:
    void Awake() override { SingletonRegistry<T>::RegisterIfFree(static_cast<T&>(*this)); }
};

}  // namespace QOVA
