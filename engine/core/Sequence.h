// Sequence: the return type of a timed sequence, a C++20 coroutine that the
// engine resumes after a wait. Write one as
//
//     engine::Sequence Blink(GameObject& light) {
//         for (;;) {
//             light.SetActive(!light.activeSelf());
//             co_await engine::WaitForSeconds{0.5f};
//         }
//     }
//
// and start it with Behaviour::StartCoroutine; it ends with its host's object
// (deactivated or destroyed). Awaiting another Sequence runs it to its end
// first. The waits are in Waits.h.
#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/FramePool.h"

namespace engine {

struct SequenceRecord;

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        /// The running sequence this coroutine belongs to (shared with awaited children).
        SequenceRecord* record = nullptr;
        /// The coroutine awaiting this one, resumed when this one ends.
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) { FramePool::Free(p, size); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a Sequence inside another runs it as part of the same running sequence.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().record = parent.promise().record;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace engine
