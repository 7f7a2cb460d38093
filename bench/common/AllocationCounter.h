// AllocationCounter: how many heap allocations a stretch of code made, for the
// benchmarks and tests that check a steady frame allocates nothing. Linking
// AllocationCounter.cpp into a program replaces its global operator new and
// delete (every form, on every thread) with counting ones over malloc and free.
#pragma once

namespace bench {

class AllocationCounter {
public:
    AllocationCounter() : start_(Total()) {}

    /// Allocations made since the counter was made or last restarted.
    long long count() const { return Total() - start_; }
    void Restart() { start_ = Total(); }

    /// Allocations made since the program started.
    static long long Total();

private:
    long long start_;
};

}  // namespace bench
