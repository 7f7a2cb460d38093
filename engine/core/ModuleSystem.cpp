#include "engine/core/ModuleSystem.h"

#include "engine/core/Runtime.h"

namespace engine::detail {

Runtime* JoinCurrentRuntime(Subsystem& s) {
    Runtime* runtime = Runtime::TryCurrent();
    if (runtime) runtime->AddSubsystem(s);
    return runtime;
}

void LeaveRuntime(Runtime* runtime, Subsystem& s) {
    // A Runtime that went first may not be asked anything; one made since never
    // listed `s`.
    if (runtime && Runtime::TryCurrent() == runtime) runtime->RemoveSubsystem(s);
}

}  // namespace engine::detail
