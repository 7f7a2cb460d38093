/*
 * Runs physics on Bullet and keeps it in step with the game's transforms. Component notifications
 * mostly create proxies and set dirty flags; Flush later builds shapes, compounds and stand-alone
 * objects from them. A fixed step flushes, copies poses and velocities in, steps Bullet, writes
 * poses back, syncs again and then reports contacts by comparing this step's touching pairs with
 * the last step's. Solid boxes under a body become children of its compound, while triggers,
 * ground planes and static boxes are objects of their own. Raycasts flush and sync first, so they
 * see changes made since the last step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToGlm;

namespace {

// Bullet tells bodies and stand-alone colliders apart by the user index.
constexpr int kBodyTag = 1;
constexpr int kColliderTag = 2;
// Solid contacts count from this separation on (Bullet keeps points a little
// apart from the surface for a few steps).
constexpr float kContactOffset = 0.01f;
constexpr float kMaxBoxMargin = 0.04f;

// What the pair filter and the contact report need to know about one side.
struct Side {
    // Also set for a trigger that belongs to a body, which lets PairAllowed refuse pairs inside
    // one body.
    BodyProxy* body = nullptr;
    ColliderProxy* collider = nullptr;  // null for a body's compound object
    // Starts true, so an object with neither tag is refused by the pair filter and by rays.
    bool parked = true;
    bool trigger = false;
    uint32_t layerMask = 0;
    uint32_t collidesWith = 0;
};

// Reads the side's data from the proxy behind Bullet's user pointer. The tag must match the
// pointer's real type, since the casts are unchecked. A body leaves trigger false because Attach
// keeps triggers out of compounds.
Side Describe(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kBodyTag) {
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        s.body = b;
        s.parked = b->parked;
        s.layerMask = b->layerMask;
        s.collidesWith = b->collidesWith;
    } else if (o->getUserIndex() == kColliderTag) {
        auto* c = static_cast<ColliderProxy*>(o->getUserPointer());
        s.collider = c;
        s.body = c->body;
        s.parked = c->parked;
        s.trigger = c->trigger;
        s.layerMask = Layers::MaskOf(c->layer);
        s.collidesWith = c->collidesWith;
    }
    return s;
}

// Decides whether two objects may meet at all. Both sides must accept the other's layers, at least
// one side needs a body, and two solid sides need a dynamic body between them. A trigger also
// pairs with a kinematic body. So a static barrier and a kinematic car never pair, but a trigger
// and that car do if their layers permit.
bool PairAllowed(const Side& a, const Side& b) {
    if (a.parked || b.parked) return false;
    // A body's own trigger must not report the body's own boxes.
    if (a.body && a.body == b.body) return false;
    if ((a.collidesWith & b.layerMask) == 0 || (b.collidesWith & a.layerMask) == 0) return false;
    if (!a.body && !b.body) return false;
    if (a.trigger || b.trigger) return true;
    const bool dynamicA = a.body && !a.body->kinematic;
    const bool dynamicB = b.body && !b.body->kinematic;
    return dynamicA || dynamicB;
}

// Bullet asks this when bounds start to overlap and then keeps the pair, so later changes to the
// proxies count only after Refilter.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PairAllowed(Describe(static_cast<btCollisionObject*>(p0->m_clientObject)),
                           Describe(static_cast<btCollisionObject*>(p1->m_clientObject)));
    }
};

// Compound children of different layers: the filter above works per object,
// so each child pair is checked again here.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderProxy*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderProxy*>(s1->getUserPointer());
    if (!a || !b) return true;
    if (!a->enabled || !b->enabled) return false;
    // One direction is enough because IgnoreLayerCollision changes the matrix in both.
    return (a->collidesWith & Layers::MaskOf(b->layer)) != 0;
}

bool IsStandaloneTrigger(const btCollisionObject* o) {
    return o->getUserIndex() == kColliderTag &&
           static_cast<const ColliderProxy*>(o->getUserPointer())->trigger;
}

// Trigger pairs get no contact points: the report tests their overlap itself.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // The pair stays in the broadphase cache, which is where GatherTriggerOverlaps finds it.
    if (IsStandaloneTrigger(o0) || IsStandaloneTrigger(o1)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bullet's world without its swept-collision work. Its step predicts each body's
// next pose three times: for the bounds of a sweep, for the sweep's contacts and
// to move the body. Nothing here sets a continuous-collision threshold or keeps a
// motion state, so only the last of them is used; the other two are left out.
class SteppedWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Keeps the damping and leaves out the pose prediction. Drag from the Rigidbody is not applied
    // here but in SyncPoses.
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject()) body->applyDamping(timeStep);
        }
    }
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// An oriented box in world space.
struct Box {
    btVector3 centre;
    btMatrix3x3 axes;  // columns are the box's axes
    btVector3 half;
};

// Separating-axis test of two oriented boxes (touching counts as overlap).
bool BoxesOverlap(const Box& a, const Box& b) {
    const btMatrix3x3 r = a.axes.transposeTimes(b.axes);  // b's axes in a's frame
    // The small addition keeps the cross product of nearly parallel edges, which is almost zero,
    // from showing a false gap. It also lets the upright test below pass when rounding leaves the
    // entry just under 1.
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f;
    }
    const btVector3 t = a.axes.transpose() * (b.centre - a.centre);
    // Face axes of a: the boxes are apart when the centre distance along an axis exceeds both
    // reaches. Two unit cubes side by side touch at a distance of 1.0 and are apart at 1.1.
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::fabs(t[i]) > a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(tj) > ra + b.half[j]) return false;
    }
    // Upright boxes (the road's cars and their look-ahead volumes turn about the
    // vertical only) share their up axis: every edge-against-edge axis is then one
    // of the face axes above, so the nine tests below would only repeat them.
    if (absR[1][1] >= 1.0f) return true;
    // Edge axes: each is the cross product of axis i of a and axis j of b. i1 and i2 are the two
    // other indexes, so i = 2 uses 0 and 1. The axis is not normalised, which does not matter
    // because both sides of the comparison scale with its length.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(d) > ra + rb) return false;
        }
    }
    return true;
}

// The extents include the margin and the shape's scaling, so the box has its full world size.
Box BoxOf(const btTransform& frame, const btBoxShape& shape) {
    return {frame.getOrigin(), frame.getBasis(), shape.getHalfExtentsWithMargin()};
}

// A box reaches the plane (normal up through the frame's origin) or lies below it.
bool BoxReachesPlane(const Box& box, const btTransform& plane) {
    // BuildShape gives planes the local normal (0, 1, 0), so the second basis column is the normal
    // in world space.
    const btVector3 n = plane.getBasis().getColumn(1);
    const float height = n.dot(box.centre - plane.getOrigin());
    const btVector3 local = box.axes.transpose() * n;
    // How far the box extends along the normal from its centre. A level box with half height 0.5
    // reaches the plane from a height of 0.5 downwards, and there is no lower limit.
    const float reach = std::fabs(local.x()) * box.half.x() + std::fabs(local.y()) * box.half.y() +
                        std::fabs(local.z()) * box.half.z();
    return height <= reach;
}

// The lower serial goes into the upper half, so both argument orders give one key: serials 7 and 3
// make 3 * 2^32 + 7. Sorted lists of these keys let ReportContacts compare two steps in one pass.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// Compares exactly. The stored pose is read back from the transform after each write, so a
// difference means that the transform was moved by something else.
bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& sp, const Quaternion& sq) {
    return p == sp && q.x == sq.x && q.y == sq.y && q.z == sq.z && q.w == sq.w;
}

Vector3 AbsScale(const Vector3& s) {
    return Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

}  // namespace

// ---------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // The order of these members matters: the world keeps pointers to the ones above it, and
    // members are destroyed from the bottom up.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SteppedWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    // Held by pointer so a proxy keeps its address when the lists grow or swap entries;
    // components, Bullet user pointers and pairs refer to proxies directly. Each proxy's slot is
    // its index here.
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    uint32_t nextSerial = 1;
    bool structureDirty = false;
    // One row per layer; bit n of row m is set while layers m and n may touch. Kept symmetric by
    // IgnoreLayerCollision.
    std::array<uint32_t, Layers::kCount> matrix{};
    std::vector<Collider*> scratchColliders;

    // Contact bookkeeping, kept sorted by key between steps.
    struct Pair {
        uint64_t key = 0;
        ColliderProxy* a = nullptr;  // the side with the lower serial
        ColliderProxy* b = nullptr;
        bool trigger = false;
        // Set once Enter is being delivered; a pair without it gets neither Stay nor Exit.
        bool entered = false;
        // A side was switched off, changed kind or was destroyed. The pair is skipped until it is
        // erased outside a dispatch or dropped by the next report.
        bool dead = false;
    };
    struct Touch {
        uint64_t key = 0;
        ColliderProxy* a = nullptr;
        ColliderProxy* b = nullptr;
        bool trigger = false;
        int contactCount = 0;
        std::array<ContactPoint, Collision::kMaxContacts> contacts{};  // as seen from a
        Vector3 impulseOnA{0.0f};
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    // Uses indexes because the lists may still grow while events are collected, and because
    // nextPairs becomes pairs in a swap before delivery.
    struct Event {
        EventKind kind;
        size_t pair;   // index in pairs (Enter, Stay) or in exits (Exit)
        size_t touch;  // index in touches (Enter, Stay)
    };
    std::vector<Pair> pairs;
    std::vector<Pair> nextPairs;
    std::vector<Pair> exits;
    std::vector<Touch> touches;
    std::vector<std::pair<uint64_t, uint32_t>> order;  // touches by pair key
    std::vector<Event> events;
    std::vector<Pair> disableExits;
    // Above zero while receivers are being called; pairs must not be erased then.
    int dispatchDepth = 0;
    // Keeps a nested EndPairsOf from starting a second delivery loop.
    bool deliveringExits = false;
    int lastTouching = 0;

    Impl() {
        matrix.fill(Layers::kAll);
        // Boxes landing on the ground plane get all their corners as contacts in
        // the first step, not one point that spins them into the road.
        config.setPlaneConvexMultipointIterations(3, 3);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bullet then refreshes bounds only for active objects; stand-alone colliders are kept
        // asleep and get theirs from SyncPoses.
        world.setForceUpdateAllAabbs(false);
        // No body sweeps (nothing sets a continuous-collision threshold), so Bullet
        // need not widen every moving body's bounds to its next pose each step.
        world.getDispatchInfo().m_useContinuous = false;
        world.getSolverInfo().m_numIterations = 6;
        dispatcher.setNearCallback(&NearCallback);
        // Broadphase boxes stretched ahead of their motion: moving cars are re-sorted
        // every few steps rather than every step.
        broadphase.setVelocityPrediction(0.5f);
        gCompoundChildShapePairCallback = &ChildShapesCollide;
        gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
        // The contact lists are reused every step; room for a busy road up front keeps
        // a step from growing them when more things touch at once than ever before.
        constexpr size_t kContactRoom = 512;
        for (auto* list : {&pairs, &nextPairs, &exits, &disableExits})
            list->reserve(kContactRoom);
        touches.reserve(kContactRoom);
        order.reserve(kContactRoom);
        events.reserve(2 * kContactRoom);
        scratchColliders.reserve(64);
    }

    ~Impl() {
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }

    // Combines the matrix rows of the given layers: with layers 0 and 3 the result is row 0 or row
    // 3, bit by bit. An empty set gives 0, so a body without solid children touches nothing.
    uint32_t RowUnion(uint32_t layers) const {
        uint32_t out = 0;
        for (int l = 0; l < Layers::kCount; ++l) {
            if (layers & Layers::MaskOf(l)) out |= matrix[static_cast<size_t>(l)];
        }
        return out;
    }

    // Drops an object's pairs and makes the broadphase look for its overlaps
    // again, so a changed layer, kind or activation takes effect at once.
    void Refilter(btCollisionObject& o) {
        btBroadphaseProxy* h = o.getBroadphaseHandle();
        if (!h) return;
        world.getPairCache()->removeOverlappingPairsContainingProxy(h, &dispatcher);
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        // The forced variant is needed: a normal update may do nothing when the bounds still fit
        // the stored ones, and the dropped pairs would not come back.
        broadphase.setAabbForceUpdate(h, lo, hi, &dispatcher);
    }

    // --- colliders --------------------------------------------------------

    ColliderProxy& EnsureProxy(Collider& c) {
        if (c.proxy_) return *c.proxy_;
        auto p = std::make_unique<ColliderProxy>();
        p->collider = &c;
        p->serial = nextSerial++;
        p->slot = colliders.size();
        // Settled here once; the casts to BoxCollider elsewhere rely on it.
        p->isPlane = dynamic_cast<GroundCollider*>(&c) != nullptr;
        c.proxy_ = p.get();
        colliders.push_back(std::move(p));
        return *c.proxy_;
    }

    // Pose of a stand-alone collider's object: the box centre, or the plane's origin.
    void ColliderPose(const ColliderProxy& p, Vector3& pos, Quaternion& rot) const {
        const Transform& t = p.collider->transform();
        rot = t.rotation();
        // Every collider but the ground plane is a box (BuildShape makes their shapes).
        if (!p.isPlane) {
            pos = t.TransformPoint(static_cast<const BoxCollider&>(*p.collider).center());
        } else {
            pos = t.position();
        }
    }

    // Gives the collider a fresh box shape, or its one plane. The caller must have detached it
    // from a compound first, because assigning p.shape frees the old shape.
    void BuildShape(ColliderProxy& p) {
        if (p.isPlane) {
            if (!p.shape) {
                p.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), btScalar(0));
            }
        } else {
            const auto& box = static_cast<const BoxCollider&>(*p.collider);
            const Vector3 half = glm::max(box.size() * 0.5f, Vector3(1e-4f));
            auto shape = std::make_unique<btBoxShape>(ToBt(half));
            const float smallest = std::min({half.x, half.y, half.z});
            // At most half the smallest half size: half sizes 0.5, 0.5 and 0.05 get a margin of
            // 0.025, while a cube of half size 0.5 gets 0.04.
            shape->setMargin(std::min(kMaxBoxMargin, smallest * 0.5f));
            p.syncedScale = AbsScale(p.collider->transform().lossyScale());
            shape->setLocalScaling(ToBt(glm::max(p.syncedScale, Vector3(1e-4f))));
            if (p.object && p.objectInWorld) {
                // A shape cannot be swapped under an object the broadphase knows.
                world.removeCollisionObject(p.object.get());
                p.objectInWorld = false;
            }
            p.shape = std::move(shape);
        }
        p.shape->setUserPointer(&p);
        if (p.object) p.object->setCollisionShape(p.shape.get());
    }

    // A body that is not enabled counts as none, so its colliders stand alone for that time.
    BodyProxy* FindBody(const ColliderProxy& p) const {
        Rigidbody* rb = p.collider->gameObject().GetComponentInParent<Rigidbody>();
        if (!rb || !rb->proxy_ || !rb->proxy_->enabled) return nullptr;
        return rb->proxy_;
    }

    // Takes the collider out of play but leaves its object in Bullet's world, so coming back costs
    // no new insertion. Its pairs go at once, and the parked flag makes the filter refuse new
    // ones.
    void Park(ColliderProxy& p) {
        if (p.parked) return;
        p.parked = true;
        if (p.object && p.objectInWorld) {
            if (btBroadphaseProxy* h = p.object->getBroadphaseHandle()) {
                world.getPairCache()->removeOverlappingPairsContainingProxy(h, &dispatcher);
            }
            p.object->forceActivationState(DISABLE_SIMULATION);
        }
    }

    void PlaceStandalone(ColliderProxy& p) {
        Vector3 pos;
        Quaternion rot;
        ColliderPose(p, pos, rot);
        p.object->setWorldTransform(ToBt(pos, rot));
        p.object->setInterpolationWorldTransform(p.object->getWorldTransform());
        p.syncedPosition = p.collider->transform().position();
        p.syncedRotation = p.collider->transform().rotation();
    }

    // Gives the collider an object of its own, static to Bullet even when a body carries it:
    // SyncPoses moves it to follow the transform. The shape must be built already.
    void StandAlone(ColliderProxy& p) {
        if (!p.object) {
            p.object = std::make_unique<btCollisionObject>();
            p.object->setUserIndex(kColliderTag);
            p.object->setUserPointer(&p);
            p.object->setCollisionShape(p.shape.get());
        }
        int flags = p.object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
        if (p.trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        } else {
            flags &= ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        p.object->setCollisionFlags(flags);
        p.object->setFriction(p.collider->friction());
        // Must come before the object is added or refiltered, because the filter refuses parked
        // colliders.
        p.parked = false;
        PlaceStandalone(p);
        // Not "active" to Bullet, whose step then leaves its bounds alone: SyncPoses
        // updates them whenever the game moves it (a car's look-ahead trigger, every
        // step), which Bullet's own pass over active objects did a second time.
        p.object->forceActivationState(ISLAND_SLEEPING);
        // Outside the world on first use and after BuildShape has taken it out; adding it finds
        // its pairs, so only the other case needs Refilter.
        if (!p.objectInWorld) {
            world.addCollisionObject(p.object.get(), btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
            p.objectInWorld = true;
        } else {
            Refilter(*p.object);
        }
    }

    // Undoes Attach for either form: a compound child leaves its body, and a stand-alone object is
    // parked.
    void Detach(ColliderProxy& p) {
        if (p.body && p.childIndex >= 0) {
            auto& kids = p.body->children;
            kids.erase(std::remove(kids.begin(), kids.end(), &p), kids.end());
            // At once: the compound must not keep a shape that may be freed next.
            p.childIndex = -1;
            RebuildCompound(*p.body);
        }
        p.childIndex = -1;
        p.body = nullptr;
        Park(p);
    }

    // Decides how a collider takes part. It is detached first in any case, so a changed shape,
    // layer, kind or body starts from nothing; a disabled collider stops there.
    void Attach(ColliderProxy& p) {
        p.attachDirty = false;
        Detach(p);
        if (!p.enabled) return;
        if (!p.shape || p.shapeDirty) BuildShape(p);
        p.shapeDirty = false;
        p.trigger = p.collider->isTrigger();
        p.layer = p.collider->gameObject().layer();
        p.collidesWith = RowUnion(Layers::MaskOf(p.layer));
        p.body = FindBody(p);
        // A trigger keeps p.body although it stands alone: the filter then skips its own body, and
        // its overlaps also reach receivers on the body's object.
        if (p.body && !p.trigger && !p.isPlane) {
            p.body->children.push_back(&p);
            p.childIndex = static_cast<int>(p.body->children.size()) - 1;
            // Left to the second loop of Flush, so several new colliders cost one rebuild.
            p.body->compoundDirty = true;
            structureDirty = true;
        } else {
            StandAlone(p);
        }
    }

    // --- bodies -----------------------------------------------------------

    BodyProxy& EnsureProxy(Rigidbody& rb) {
        if (rb.proxy_) return *rb.proxy_;
        auto b = std::make_unique<BodyProxy>();
        b->rigidbody = &rb;
        b->slot = bodies.size();
        // No dynamic tree inside the compound, and room for a few children in it and in
        // the list: attaching a collider (a pooled car put down for the first time, late
        // in a ride) then allocates nothing.
        constexpr int kChildRoom = 4;
        b->compound = std::make_unique<btCompoundShape>(false, kChildRoom);
        b->children.reserve(kChildRoom);
        // Mass 1 only gets the body built; ApplyMass below sets the real one. No motion state is
        // given, so WriteBack reads the pose from the body.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b->compound.get());
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserIndex(kBodyTag);
        b->body->setUserPointer(b.get());
        // Gravity is set per body; the gyroscopic term buys nothing for boxes on a road.
        b->body->setFlags((b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY) &
                          ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        b->body->setDamping(0.0f, 0.0f);
        b->body->setSleepingThresholds(0.0f, 0.0f);
        // Velocities set before the body had a proxy were kept in the component.
        b->body->setLinearVelocity(ToBt(rb.velocity_));
        b->body->setAngularVelocity(ToBt(rb.angularVelocity_));
        rb.proxy_ = b.get();
        bodies.push_back(std::move(b));
        BodyProxy& ref = *rb.proxy_;
        ApplyMass(ref);
        ApplyFactors(ref);
        world.addRigidBody(ref.body.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
        ParkBody(ref);
        return ref;
    }

    void ParkBody(BodyProxy& b) {
        b.parked = true;
        if (btBroadphaseProxy* h = b.body->getBroadphaseHandle()) {
            world.getPairCache()->removeOverlappingPairsContainingProxy(h, &dispatcher);
        }
        b.body->forceActivationState(DISABLE_SIMULATION);
    }

    // Each body carries its own gravity, since the flag set in EnsureProxy tells Bullet to leave
    // it alone.
    void ApplyGravity(BodyProxy& b) {
        const Rigidbody& rb = *b.rigidbody;
        const bool on = rb.useGravity_ && !rb.isKinematic_;
        b.body->setGravity(on ? ToBt(owner->gravity_) : btVector3(0, 0, 0));
    }

    // Turns the constraints into factors, 0 for a frozen world axis and 1 for a free one.
    void ApplyFactors(BodyProxy& b) {
        const RigidbodyConstraints c = b.rigidbody->constraints_;
        auto free = [&](RigidbodyConstraints axis) { return HasConstraint(c, axis) ? 0.0f : 1.0f; };
        b.body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                          free(RigidbodyConstraints::FreezePositionY),
                                          free(RigidbodyConstraints::FreezePositionZ)));
        b.body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                           free(RigidbodyConstraints::FreezeRotationY),
                                           free(RigidbodyConstraints::FreezeRotationZ)));
        // The factors only scale what is added later, so speed already there has to be removed:
        // with x frozen, (3, 0, 5) becomes (0, 0, 5).
        btVector3 v = b.body->getLinearVelocity() * b.body->getLinearFactor();
        btVector3 w = b.body->getAngularVelocity() * b.body->getAngularFactor();
        b.body->setLinearVelocity(v);
        b.body->setAngularVelocity(w);
    }

    // Switches the body between kinematic and dynamic and sets mass and inertia. It reads the
    // compound's children for the inertia, so RebuildCompound calls it after adding them.
    void ApplyMass(BodyProxy& b) {
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        b.kinematic = rb.isKinematic_;
        if (b.kinematic) {
            body.setMassProps(0.0f, btVector3(0, 0, 0));
            // Zero mass makes Bullet mark the body static. Clearing that flag keeps it among the
            // bodies Bullet steps, so turning dynamic later needs no second insertion.
            body.setCollisionFlags(
                (body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.setInterpolationWorldTransform(body.getWorldTransform());
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.compound->getNumChildShapes() > 0)
                b.compound->calculateLocalInertia(rb.mass_, inertia);
            // Without children there is no inertia, and Bullet takes zero as unable to turn. The
            // fallback is that of a solid ball of radius 1: mass 200 gives 80 on each axis.
            if (inertia.length2() <= 0.0f) inertia = btVector3(1, 1, 1) * (0.4f * rb.mass_);
            body.setCollisionFlags(body.getCollisionFlags() &
                                   ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(rb.mass_, inertia);
        }
        body.updateInertiaTensor();
        ApplyGravity(b);
    }

    // Bullet places a body by its centre of mass, not by the object's position. WriteBack does the
    // reverse.
    Vector3 BodyOrigin(const BodyProxy& b, const Transform& t) const {
        return t.TransformPoint(b.centerOfMass);
    }

    // A jump rather than a motion: setting both transforms leaves no difference for a kinematic
    // speed, and velocities are untouched.
    void PlaceBody(BodyProxy& b) {
        const Transform& t = b.rigidbody->transform();
        const btTransform frame = ToBt(BodyOrigin(b, t), t.rotation());
        b.body->setWorldTransform(frame);
        b.body->setInterpolationWorldTransform(frame);
        b.syncedPosition = t.position();
        b.syncedRotation = t.rotation();
    }

    // Builds the compound anew from the children list. The order counts: centre of mass first,
    // then child poses relative to it, then mass from the finished shape, then placing and
    // filtering.
    void RebuildCompound(BodyProxy& b) {
        b.compoundDirty = false;
        btCompoundShape& compound = *b.compound;
        // Removed from the end, so no remaining child changes its index.
        while (compound.getNumChildShapes() > 0)
            compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

        const Rigidbody& rb = *b.rigidbody;
        const Transform& t = rb.transform();
        // Centre of mass: as set, else the volume-weighted middle of the boxes.
        if (rb.centerOfMassSet_) {
            b.centerOfMass = rb.centerOfMass_;
        } else {
            // The weight is the volume of each box's world-aligned bounds, at least 1e-6 so a flat
            // box still counts. Volumes 1 at x = 0 and 3 at x = 4 give 12 / 4 = 3. Without boxes
            // the object's origin is used.
            Vector3 sum(0.0f);
            float volume = 0.0f;
            for (ColliderProxy* c : b.children) {
                const Bounds bounds = c->collider->bounds();
                const Vector3 s = bounds.size();
                const float v = std::max(s.x * s.y * s.z, 1e-6f);
                sum += bounds.center * v;
                volume += v;
            }
            b.centerOfMass = volume > 0.0f ? t.InverseTransformPoint(sum / volume) : Vector3(0.0f);
        }

        const Vector3 origin = BodyOrigin(b, t);
        const Quaternion inverse = glm::inverse(t.rotation());
        b.layerMask = 0;
        for (size_t i = 0; i < b.children.size(); ++i) {
            ColliderProxy& c = *b.children[i];
            const Transform& ct = c.collider->transform();
            const auto& box = static_cast<const BoxCollider&>(*c.collider);
            const Vector3 centre = ct.TransformPoint(box.center());
            const btTransform local = ToBt(inverse * (centre - origin), inverse * ct.rotation());
            compound.addChildShape(local, c.shape.get());
            // A child must have the same index in this list and in the compound, as ColliderOf,
            // GatherTriggerOverlaps and ray hits look children up by it.
            c.childIndex = static_cast<int>(i);
            b.layerMask |= Layers::MaskOf(c.layer);
        }
        compound.recalculateLocalAabb();
        float friction = b.children.empty() ? 0.5f : b.children.front()->collider->friction();
        for (ColliderProxy* c : b.children)
            friction = std::min(friction, c->collider->friction());
        b.body->setFriction(friction);
        b.collidesWith = RowUnion(b.layerMask);
        ApplyMass(b);
        PlaceBody(b);
        if (!b.parked) Refilter(*b.body);
    }

    // Carries out the waiting structural changes. Colliders go first because attaching them marks
    // compounds for the second loop.
    void Flush() {
        if (!structureDirty) return;
        structureDirty = false;
        for (auto& c : colliders) {
            if (c->attachDirty) Attach(*c);
        }
        for (auto& b : bodies) {
            if (b->compoundDirty) RebuildCompound(*b);
        }
    }

    // Makes the enabled colliders found below the body look for their body again at the next
    // Flush. The list is a member so its memory is reused.
    void MarkSubtreeColliders(Rigidbody& rb) {
        scratchColliders.clear();
        rb.gameObject().GetComponentsInChildren<Collider>(scratchColliders, true);
        for (Collider* c : scratchColliders) {
            if (c->proxy_ && c->proxy_->enabled) c->proxy_->attachDirty = true;
        }
        structureDirty = true;
    }

    // Game code moved something since the last step: bodies and colliders jump there.
    void SyncPoses(float dt, bool stepping) {
        for (auto& c : colliders) {
            ColliderProxy& p = *c;
            if (!p.enabled) continue;
            const int layer = p.collider->gameObject().layer();
            if (layer != p.layer) {
                p.layer = layer;
                p.collidesWith = RowUnion(Layers::MaskOf(layer));
                // A solid child shares the body's mask, which is collected again from all children
                // because another child may still be on the old layer.
                if (p.childIndex >= 0 && p.body) {
                    p.body->layerMask = 0;
                    for (ColliderProxy* k : p.body->children)
                        p.body->layerMask |= Layers::MaskOf(k->layer);
                    p.body->collidesWith = RowUnion(p.body->layerMask);
                    if (!p.body->parked) Refilter(*p.body->body);
                } else if (p.object && !p.parked) {
                    Refilter(*p.object);
                }
            }
            if (p.childIndex >= 0 || !p.object || p.parked) continue;
            const Transform& t = p.collider->transform();
            const Vector3 pos = t.position();
            const Quaternion rot = t.rotation();
            if (SamePose(pos, rot, p.syncedPosition, p.syncedRotation)) continue;
            if (!p.isPlane) {
                const Vector3 scale = AbsScale(t.lossyScale());
                if (scale != p.syncedScale) {
                    p.syncedScale = scale;
                    p.shape->setLocalScaling(ToBt(glm::max(scale, Vector3(1e-4f))));
                }
            }
            PlaceStandalone(p);
            world.updateSingleAabb(p.object.get());
        }

        for (auto& bp : bodies) {
            BodyProxy& b = *bp;
            if (!b.enabled || b.parked) continue;
            const Transform& t = b.rigidbody->transform();
            const Vector3 pos = t.position();
            const Quaternion rot = t.rotation();
            if (!SamePose(pos, rot, b.syncedPosition, b.syncedRotation)) {
                PlaceBody(b);
                world.updateSingleAabb(b.body.get());
            }
            // The rest prepares a step: velocities and drag must be applied once per step, not on
            // rays or the second sync.
            if (!stepping) continue;
            if (b.kinematic) {
                btTransform target = b.body->getWorldTransform();
                if (b.hasMovePosition || b.hasMoveRotation) {
                    // A move request may hold only one half; the other comes from the current
                    // transform.
                    const Quaternion q = b.hasMoveRotation ? b.moveRotation : rot;
                    const Vector3 p = b.hasMovePosition ? b.movePosition : pos;
                    target = ToBt(p + q * (t.lossyScale() * b.centerOfMass), q);
                    // Only this transform moves. Bullet derives the kinematic velocity from its
                    // difference to the interpolation transform, and so can push what is in the
                    // way.
                    b.body->setWorldTransform(target);
                }
                const btVector3 delta =
                    target.getOrigin() - b.body->getInterpolationWorldTransform().getOrigin();
                b.stepVelocity = dt > 0.0f ? ToGlm(delta / dt) : Vector3(0.0f);
            } else {
                const Rigidbody& rb = *b.rigidbody;
                btVector3 v = b.body->getLinearVelocity();
                btVector3 w = b.body->getAngularVelocity();
                // Dividing slows without reversing, however large the drag: at drag 0.5 and a step
                // of 0.02, a speed of 10 becomes about 9.9.
                v /= (1.0f + dt * rb.drag_);
                w /= (1.0f + dt * rb.angularDrag_);
                b.body->setLinearVelocity(v);
                b.body->setAngularVelocity(w);
                // Taken before the step, so contact reports give the speed before the collision
                // changed it.
                b.stepVelocity = ToGlm(v);
            }
        }
    }

    // Copies Bullet's result into the transforms. The stored poses are read back afterwards, so
    // the next SyncPoses does not take this move for one made by game code.
    void WriteBack() {
        for (auto& bp : bodies) {
            BodyProxy& b = *bp;
            if (!b.enabled || b.parked) continue;
            Rigidbody& rb = *b.rigidbody;
            Transform& t = rb.transform();
            if (b.kinematic) {
                if (b.hasMovePosition || b.hasMoveRotation) {
                    t.SetPositionAndRotation(b.hasMovePosition ? b.movePosition : t.position(),
                                             b.hasMoveRotation ? b.moveRotation : t.rotation());
                    b.syncedPosition = t.position();
                    b.syncedRotation = t.rotation();
                }
                b.hasMovePosition = b.hasMoveRotation = false;
                continue;
            }
            b.hasMovePosition = b.hasMoveRotation = false;
            btVector3 w = b.body->getAngularVelocity();
            const float limit = rb.maxAngularVelocity_;
            // The limit is applied after the step and so takes effect from the next one.
            if (w.length2() > limit * limit) b.body->setAngularVelocity(w * (limit / w.length()));
            const btTransform& frame = b.body->getWorldTransform();
            const Quaternion rot = glm::normalize(ToGlm(frame.getRotation()));
            // Undoes BodyOrigin: the frame sits at the centre of mass, so the turned and scaled
            // offset is taken off.
            const Vector3 pos = ToGlm(frame.getOrigin()) - rot * (t.lossyScale() * b.centerOfMass);
            t.SetPositionAndRotation(pos, rot);
            b.syncedPosition = t.position();
            b.syncedRotation = t.rotation();
        }
    }

    // --- contacts ---------------------------------------------------------

    ColliderProxy* ColliderOf(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex() == kColliderTag)
            return static_cast<ColliderProxy*>(o->getUserPointer());
        auto* b = static_cast<BodyProxy*>(o->getUserPointer());
        if (b->children.empty()) return nullptr;
        // With one child the index is not needed, so a missing one does no harm; with more, an
        // index out of range gives null and the manifold is skipped.
        if (b->children.size() == 1) return b->children[0];
        if (childIndex < 0 || static_cast<size_t>(childIndex) >= b->children.size()) return nullptr;
        return b->children[static_cast<size_t>(childIndex)];
    }

    // Fills touches and order for this step: solid contacts come from Bullet's manifolds, trigger
    // overlaps follow, and the result is sorted and merged.
    void GatherTouches() {
        touches.clear();
        order.clear();
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            if (points == 0) continue;
            const btManifoldPoint& first = m->getContactPoint(0);
            ColliderProxy* c0 = ColliderOf(m->getBody0(), first.m_index0);
            ColliderProxy* c1 = ColliderOf(m->getBody1(), first.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->enabled || !c1->enabled) continue;
            const bool trigger = c0->trigger || c1->trigger;
            // A solid point with a gap of 0.005 still counts, one with 0.02 does not.
            const float reach = trigger ? 0.0f : kContactOffset;
            // The lower serial is a in touches and pairs alike, so normals and impulses of one
            // pair refer to the same side in each step.
            const bool zeroIsA = c0->serial < c1->serial;
            Touch& t = touches.emplace_back();
            t.key = PairKey(c0->serial, c1->serial);
            t.a = zeroIsA ? c0 : c1;
            t.b = zeroIsA ? c1 : c0;
            t.trigger = trigger;
            t.contactCount = 0;
            t.impulseOnA = Vector3(0.0f);
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > reach) continue;
                if (trigger) {
                    t.contactCount = 1;
                    break;
                }
                if (t.contactCount == Collision::kMaxContacts) break;
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 n01 = ToGlm(pt.m_normalWorldOnB);
                // Made to point towards a; FillCollision flips it for b.
                const Vector3 normal = zeroIsA ? n01 : -n01;
                ContactPoint& cp = t.contacts[static_cast<size_t>(t.contactCount++)];
                cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                cp.normal = normal;
                cp.separation = pt.getDistance();
                // Sums the normal impulses only; friction is not part of it.
                t.impulseOnA += normal * pt.getAppliedImpulse();
            }
            if (t.contactCount == 0) {
                touches.pop_back();
                continue;
            }
            order.push_back({t.key, static_cast<uint32_t>(touches.size() - 1)});
        }
        GatherTriggerOverlaps();
        // Brings entries of one pair next to each other for the merge and gives ReportContacts its
        // key order.
        std::sort(order.begin(), order.end());
        // One entry per collider pair: a pair split over several manifolds is merged.
        size_t out = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            if (out > 0 && order[out - 1].first == order[i].first) {
                Touch& into = touches[order[out - 1].second];
                const Touch& from = touches[order[i].second];
                // Contacts are added until the record is full, so 5 and 4 points give 8; the
                // impulse below still counts both entries.
                for (int k = 0;
                     k < from.contactCount && into.contactCount < Collision::kMaxContacts; ++k) {
                    into.contacts[static_cast<size_t>(into.contactCount++)] =
                        from.contacts[static_cast<size_t>(k)];
                }
                into.impulseOnA += from.impulseOnA;
            } else {
                order[out++] = order[i];
            }
        }
        order.resize(out);
    }

    // Records an overlap without contact data: the count of 1 only marks it as touching.
    void AddOverlap(ColliderProxy& x, ColliderProxy& y) {
        Touch& t = touches.emplace_back();
        t.key = PairKey(x.serial, y.serial);
        t.a = x.serial < y.serial ? &x : &y;
        t.b = x.serial < y.serial ? &y : &x;
        t.trigger = true;
        t.contactCount = 1;
        t.impulseOnA = Vector3(0.0f);
        order.push_back({t.key, static_cast<uint32_t>(touches.size() - 1)});
    }

    // Does the stand-alone collider `p` (a box or the ground) overlap `box`?
    static bool Overlaps(const ColliderProxy& p, const Box& box) {
        if (p.isPlane) return BoxReachesPlane(box, p.object->getWorldTransform());
        return BoxesOverlap(
            box, BoxOf(p.object->getWorldTransform(), static_cast<const btBoxShape&>(*p.shape)));
    }

    // Triggers: every broadphase pair with a trigger on one side, tested box against box.
    void GatherTriggerOverlaps() {
        // Broadphase bounds can be larger than the boxes, so each cached pair still needs the
        // exact test. The pairs have passed PairFilter.
        btBroadphasePairArray& pairsInCache = world.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairsInCache.size(); ++i) {
            const auto* o0 =
                static_cast<const btCollisionObject*>(pairsInCache[i].m_pProxy0->m_clientObject);
            const auto* o1 =
                static_cast<const btCollisionObject*>(pairsInCache[i].m_pProxy1->m_clientObject);
            const bool t0 = IsStandaloneTrigger(o0);
            if (!t0 && !IsStandaloneTrigger(o1)) continue;
            auto* trigger = static_cast<ColliderProxy*>((t0 ? o0 : o1)->getUserPointer());
            const btCollisionObject* other = t0 ? o1 : o0;
            if (!trigger->enabled || trigger->isPlane) continue;
            const Box zone = BoxOf(trigger->object->getWorldTransform(),
                                   static_cast<const btBoxShape&>(*trigger->shape));
            if (other->getUserIndex() == kColliderTag) {
                auto* c = static_cast<ColliderProxy*>(other->getUserPointer());
                if (c->enabled && Overlaps(*c, zone)) AddOverlap(*trigger, *c);
                continue;
            }
            const auto* body = static_cast<const BodyProxy*>(other->getUserPointer());
            const btTransform& frame = body->body->getWorldTransform();
            for (size_t k = 0; k < body->children.size(); ++k) {
                ColliderProxy* c = body->children[k];
                // The filter checked the union of the body's layers; the single child is checked
                // here.
                if (!c->enabled || (c->collidesWith & Layers::MaskOf(trigger->layer)) == 0)
                    continue;
                const btTransform childFrame =
                    frame * body->compound->getChildTransform(static_cast<int>(k));
                if (BoxesOverlap(zone,
                                 BoxOf(childFrame, static_cast<const btBoxShape&>(*c->shape)))) {
                    AddOverlap(*trigger, *c);
                }
            }
        }
    }

    static Vector3 StepVelocity(const ColliderProxy& c) {
        return c.body ? c.body->stepVelocity : Vector3(0.0f);
    }

    // The record as `self` sees it; `touch` may be null (exit).
    static void FillCollision(Collision& out, const ColliderProxy& self, const ColliderProxy& other,
                              const Touch* touch, bool selfIsA) {
        out.collider = other.collider;
        out.gameObject = &other.collider->gameObject();
        out.rigidbody = other.body ? other.body->rigidbody : nullptr;
        out.transform =
            other.body ? &other.body->rigidbody->transform() : &other.collider->transform();
        // With this side at 25 and the other at 10 along one axis the result is -15.
        out.relativeVelocity = StepVelocity(other) - StepVelocity(self);
        out.contactCount = 0;
        out.impulse = Vector3(0.0f);
        if (!touch) return;
        out.contactCount = touch->contactCount;
        out.impulse = selfIsA ? touch->impulseOnA : -touch->impulseOnA;
        for (int i = 0; i < touch->contactCount; ++i) {
            ContactPoint cp = touch->contacts[static_cast<size_t>(i)];
            if (!selfIsA) cp.normal = -cp.normal;
            cp.thisCollider = self.collider;
            cp.otherCollider = other.collider;
            out.contacts[static_cast<size_t>(i)] = cp;
        }
    }

    // Calls the receivers on the collider's object, then those on the body's object. The
    // comparison keeps a receiver from hearing the same event twice when both are one object.
    template <class F>
    void ForEachReceiver(ColliderProxy& self, F&& call) {
        GameObject& own = self.collider->gameObject();
        self.receivers.ForEach(own, call);
        if (self.body) {
            GameObject& bodyObject = self.body->rigidbody->gameObject();
            if (&bodyObject != &own) self.body->receivers.ForEach(bodyObject, call);
        }
    }

    void DeliverSide(EventKind kind, bool trigger, ColliderProxy& self, ColliderProxy& other,
                     const Touch* touch, bool selfIsA) {
        if (trigger) {
            Collider& o = *other.collider;
            ForEachReceiver(self, [&](ContactReceiver& r) {
                if (kind == EventKind::Enter) r.OnTriggerEnter(o);
                if (kind == EventKind::Stay) r.OnTriggerStay(o);
                if (kind == EventKind::Exit) r.OnTriggerExit(o);
            });
            return;
        }
        Collision record;
        FillCollision(record, self, other, touch, selfIsA);
        ForEachReceiver(self, [&](ContactReceiver& r) {
            if (kind == EventKind::Enter) r.OnCollisionEnter(record);
            if (kind == EventKind::Stay) r.OnCollisionStay(record);
            if (kind == EventKind::Exit) r.OnCollisionExit(record);
        });
    }

    void Deliver(EventKind kind, const Pair& p, const Touch* touch) {
        DeliverSide(kind, p.trigger, *p.a, *p.b, touch, true);
        DeliverSide(kind, p.trigger, *p.b, *p.a, touch, false);
    }

    // Compares the pairs of the last report with this step's, both sorted by key, in one merge.
    // With old keys 3 and 5 and new keys 5 and 8, pair 3 gets Exit, 5 gets Stay, and 8 gets Enter
    // and Stay. Events are collected first and delivered afterwards, so receivers cannot disturb
    // the merge.
    void ReportContacts() {
        GatherTouches();
        nextPairs.clear();
        exits.clear();
        events.clear();
        size_t i = 0;
        size_t j = 0;
        while (i < pairs.size() || j < order.size()) {
            // Its exit was handled when it died. If the same two touch again they count as a new
            // pair and get Enter again.
            if (i < pairs.size() && pairs[i].dead) {
                ++i;
                continue;
            }
            if (j == order.size() || (i < pairs.size() && pairs[i].key < order[j].first)) {
                if (pairs[i].entered) {
                    exits.push_back(pairs[i]);
                    events.push_back({EventKind::Exit, exits.size() - 1, 0});
                }
                ++i;
            } else if (i == pairs.size() || order[j].first < pairs[i].key) {
                const Touch& t = touches[order[j].second];
                nextPairs.push_back({t.key, t.a, t.b, t.trigger, false, false});
                events.push_back({EventKind::Enter, nextPairs.size() - 1, order[j].second});
                events.push_back({EventKind::Stay, nextPairs.size() - 1, order[j].second});
                ++j;
            } else {
                Pair p = pairs[i];
                p.trigger = touches[order[j].second].trigger;
                nextPairs.push_back(p);
                events.push_back({EventKind::Stay, nextPairs.size() - 1, order[j].second});
                ++i;
                ++j;
            }
        }
        pairs.swap(nextPairs);
        lastTouching = static_cast<int>(pairs.size());

        // Stops EndPairsOf from erasing entries while the loop below uses their indexes.
        ++dispatchDepth;
        for (const Event& e : events) {
            if (e.kind == EventKind::Exit) {
                Deliver(EventKind::Exit, exits[e.pair], nullptr);
                continue;
            }
            // The dead flag is tested before the proxies, because ColliderDestroyed frees a proxy
            // after marking its pairs.
            Pair& p = pairs[e.pair];
            // A receiver may have switched one side off meanwhile; it heard its exit then.
            if (p.dead || !p.a->enabled || !p.b->enabled) continue;
            // Set before the call: a receiver that disables a side during Enter then causes a
            // matching Exit.
            if (e.kind == EventKind::Enter) p.entered = true;
            if (!p.entered) continue;
            Deliver(e.kind, p, &touches[e.touch]);
        }
        --dispatchDepth;
    }

    // A collider goes away: its entered pairs end now, seen from both sides.
    // Exits that receivers cause meanwhile join the same list.
    void EndPairsOf(ColliderProxy& c) {
        // Each pair is marked before anyone is called, so it ends only once even if receivers
        // disable more colliders.
        for (Pair& p : pairs) {
            if (p.dead || (p.a != &c && p.b != &c)) continue;
            p.dead = true;
            if (p.entered) disableExits.push_back(p);
        }
        // The outer call is already looping over the list and will reach the new entries.
        if (deliveringExits) return;
        deliveringExits = true;
        ++dispatchDepth;
        // The size is read each round, and the pair is copied, because receivers may make the list
        // grow and move.
        for (size_t k = 0; k < disableExits.size(); ++k) {
            const Pair p = disableExits[k];
            Deliver(EventKind::Exit, p, nullptr);
        }
        disableExits.clear();
        --dispatchDepth;
        deliveringExits = false;
        // Inside a report the dead pairs leave the list at the next one.
        if (dispatchDepth == 0) std::erase_if(pairs, [](const Pair& p) { return p.dead; });
    }

    PhysicsWorld* owner = nullptr;
};

// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : ModuleSystem(this), impl_(std::make_unique<Impl>()) {
    // Needed before bodies are made, because ApplyGravity reads the gravity through it.
    impl_->owner = this;
    if (replacedAnother()) Log::Error("A second PhysicsWorld was made; the newest one is used");
    // Components enabled before the world existed are registered now. What is marked here is
    // attached by the first Flush.
    for (Rigidbody* rb : World::FindObjectsOfType<Rigidbody>()) {
        if (rb->isActiveAndEnabled()) BodyEnabled(*rb);
    }
    for (Collider* c : World::FindObjectsOfType<Collider>()) {
        if (c->isActiveAndEnabled()) ColliderEnabled(*c);
    }
}

PhysicsWorld::~PhysicsWorld() {
    Impl& w = *impl_;
    // Components may outlive the world, so their links are cleared. Objects leave Bullet's world
    // before their memory goes.
    for (auto& c : w.colliders) {
        c->collider->proxy_ = nullptr;
        if (c->object && c->objectInWorld) w.world.removeCollisionObject(c->object.get());
    }
    for (auto& b : w.bodies) {
        b->rigidbody->proxy_ = nullptr;
        w.world.removeRigidBody(b->body.get());
    }
    // Bodies go first, as their compounds still point to shapes owned by the colliders.
    w.bodies.clear();
    w.colliders.clear();
}

// One physics step of dt seconds. Receivers are called last, when transforms and stand-alone
// objects are already at their new poses.
void PhysicsWorld::FixedStep(float dt) {
    Impl& w = *impl_;
    w.Flush();
    w.SyncPoses(dt, true);
    // With zero substeps allowed Bullet takes a single step of exactly dt and keeps no time
    // remainder.
    w.world.stepSimulation(dt, 0, dt);
    w.WriteBack();
    // Colliders riding on bodies (look-ahead triggers) catch up before overlaps are tested.
    w.SyncPoses(dt, false);
    w.ReportContacts();
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    impl_->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    for (const auto& b : impl_->bodies)
        s.bodies += b->enabled ? 1 : 0;
    for (const auto& c : impl_->colliders)
        s.colliders += c->enabled ? 1 : 0;
    s.touchingPairs = impl_->lastTouching;
    return s;
}

// --- the facade's queries ---------------------------------------------------

namespace {

struct NearestSolidHit final : btCollisionWorld::RayResultCallback {
    uint32_t mask = 0;
    ColliderProxy* collider = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // A first test per object. A body passes by the union of its layers, so addSingleResult
        // tests the child that was hit.
        const Side s = Describe(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return !s.parked && !s.trigger && (s.layerMask & mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        ColliderProxy* c = nullptr;
        if (o->getUserIndex() == kColliderTag) {
            c = static_cast<ColliderProxy*>(o->getUserPointer());
        } else {
            const auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
            // For a compound Bullet passes the child's index in this field.
            const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            if (b->children.size() == 1) {
                c = b->children[0];
            } else if (index >= 0 && static_cast<size_t>(index) < b->children.size()) {
                c = b->children[static_cast<size_t>(index)];
            }
        }
        if (!c || !c->enabled || c->trigger || (Layers::MaskOf(c->layer) & mask) == 0) {
            // Returning the old fraction leaves the ray's length as it was, so a refused child
            // does not hide what lies behind it.
            return m_closestHitFraction;
        }
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = o;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, uint32_t layerMask) {
    Impl& w = *impl_;
    const float length = glm::length(direction);
    // Written with negated comparisons so NaN is refused too, along with a zero direction, a
    // distance of zero or less and an infinite distance.
    if (!(length > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance * length))
        return false;
    // Takes in what game code enabled, changed or moved since the last step, without applying drag
    // or velocities.
    w.Flush();
    w.SyncPoses(0.0f, false);
    const Vector3 dir = direction / length;
    const Vector3 to = origin + dir * maxDistance;
    NearestSolidHit cb;
    cb.mask = layerMask;
    w.world.rayTest(ToBt(origin), ToBt(to), cb);
    if (!cb.collider) return false;
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(ToGlm(cb.normal));
    hit.collider = cb.collider->collider;
    hit.rigidbody = cb.collider->body ? cb.collider->body->rigidbody : nullptr;
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
    return true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31");
        return;
    }
    Impl& w = *impl_;
    // Writes one direction. Calling it both ways keeps the matrix symmetric.
    auto set = [&](int row, int col) {
        uint32_t& m = w.matrix[static_cast<size_t>(row)];
        m = ignore ? (m & ~Layers::MaskOf(col)) : (m | Layers::MaskOf(col));
    };
    set(a, b);
    set(b, a);
    // Every cached mask is re-read and every pair filtered again.
    for (auto& c : w.colliders) {
        if (!c->enabled) continue;
        c->collidesWith = w.RowUnion(Layers::MaskOf(c->layer));
        if (c->object && !c->parked) w.Refilter(*c->object);
    }
    for (auto& bp : w.bodies) {
        if (!bp->enabled) continue;
        bp->collidesWith = w.RowUnion(bp->layerMask);
        if (!bp->parked) w.Refilter(*bp->body);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return (impl_->matrix[static_cast<size_t>(a)] & Layers::MaskOf(b)) == 0;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    // Bodies do not follow Bullet's world gravity, so each gets the new value.
    for (auto& b : impl_->bodies)
        impl_->ApplyGravity(*b);
}

// --- component notifications ------------------------------------------------

void PhysicsWorld::ColliderEnabled(Collider& c) {
    // Only marks the collider; shape and object are made at the next step or ray.
    ColliderProxy& p = impl_->EnsureProxy(c);
    p.enabled = true;
    p.attachDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
    if (!c.proxy_) return;
    ColliderProxy& p = *c.proxy_;
    if (!p.enabled) return;
    // Off before anything else, so receivers called by EndPairsOf and the rest of a running report
    // find the collider disabled.
    p.enabled = false;
    impl_->Detach(p);
    p.attachDirty = false;
    impl_->EndPairsOf(p);
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
    if (!c.proxy_) return;
    ColliderDisabled(c);
    Impl& w = *impl_;
    ColliderProxy* p = c.proxy_;
    // No later report may follow a pair to the proxy that is about to be freed.
    for (Impl::Pair& pair : w.pairs) {
        if (pair.a == p || pair.b == p) pair.dead = true;
    }
    if (p->object && p->objectInWorld) w.world.removeCollisionObject(p->object.get());
    const size_t slot = p->slot;
    // The last proxy moves into the gap and takes over the slot, which avoids shifting the list.
    w.colliders[slot].swap(w.colliders.back());
    w.colliders[slot]->slot = slot;
    w.colliders.pop_back();
    c.proxy_ = nullptr;
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (!c.proxy_) return;
    ColliderProxy& p = *c.proxy_;
    // p.trigger is the kind at the last attach, not the new one.
    if (p.enabled && p.trigger != c.isTrigger()) {
        // A collider that turns into a trigger (or back) ends its touches first.
        p.enabled = false;
        impl_->EndPairsOf(p);
        p.enabled = true;
    }
    p.shapeDirty = true;
    p.attachDirty = p.enabled;
    impl_->structureDirty = true;
}

void PhysicsWorld::BodyEnabled(Rigidbody& rb) {
    BodyProxy& b = impl_->EnsureProxy(rb);
    b.enabled = true;
    b.parked = false;
    b.compoundDirty = true;
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    // The object may have moved while the body was off.
    impl_->PlaceBody(b);
    impl_->MarkSubtreeColliders(rb);
}

void PhysicsWorld::BodyDisabled(Rigidbody& rb) {
    if (!rb.proxy_ || !rb.proxy_->enabled) return;
    BodyProxy& b = *rb.proxy_;
    b.enabled = false;
    // Leaves Bullet's simulation at once; the colliders change over at the next Flush.
    impl_->ParkBody(b);
    // Its colliders stand alone (or join a body above) until it comes back.
    for (ColliderProxy* c : b.children)
        c->attachDirty = true;
    impl_->MarkSubtreeColliders(rb);
}

void PhysicsWorld::BodyDestroyed(Rigidbody& rb) {
    if (!rb.proxy_) return;
    BodyDisabled(rb);
    Impl& w = *impl_;
    BodyProxy* b = rb.proxy_;
    // Cleared by hand because the body proxy is about to go and Detach would follow the pointer.
    for (auto& c : w.colliders) {
        if (c->body == b) {
            c->body = nullptr;
            c->childIndex = -1;
            c->attachDirty = c->enabled;
        }
    }
    w.world.removeRigidBody(b->body.get());
    const size_t slot = b->slot;
    w.bodies[slot].swap(w.bodies.back());
    w.bodies[slot]->slot = slot;
    w.bodies.pop_back();
    rb.proxy_ = nullptr;
    w.structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.proxy_) return;
    BodyProxy& b = *rb.proxy_;
    impl_->ApplyFactors(b);
    impl_->ApplyMass(b);
}

void PhysicsWorld::BodyCentreChanged(Rigidbody& rb) {
    if (!rb.proxy_) return;
    // The children sit relative to the centre of mass, so the compound has to be rebuilt.
    rb.proxy_->compoundDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::BodyKinematicChanged(Rigidbody& rb) {
    if (!rb.proxy_) return;
    BodyProxy& b = *rb.proxy_;
    if (b.kinematic == rb.isKinematic()) return;
    impl_->ApplyMass(b);
    // Two solid sides pair only if one is dynamic, so cached pairs may now be wrong or absent.
    if (!b.parked) impl_->Refilter(*b.body);
}

}  // namespace engine
