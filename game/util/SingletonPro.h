// SingletonPro<T>: the persistent singleton on the ROL branch of components —
// one instance that survives scene loads, later copies destroy their object.
#pragma once

#include "game/util/PersistentSingleton.h"
#include "game/util/ROL.h"

namespace QOVA {

template <class T>
class SingletonPro : public PersistentSingleton<T, ROL> {};

}  // namespace QOVA
