/*
 * Checks that Event calls its subscribers in the order they were added, removes them by object and
 * method or by token, and tolerates changes made during a Raise().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace engine {
namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    void On(int v) { log->push_back(id * 100 + v); }
};

TEST(Event, RaiseWithoutSubscribersDoesNothing) {
    Event<int> e;
    EXPECT_FALSE(e.HasSubscribers());
    e.Raise(1);
}

TEST(Event, MemberSubscriptionsAddAndRemoveByIdentity) {
    std::vector<int> log;
    Event<int> e;
    Listener a{&log, 1}, b{&log, 2};
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Raise(5);
    e.Remove(&a, &Listener::On);
    e.Raise(6);
    e.Remove(&a, &Listener::On);  // removing again does nothing
    EXPECT_THAT(log, ::testing::ElementsAre(105, 205, 206));
    EXPECT_EQ(e.SubscriberCount(), 1);
}

TEST(Event, HandlersMayRemoveThemselvesAndAddOthersWhileRaised) {
    std::vector<int> log;
    Event<> e;
    EventToken self = 0;
    // The handler added during the first Raise() is not called until the second, so the rounds log
    // 1, 2 and then 2, 3.
    self = e.Add([&] {
        log.push_back(1);
        e.Remove(self);
        e.Add([&] { log.push_back(3); });
    });
    e.Add([&] { log.push_back(2); });
    e.Raise();
    e.Raise();
    EXPECT_THAT(log, ::testing::ElementsAre(1, 2, 2, 3));
}

}  // namespace
}  // namespace engine
