// ROL: an empty component that only serves as a base, so the "Pro" singletons
// (SingletonPro, SingletonScenePro) form their own branch of the component tree.
#pragma once

#include "engine/core/Behaviour.h"

namespace QOVA {

class ROL : public engine::Behaviour {};

}  // namespace QOVA
