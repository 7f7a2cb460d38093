// ContactReceiver: the interface a component implements to hear about
// contacts of its object (and, for the object carrying a Rigidbody, of every
// collider of that body). Derive from it beside engine::Behaviour:
//
//     class Barrier : public engine::Behaviour, public engine::ContactReceiver {
//         void OnTriggerStay(engine::Collider& other) override;
//     };
//
// Only enabled components on active objects are called. Enter and exit come
// exactly once per overlap or touch; stay comes in every fixed step the two
// still overlap or touch, the first one included. Exit also comes when either
// side is deactivated, disabled or destroyed. Calls are made after the fixed
// step that found the contact, on the main thread.
#pragma once

namespace engine {

class Collider;
struct Collision;

class ContactReceiver {
public:
    virtual ~ContactReceiver() = default;

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    /// `other` is the collider on the far side of the overlap.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
