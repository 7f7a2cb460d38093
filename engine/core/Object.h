// Object: the base of everything a Ref<T> can point at (game objects, their
// transforms and components). Each object holds a generational id in the
// process-wide registry, so a handle to a destroyed object reads as empty
// instead of touching freed memory.
#pragma once

#include <cstdint>

namespace engine {

/// Index is 1-based so that a zeroed id is null; the generation grows each time a slot is reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return id_; }

    /// The live object with this id, or null when it has been destroyed.
    static Object* Lookup(ObjectId id);
    /// Number of live objects (diagnostics and leak tests).
    static int LiveCount();

protected:
    Object();

private:
    ObjectId id_;
};

}  // namespace engine
