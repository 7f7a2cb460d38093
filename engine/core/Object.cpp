/*
 * Keeps the table that turns an ObjectId into a live pointer. Construction takes a free slot or
 * appends one, and destruction empties the slot and moves its generation on, so ids handed out
 * earlier stop matching.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeList;
    int live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        r.slots.push_back({});
        // Read after the push, so the first slot gets index 1 and 0 stays null.
        index = static_cast<uint32_t>(r.slots.size());
    }
    Slot& slot = r.slots[index - 1];
    slot.object = this;
    id_ = {index, slot.generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    Slot& slot = r.slots[id_.index - 1];
    slot.object = nullptr;
    // After {1, 1} dies, the slot's next object is {1, 2}, and Lookup of the old id returns null.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // never hand out generation 0
    r.freeList.push_back(id_.index);
    --r.live;
}

Object* Object::Lookup(ObjectId id) {
    if (id.index == 0) return nullptr;
    const Registry& r = TheRegistry();
    if (id.index > r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index - 1];
    return slot.generation == id.generation ? slot.object : nullptr;
}

int Object::LiveCount() {
    return TheRegistry().live;
}

}  // namespace engine
