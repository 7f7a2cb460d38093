// SmallFunction<R(Args...)>: a move-only callable with inline storage and no
// heap allocation. Timed-sequence predicates and per-frame callbacks use it so
// a steady-state frame allocates nothing; a callable too big for the buffer
// is a compile error, not a silent allocation.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Capacity is in bytes and belongs to the type, so functions with the same signature but different
// capacities are distinct types.
template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}  // NOLINT

    // Turning away SmallFunction itself leaves moves to the move constructor instead of wrapping
    // one function in another. Invocability is tested on D& because Invoke calls the stored object
    // as an lvalue.
    template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>)
        SmallFunction(F&& f) {  // NOLINT(google-explicit-constructor)
        static_assert(sizeof(D) <= Capacity, "callable too large for SmallFunction");
        static_assert(alignof(D) <= alignof(std::max_align_t), "callable over-aligned");
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        // From here on the callable's type is known only through this table, one per D.
        ops_ = &OpsFor<D>::table;
    }

    SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    // Check operator bool first, since an empty function has no table to call through. The call is
    // const, but the callable is reached as non-const, so a mutable lambda can change its
    // captures.
    R operator()(Args... args) const {
        return ops_->invoke(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }
    explicit operator bool() const { return ops_ != nullptr; }

    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* dst, void* src);
        void (*destroy)(void*);
    };
    template <class D>
    struct OpsFor {
        static R Invoke(void* p, Args&&... args) {
            return (*static_cast<D*>(p))(std::forward<Args>(args)...);
        }
        // Also ends the source object's life, so MoveFrom must clear the source's ops_ or its
        // destructor would destroy the callable twice.
        static void Move(void* dst, void* src) {
            ::new (dst) D(std::move(*static_cast<D*>(src)));
            static_cast<D*>(src)->~D();
        }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        static constexpr Ops table{&Invoke, &Move, &Destroy};
    };

    // Expects this function to be empty: the constructor starts that way and the assignment calls
    // Reset first. An empty source leaves it empty.
    void MoveFrom(SmallFunction& other) {
        if (other.ops_) {
            other.ops_->move(storage_, other.storage_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
