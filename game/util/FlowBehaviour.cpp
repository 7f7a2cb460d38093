/*
 * Collects timed steps into a flow and hands them to TimedHandler to run on a host behaviour.
 * Builder makes a new flow the shared current one, AfterWait appends to that flow, and Start runs
 * the flow it is called on. A chain should therefore be finished before the next Builder call.
 */
#include "game/util/FlowBehaviour.h"

#include "engine/core/Log.h"
#include "game/util/TimedCondition.h"
#include "game/util/TimedDelay.h"
#include "game/util/TimedHandler.h"

namespace QOVA {

std::shared_ptr<FlowBehaviour> FlowBehaviour::instance;

// Replaces the shared pointer only; an earlier flow lives on while its caller holds it.
std::shared_ptr<FlowBehaviour> FlowBehaviour::Builder(engine::Behaviour& behaviour) {
    instance = std::make_shared<FlowBehaviour>();
    instance->host = &behaviour;
    return instance;
}

FlowBehaviour& FlowBehaviour::Last() {
    // Steps appended before any Builder go to a flow without host; Start refuses it.
    if (!instance) instance = std::make_shared<FlowBehaviour>();
    return *instance;
}

FlowBehaviour& FlowBehaviour::AfterWait(Action action, float seconds, bool realTime) {
    FlowBehaviour& flow = Last();
    flow.sequences.push_back(std::make_shared<TimedDelay>(std::move(action), seconds, realTime));
    return flow;
}

FlowBehaviour& FlowBehaviour::AfterWait(Action action, Condition condition) {
    FlowBehaviour& flow = Last();
    flow.sequences.push_back(
        std::make_shared<TimedCondition>(std::move(action), std::move(condition)));
    return flow;
}

engine::SequenceHandle FlowBehaviour::Start() {
    // Looked up at start, since the host may have gone since Builder.
    engine::Behaviour* h = host.get();
    if (!h) {
        engine::Log::Warning("Flow not started: the behaviour it was built for is gone");
        return {};
    }
    return TimedHandler::AfterWait(*h, sequences);
}

}  // namespace QOVA
