// FlowBehaviour: builds a chain of timed steps for one behaviour and runs it
// there, written as
//
//     QOVA::FlowBehaviour::Builder(*this)
//         ->AfterWait([this] { ShowBanner(); }, 1.0f, false)
//         .AfterWait([this] { HideBanner(); }, [this] { return closed; })
//         .Start();
//
// AfterWait always appends to the flow built last (the static `instance`).
// The steps stay in the flow after Start, so a flow that is kept (hold the
// shared pointer Builder returns) can be started again.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SequenceHandle.h"
#include "game/util/TimedStep.h"

namespace QOVA {

class FlowBehaviour {
public:
    /// A new, empty flow to run on `behaviour`; it becomes `instance`.
    static std::shared_ptr<FlowBehaviour> Builder(engine::Behaviour& behaviour);
    /// Append a TimedDelay or a TimedCondition to `instance` and return it.
    static FlowBehaviour& AfterWait(Action action, float seconds, bool realTime);
    static FlowBehaviour& AfterWait(Action action, Condition condition);
    /// Runs the steps in order on `host`; an empty handle (and a warning) when the
    /// host is gone or its object is inactive.
    engine::SequenceHandle Start();

    static std::shared_ptr<FlowBehaviour> instance;
    engine::Ref<engine::Behaviour> host;
    TimedSteps sequences;

private:
    static FlowBehaviour& Last();
};

}  // namespace QOVA
