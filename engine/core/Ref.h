// Ref<T>: a weak, copyable handle to an engine object. It reads as empty once
// the object is destroyed (at the end of the frame that asked for it), so
// "if it exists" checks are always safe. Hold Ref<T> wherever the pointee is
// owned by someone else (the scene owns game objects, game objects own their
// components).
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT
    Ref(T& object) : id_(object.id()) {}                         // NOLINT

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT

    /// The object, or null when it was never set or has been destroyed.
    T* get() const { return static_cast<T*>(Object::Lookup(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* object) const { return get() == object; }

private:
    ObjectId id_;
};

}  // namespace engine
