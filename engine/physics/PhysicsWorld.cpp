/*
 * Mirrors colliders, bodies and joints into Bullet, steps the simulation, writes poses back and
 * tells components about contacts. Two Bullet worlds are kept: dynamics simulates bodies and
 * static colliders, while queries holds a separate object per shaped collider, triggers included,
 * for rays, sweeps and overlaps. Registration mostly sets dirty flags, and SyncTransforms later
 * turns them into Bullet objects in the order colliders, bodies, joints. A step syncs, simulates,
 * writes back, syncs again and then sends events. Pair maps persist between steps so that enter,
 * stay and exit can be told apart.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {

namespace {

// Stored as the Bullet user index to say which type the user pointer holds; the pointer must not
// be cast before this tag is checked.
constexpr int kTagCollider = 1;
constexpr int kTagBody = 2;
constexpr float kContactDistance = 0.01f;  // a manifold point this close counts as touching
constexpr float kOverlapSlop = 1e-4f;      // overlap tests accept points this far apart
// Upper bound for ray and sweep lengths. An infinite distance passed by a caller is cut to this,
// which keeps the end point finite.
constexpr float kMaxQueryDistance = 1e5f;

// Layers of colliders inside compound bodies are filtered per child shape.
bool ChildShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b) {
    // Shapes carry their Collider as user pointer, set in SyncTransforms. A shape without one,
    // such as the compound itself, has no layer to test and is let through.
    auto* ca = static_cast<Collider*>(a->getUserPointer());
    auto* cb = static_cast<Collider*>(b->getUserPointer());
    if (!ca || !cb) return true;
    PhysicsWorld* world = PhysicsWorld::Find();
    return !world || world->LayersCollide(ca->layer(), cb->layer());
}

// The callbacks are Bullet globals, not members of a world, which is why the function they point
// to looks the world up with Find.
struct CallbackInstaller {
    CallbackInstaller() {
        gCompoundChildShapePairCallback = &ChildShapesMayCollide;
        gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
    }
};

Collider* ColliderOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagCollider ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}
Rigidbody* BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kTagBody ? static_cast<Rigidbody*>(o->getUserPointer()) : nullptr;
}

// Counts ancestors, so a root has depth 0 and its child 1. Step sorts by this to write parents
// before children.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

bool Near(const vec3& a, const vec3& b) { return glm::length(a - b) <= 1e-5f; }
// A quaternion and its negative are the same rotation, so the absolute value of the dot product is
// compared with 1.
bool Near(const quat& a, const quat& b) { return std::fabs(glm::dot(a, b)) >= 1.0f - 1e-7f; }

// The collider a query object belongs to, if the query accepts it.
struct QueryFilter {
    unsigned layerMask = Physics::kAllLayers;
    bool hitTriggers = true;
    // Returns null for an object without a collider tag, a masked-out layer or an unwanted
    // trigger. The range test comes before the shift because shifting by a negative count or by 32
    // and more is undefined. With layer 2, the tested bit is 4.
    Collider* Accept(const btBroadphaseProxy* proxy) const {
        Collider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!c) return nullptr;
        const int layer = c->layer();
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return nullptr;
        if (c->isTrigger() && !hitTriggers) return nullptr;
        return c;
    }
};

struct RayHitRecord {
    // Above the largest valid fraction of 1, so the first hit reported for a collider replaces it.
    float fraction = 2.0f;
    vec3 normal{0.0f};
    int shapeTriangle = -1;
};

// Collects the nearest hit on every collider along the ray.
struct AllRayHits : btCollisionWorld::RayResultCallback {
    QueryFilter filter;
    std::vector<std::pair<Collider*, RayHitRecord>> hits;  // in the order Bullet found them
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy) != nullptr; }
    // Bullet may report several hits on one collider, for example two triangles of a mesh. They
    // share one record, and the smallest fraction wins: 0.6 followed by 0.4 leaves 0.4 with its
    // normal and triangle.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(r.m_collisionObject);
        if (!c) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        auto it = std::find_if(hits.begin(), hits.end(), [c](const auto& h) { return h.first == c; });
        if (it == hits.end()) it = hits.insert(hits.end(), {c, RayHitRecord{}});
        RayHitRecord& rec = it->second;
        if (r.m_hitFraction < rec.fraction) {
            rec.fraction = r.m_hitFraction;
            // A zero normal is passed on as it is, since normalising it would divide by zero.
            rec.normal = ToGlm(n.length2() > 0 ? n.normalized() : n);
            rec.shapeTriangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        }
        // Bullet's hasHit() looks at this member, so it is filled even though the results are read
        // from the list.
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;  // keep every collider's hits coming
    }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    Collider* collider = nullptr;
    vec3 point{0.0f}, normal{0.0f};
    int shapeTriangle = -1;
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accept(proxy) != nullptr; }
    // Keeps the nearest acceptable hit. Lowering m_closestHitFraction lets Bullet cut the rest of
    // the sweep: after a hit at 0.5, one reported at 0.7 is turned down. A hit at exactly the
    // starting limit of 1 is turned down too.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(r.m_hitCollisionObject);
        // A sphere that starts inside a collider does not report it.
        if (!c || r.m_hitFraction <= 1e-6f || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = ToGlm(r.m_hitPointLocal);
        normal = ToGlm(n.length2() > 0 ? n.normalized() : n);
        shapeTriangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return m_closestHitFraction;
    }
};

// Gathers colliders in contact with self, without duplicates. The object under test may itself be
// in the query world, so needsCollision leaves it out.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* self = nullptr;
    std::vector<Collider*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && filter.Accept(proxy) != nullptr;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are still apart, with a positive distance; penetration
        // is negative. 0.00005 passes this test, 0.001 does not.
        if (cp.getDistance() > kOverlapSlop) return 0;
        // Bullet may pass the pair in either order, so the partner is whichever side is not self.
        const btCollisionObject* other = w0->getCollisionObject() == self ? w1->getCollisionObject()
                                                                          : w0->getCollisionObject();
        if (Collider* c = ColliderOf(other); c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// Who is told about a contact: the collider's object and its body's object.
void Deliver(Collider& self, const std::function<void(Component&)>& fn) {
    // A snapshot with liveness tokens: a handler may add or destroy components, which would upset
    // a walk over the live list or leave a later pointer dangling.
    std::vector<std::pair<Component*, std::shared_ptr<Liveness>>> targets;
    auto add = [&](GameObject& go) {
        for (auto& c : go.components()) targets.emplace_back(c.get(), c->liveness());
    };
    add(self.gameObject());
    // The second object is added when it differs from the collider's own; otherwise its components
    // would hear the event twice.
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        add(rb->gameObject());
    for (auto& [c, life] : targets) {
        // Checked right before the call, because an earlier handler in this same loop may have
        // destroyed the component.
        if (!life->alive) continue;
        // An exception stops at the handler that threw it, so the remaining components are still
        // told and the step goes on.
        try {
            fn(*c);
        } catch (const std::exception& ex) {
            Log::Error("Exception in a physics event handler of '{}': {}", c->gameObject().name(), ex.what());
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    using Key = std::pair<Collider*, Collider*>;
    // One touching or overlapping pair, kept for as long as it lasts. a and b follow the key's
    // order, and point, normal and velocity are those of the last contact recorded.
    struct Contact {
        Ref<Collider> a, b;
        // Set when the enter event for that side is delivered. An exit goes just to a side that
        // was told, so no component hears of an end without a beginning.
        bool toldA = false, toldB = false;
        vec3 point{0.0f}, normal{0.0f};  // normal from b towards a
        vec3 relativeVelocity{0.0f};     // velocity of b relative to a
        // Cleared at the start of event collection and set when the pair is found again; what
        // remains false has ended.
        bool seen = false;
        uint64_t order = 0;  // when the pair began: exits go out in this order
    };
    // Stay is used for trigger pairs; collision pairs send enter and exit.
    enum class EventKind { Enter, Stay, Exit };
    // A queued notice for one side of a pair. It holds its own copy of the contact because the map
    // entry may be erased before delivery, and references that turn null when a collider is
    // destroyed.
    struct Event {
        EventKind kind;
        Key key;
        bool toA;  // deliver to a's side (about b), else to b's side (about a)
        Ref<Collider> self, other;
        Contact data;
        bool trigger = false;
    };

    // The order of these members matters: they are destroyed in reverse, so each Bullet world goes
    // before the solver, broadphase, dispatcher and configuration it points to.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btNullPairCache> queryPairs;
    std::unique_ptr<btDbvtBroadphase> queryBroadphase;
    std::unique_ptr<btCollisionDispatcher> queryDispatcher;
    std::unique_ptr<btCollisionWorld> queries;

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Joint*> joints;
    // Shapes, their data and compounds that something may still point to wait here until the end
    // of the next SyncTransforms, when the bodies have been rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<std::shared_ptr<void>> retiredKeepAlive;
    std::vector<std::unique_ptr<btCompoundShape>> retiredCompounds;
    // Static and kinematic objects moved since the last step: what touches them wakes.
    std::vector<const btCollisionObject*> movedStatic;
    // Keyed by the ordered pair, so a pair has one entry per map however Bullet reports it.
    std::map<Key, Contact> triggers, collisions;
    // True during the sync at the start of a step. That sync consumes move requests and updates
    // joints; the syncs for queries leave both alone.
    bool inStep = false;
    float stepDt = 0.02f;
    uint64_t nextContactOrder = 0;

    // Exits collected from a map go out oldest pair first, whatever the map's order.
    static void SortExits(std::vector<Event>& events, size_t from) {
        // Entries before from keep their place. Stability matters because both sides of a pair
        // share one order number, and the notice to a must stay ahead of the notice to b.
        std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(from), events.end(),
                         [](const Event& a, const Event& b) { return a.data.order < b.data.order; });
    }

    Impl() {
        static CallbackInstaller installCallbacks;
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                             config.get());
        // Queries look objects up one at a time and need no list of overlapping pairs, so this
        // cache stores none.
        queryPairs = std::make_unique<btNullPairCache>();
        queryBroadphase = std::make_unique<btDbvtBroadphase>(queryPairs.get());
        // Stops the broadphase from searching for partners whenever a collider is added or moved,
        // which would be wasted work with the null cache.
        queryBroadphase->m_deferedcollide = true;
        queryDispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        queries = std::make_unique<btCollisionWorld>(queryDispatcher.get(), queryBroadphase.get(), config.get());
    }

    // Ordering by address makes (a, b) and (b, a) the same key. It also means that map order says
    // nothing about when pairs began.
    static Key MakeKey(Collider* a, Collider* b) { return a < b ? Key{a, b} : Key{b, a}; }

    // Wakes whatever touches `o` (before it moves away or leaves the simulation).
    void WakeTouching(const btCollisionObject* o) {
        // A manifold can exist before its shapes touch, so a body that is merely close may be
        // woken too; it falls asleep again by itself.
        for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getBody0() == o) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
            if (m->getBody1() == o) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
        }
    }
};

// ---------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    // All bits set: each layer collides with all 32, itself included, until IgnoreLayerCollision
    // clears a pair.
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
    impl_->dynamics->setGravity(ToBt(gravity_));
    hookId_ = engine_.AddHook(Phase::FixedPhysics, [this] { Step(Time::fixedDeltaTime()); });
}

// Takes things apart in order of dependence: the hook, so no step can start; constraints, which
// refer to bodies; objects and bodies; shapes last. No exit events are sent.
PhysicsWorld::~PhysicsWorld() {
    engine_.RemoveHook(hookId_);
    auto& I = *impl_;
    for (Joint* j : I.joints) {
        if (j->constraint_) I.dynamics->removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        // With the back pointer cleared, the joint's own destructor or OnDisable will not call
        // into a destroyed world.
        j->world_ = nullptr;
    }
    for (Collider* c : I.colliders) {
        if (c->staticObject_) I.dynamics->removeCollisionObject(c->staticObject_.get());
        if (c->queryObject_) I.queries->removeCollisionObject(c->queryObject_.get());
        c->world_ = nullptr;
    }
    for (Rigidbody* rb : I.bodies) {
        if (rb->body_ && rb->inSimulation_) I.dynamics->removeRigidBody(rb->body_.get());
        rb->inSimulation_ = false;
        rb->body_.reset();
        rb->compound_.reset();
        rb->world_ = nullptr;
    }
    // A second pass, because compounds and collision objects pointed to these shapes until the
    // loops above let them go.
    for (Collider* c : I.colliders) {
        c->staticObject_.reset();
        c->queryObject_.reset();
        c->shape_.reset();
        c->shapeKeepAlive_.reset();
        c->attached_ = nullptr;
    }
}

// Needs a current engine, unlike Find, which returns null without one or when no world is
// registered there.
PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<PhysicsWorld>() : nullptr;
}

// Non-finite gravity is ignored and the old value stays. Bullet's setGravity also writes into
// active bodies, so each body's own settings are applied again afterwards; sleeping dynamic bodies
// are woken so that they respond to the change.
void PhysicsWorld::SetGravity(const vec3& g) {
    if (!IsFinite(g)) return;
    gravity_ = g;
    impl_->dynamics->setGravity(ToBt(g));
    for (Rigidbody* rb : impl_->bodies) {
        rb->ApplyMotionSettings();
        if (rb->body_ && !rb->isKinematic_) rb->body_->activate(true);
    }
}

// Both rows are changed to keep the matrix symmetric, because LayersCollide reads just row a.
// Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5. Layers outside 0 to 31 are ignored.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    // Contacts found before would keep holding: take everything out and back in.
    auto& I = *impl_;
    // Removing an object discards its cached contacts and pairs; adding it back makes Bullet find
    // them anew under the changed masks.
    for (Collider* c : I.colliders)
        if (c->staticObject_) {
            I.dynamics->removeCollisionObject(c->staticObject_.get());
            I.dynamics->addCollisionObject(c->staticObject_.get(), btBroadphaseProxy::StaticFilter,
                                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
    for (Rigidbody* rb : I.bodies)
        if (rb->body_ && rb->inSimulation_) {
            I.dynamics->removeRigidBody(rb->body_.get());
            I.dynamics->addRigidBody(rb->body_.get());
            // addRigidBody overwrites the body's gravity with the world's, so the body's own
            // settings must follow it.
            rb->ApplyMotionSettings();
            rb->body_->activate(true);
        }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !LayersCollide(a, b); }

// A layer outside 0 to 31 has no row in the matrix and collides with everything, so
// GetIgnoreLayerCollision reports false for it.
bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMasks_[a] & (1u << b)) != 0;
}

// ---- registration ----

void PhysicsWorld::AddCollider(Collider* c) {
    auto& I = *impl_;
    if (std::find(I.colliders.begin(), I.colliders.end(), c) != I.colliders.end()) return;
    c->world_ = this;
    // No Bullet object is made here; the flag has the next sync build the shape and then the
    // objects that use it.
    c->shapeDirty_ = true;
    c->syncedStamp_ = 0;
    I.colliders.push_back(c);
    structureDirty_ = true;
}

// The order matters: wake neighbours while the manifolds still exist, remove the Bullet objects,
// then retire the shape they used. Pair entries stay in the maps, and the next event pass sends
// their exits.
void PhysicsWorld::RemoveCollider(Collider* c) {
    auto& I = *impl_;
    auto it = std::find(I.colliders.begin(), I.colliders.end(), c);
    if (it == I.colliders.end()) return;
    I.colliders.erase(it);
    if (c->staticObject_) {
        I.WakeTouching(c->staticObject_.get());  // what rests on it falls
        I.dynamics->removeCollisionObject(c->staticObject_.get());
        c->staticObject_.reset();
    }
    if (c->queryObject_) {
        I.queries->removeCollisionObject(c->queryObject_.get());
        c->queryObject_.reset();
    }
    if (c->attached_) {
        // The body's compound still contains this shape, so it has to be rebuilt without it, with
        // new mass distribution.
        c->attached_->compoundDirty_ = true;
        c->attached_ = nullptr;
    }
    // A compound may still point at the shape until its body rebuilds at the next sync.
    if (c->shape_) I.retiredShapes.push_back(std::move(c->shape_));
    if (c->shapeKeepAlive_) I.retiredKeepAlive.push_back(std::move(c->shapeKeepAlive_));
    c->world_ = nullptr;
    structureDirty_ = true;
}

// Removes the collider's pairs from both maps before calling any handler, so a handler that
// destroys something else does not disturb the iteration. Just the partner is notified, and just
// if it had heard the enter.
void PhysicsWorld::ColliderDestroyed(Collider* c) {
    auto& I = *impl_;
    // Its partners hear it leave now, while it still exists.
    std::vector<Impl::Event> exits;
    for (auto* map : {&I.triggers, &I.collisions}) {
        for (auto it = map->begin(); it != map->end();) {
            if (it->first.first != c && it->first.second != c) {
                ++it;
                continue;
            }
            Impl::Contact& ct = it->second;
            // The partner is the side that is not c: with c as a, the notice goes to b and is
            // marked toA = false.
            const bool cIsA = ct.a.get() == c;
            const bool trigger = map == &I.triggers;
            if (cIsA && ct.toldB) exits.push_back({Impl::EventKind::Exit, it->first, false, ct.b, ct.a, ct, trigger});
            if (!cIsA && ct.toldA) exits.push_back({Impl::EventKind::Exit, it->first, true, ct.a, ct.b, ct, trigger});
            it = map->erase(it);
        }
    }
    Impl::SortExits(exits, 0);
    for (auto& e : exits) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        // An earlier handler in this loop may have destroyed either collider, which turns its
        // reference null.
        if (!self || !other) continue;
        if (e.trigger) {
            Deliver(*self, [&](Component& comp) { comp.OnTriggerExit(*other); });
        } else {
            Collision col{other, other->attachedRigidbody(), e.data.point, e.toA ? e.data.normal : -e.data.normal,
                          e.toA ? e.data.relativeVelocity : -e.data.relativeVelocity};
            Deliver(*self, [&](Component& comp) { comp.OnCollisionExit(col); });
        }
    }
}

// Registers the body and leaves the btRigidBody to the next SyncBody, which can then see the
// colliders beneath it. Adding it twice has no effect.
void PhysicsWorld::AddBody(Rigidbody* rb) {
    auto& I = *impl_;
    if (std::find(I.bodies.begin(), I.bodies.end(), rb) != I.bodies.end()) return;
    rb->world_ = this;
    rb->compoundDirty_ = true;
    rb->syncedStamp_ = 0;
    I.bodies.push_back(rb);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    auto& I = *impl_;
    auto it = std::find(I.bodies.begin(), I.bodies.end(), rb);
    if (it == I.bodies.end()) return;
    I.bodies.erase(it);
    // Constraints hold references to the btRigidBody and must go before it. The joints stay
    // registered; with no constraint left they capture a new rest pose when both bodies simulate
    // again.
    for (Joint* j : I.joints)
        if (j->constraint_ && (j->builtBody_ == rb || j->builtConnected_ == rb)) {
            I.dynamics->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            j->builtBody_ = j->builtConnected_ = nullptr;
        }
    if (rb->body_) {
        I.WakeTouching(rb->body_.get());
        // Keep what it was doing for when it comes back.
        rb->pendingVelocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->pendingAngularVelocity_ = ToGlm(rb->body_->getAngularVelocity());
        if (rb->inSimulation_) I.dynamics->removeRigidBody(rb->body_.get());
        rb->inSimulation_ = false;
        rb->body_.reset();
    }
    if (rb->compound_) I.retiredCompounds.push_back(std::move(rb->compound_));
    // Colliders attached to this body become loose; the structure flag below makes the next sync
    // look for another body above them or turn them static.
    for (Collider* c : rb->children_)
        if (c->attached_ == rb) c->attached_ = nullptr;
    rb->children_.clear();
    rb->world_ = nullptr;
    structureDirty_ = true;
}

// The constraint is built in SyncJoint, once the bodies it needs are in the simulation.
void PhysicsWorld::AddJoint(Joint* j) {
    auto& I = *impl_;
    if (std::find(I.joints.begin(), I.joints.end(), j) != I.joints.end()) return;
    j->world_ = this;
    I.joints.push_back(j);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
    auto& I = *impl_;
    auto it = std::find(I.joints.begin(), I.joints.end(), j);
    if (it == I.joints.end()) return;
    I.joints.erase(it);
    if (j->constraint_) {
        I.dynamics->removeConstraint(j->constraint_.get());
        // Bodies the joint held up may be asleep and would hang in the air unless woken. The
        // btRigidBody is tested because the Rigidbody may not have one.
        if (j->builtBody_ && j->builtBody_->body_) j->builtBody_->body_->activate(true);
        if (j->builtConnected_ && j->builtConnected_->body_) j->builtConnected_->body_->activate(true);
        j->constraint_.reset();
    }
    j->builtBody_ = j->builtConnected_ = nullptr;
    j->world_ = nullptr;
}

// ---- sync ----

namespace {

// Searches the collider's object first and then its parents, so the nearest active Rigidbody wins.
// One that is disabled or about to be destroyed is passed over in favour of one higher up.
Rigidbody* RegisteredBodyFor(Collider& c) {
    for (Transform* t = &c.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && !rb->destroyPending() && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

}  // namespace

// Brings Bullet in line with the transforms. Colliders come first, as they decide which bodies
// need a new compound; bodies next, as rebuilding one can shift its centre of mass; joints last,
// as their frames are measured from that centre.
void PhysicsWorld::SyncTransforms() {
    auto& I = *impl_;
    const bool forStep = I.inStep;

    // Colliders: shapes, attachment, poses.
    for (Collider* c : I.colliders) {
        Transform& t = c->transform();
        const uint64_t stamp = t.changeStamp();
        const bool moved = stamp != c->syncedStamp_;
        bool rebuilt = false;

        // Stays null for a trigger, which therefore joins no compound and lives in the query world
        // alone.
        Rigidbody* want = nullptr;
        if (!c->isTrigger_) {
            want = (moved || structureDirty_ || c->attached_) ? RegisteredBodyFor(*c) : nullptr;
            // A body that is not registered here cannot carry the collider yet. AddBody raises the
            // structure flag, so the next sync looks again.
            if (want && want->world_ != this) want = nullptr;
        }
        const vec3 scale = t.lossyScale();
        if (c->shapeDirty_ || c->ShapeOutdated() || !Near(scale, c->builtScale_)) {
            Collider::ShapeBuild build;
            // If building throws, build stays empty and the collider goes without a shape; the
            // other colliders are still synced.
            try {
                build = c->BuildShape(scale);
            } catch (const std::exception& ex) {
                Log::Error("Collider '{}' could not build its shape: {}", c->name(), ex.what());
            }
            // Both Bullet objects point to the old shape, so they go before it is retired. The
            // rebuilt flag takes the code past the early exit below, where new ones are made.
            if (c->staticObject_) {
                I.WakeTouching(c->staticObject_.get());
                I.dynamics->removeCollisionObject(c->staticObject_.get());
                c->staticObject_.reset();
            }
            if (c->queryObject_) {
                I.queries->removeCollisionObject(c->queryObject_.get());
                c->queryObject_.reset();
            }
            if (c->shape_) I.retiredShapes.push_back(std::move(c->shape_));
            if (c->shapeKeepAlive_) I.retiredKeepAlive.push_back(std::move(c->shapeKeepAlive_));
            c->shape_ = std::move(build.shape);
            c->shapeKeepAlive_ = std::move(build.keepAlive);
            c->shapeOffset_ = IsFinite(build.offset) ? build.offset : vec3(0.0f);
            c->builtScale_ = scale;
            c->shapeDirty_ = false;
            // ChildShapesMayCollide reads the layer through this pointer when the shape is part of
            // a compound.
            if (c->shape_) c->shape_->setUserPointer(c);
            if (c->attached_) c->attached_->compoundDirty_ = true;
            rebuilt = true;
        }
        // Both bodies are marked: the old one must drop the shape and the new one must take it in.
        if (want != c->attached_) {
            if (c->attached_) c->attached_->compoundDirty_ = true;
            if (want) want->compoundDirty_ = true;
            c->attached_ = want;
        }

        // Nothing about the pose or attachment can have changed, so the rest is skipped. The
        // structure flag forces a full pass because a body that came or went may have changed what
        // a motionless collider belongs to.
        if (!moved && !rebuilt && !structureDirty_) continue;
        c->syncedStamp_ = stamp;
        quat rot = t.rotation();
        vec3 pos = t.position();
        if (!IsFinite(rot)) rot = quat(1, 0, 0, 0);
        if (!IsFinite(pos)) pos = vec3(0.0f);
        // The offset moves with the rotation but is not scaled again, since BuildShape already
        // received the scale. With offset (1, 0, 0) and a turn of 90 degrees about z, it points
        // along (0, 1, 0).
        c->shapePosition_ = pos + rot * c->shapeOffset_;
        c->shapeRotation_ = rot;
        const btTransform pose = ToBt(c->shapePosition_, c->shapeRotation_);

        // A collider without a shape keeps a current pose and stamp but gets no Bullet object.
        if (!c->shape_) continue;
        // The query object does not depend on attachment, so rays find triggers, static colliders
        // and body parts alike, each as its own object.
        if (!c->queryObject_) {
            c->queryObject_ = std::make_unique<btCollisionObject>();
            c->queryObject_->setCollisionShape(c->shape_.get());
            c->queryObject_->setUserPointer(c);
            c->queryObject_->setUserIndex(kTagCollider);
            c->queryObject_->setWorldTransform(pose);
            I.queries->addCollisionObject(c->queryObject_.get());
        } else {
            c->queryObject_->setWorldTransform(pose);
            // Bullet does not notice a changed transform by itself; without this, queries would
            // search the old bounding box.
            I.queries->updateSingleAabb(c->queryObject_.get());
        }

        // A solid collider without a body is its own static object. One that gains a body or
        // becomes a trigger loses that object, or it would collide in addition to the body's
        // compound.
        const bool wantsStatic = !c->isTrigger_ && !c->attached_;
        if (wantsStatic && !c->staticObject_) {
            c->staticObject_ = std::make_unique<btCollisionObject>();
            c->staticObject_->setCollisionShape(c->shape_.get());
            c->staticObject_->setUserPointer(c);
            c->staticObject_->setUserIndex(kTagCollider);
            c->staticObject_->setFriction(kFriction);
            c->staticObject_->setWorldTransform(pose);
            I.dynamics->addCollisionObject(c->staticObject_.get(), btBroadphaseProxy::StaticFilter,
                                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            // A static collider that appears counts as moved, so sleeping bodies it touches
            // respond to it.
            I.movedStatic.push_back(c->staticObject_.get());
        } else if (!wantsStatic && c->staticObject_) {
            I.WakeTouching(c->staticObject_.get());
            I.dynamics->removeCollisionObject(c->staticObject_.get());
            c->staticObject_.reset();
        } else if (c->staticObject_) {
            c->staticObject_->setWorldTransform(pose);
            I.dynamics->updateSingleAabb(c->staticObject_.get());
            if (moved) I.movedStatic.push_back(c->staticObject_.get());
        }

        // The pose is stored relative to the body, so moving a body with its colliders changes
        // nothing here. Body at x = 10 and collider at x = 12 give 2, and so do 20 and 22; just a
        // real shift within the body triggers a rebuild.
        if (c->attached_) {
            const Transform& bt = c->attached_->transform();
            const quat inv = glm::inverse(bt.rotation());
            const vec3 childPos = inv * (c->shapePosition_ - bt.position());
            const quat childRot = glm::normalize(inv * c->shapeRotation_);
            if (!Near(childPos, c->childPosition_) || !Near(childRot, c->childRotation_)) {
                c->childPosition_ = childPos;
                c->childRotation_ = childRot;
                c->attached_->compoundDirty_ = true;
            }
        }
    }

    // Bodies.
    for (Rigidbody* rb : I.bodies) SyncBody(rb, forStep);

    // Joints.
    for (Joint* j : I.joints) SyncJoint(j, forStep);

    // Cleared after all three passes, since the collider pass reads it for each collider.
    structureDirty_ = false;
    // By now each rebuilt body uses its new compound. Release runs from user to used: compounds,
    // then the shapes inside them, then the data those shapes read.
    I.retiredCompounds.clear();
    I.retiredShapes.clear();
    I.retiredKeepAlive.clear();
}

// Creates the btRigidBody if needed, then applies compound changes, transform changes, move
// requests and a sleep request, in that order. forStep is true just for the sync that opens a
// step; other syncs leave move requests pending.
void PhysicsWorld::SyncBody(Rigidbody* rb, bool forStep) {
    auto& I = *impl_;
    Transform& t = rb->transform();
    bool placed = false;
    const bool created = !rb->body_;
    if (!rb->body_) {
        // The null shape and the inertia of 1 are placeholders; RebuildCompound, which follows
        // because of the flag set below, supplies the real ones.
        btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, nullptr, btVector3(1, 1, 1));
        rb->body_ = std::make_unique<btRigidBody>(info);
        rb->body_->setUserPointer(rb);
        rb->body_->setUserIndex(kTagBody);
        rb->body_->setSleepingThresholds(0.05f, 0.05f);
        rb->compoundDirty_ = true;
    }
    if (rb->compoundDirty_) {
        RebuildCompound(rb);
        placed = true;
    }
    // Gives the new body the velocity kept while it had none, such as what RemoveBody saved.
    // Multiplying by the factors clears the axes on which the body may not move.
    if (created && !rb->isKinematic_) {
        rb->body_->setLinearVelocity(ToBt(rb->pendingVelocity_) * rb->body_->getLinearFactor());
        rb->body_->setAngularVelocity(ToBt(rb->pendingAngularVelocity_) * rb->body_->getAngularFactor());
    }
    const uint64_t stamp = t.changeStamp();
    if (placed || stamp != rb->syncedStamp_) {
        vec3 pos = t.position();
        quat rot = t.rotation();
        if (!IsFinite(pos)) pos = vec3(0.0f);
        if (!IsFinite(rot)) rot = quat(1, 0, 0, 0);
        // Bullet places a body by its centre of mass, so the offset is added in the transform's
        // axes. A transform at (0, 5, 0) with offset (0, 1, 0) gives a body at (0, 6, 0).
        const btTransform pose = ToBt(pos, rot) * btTransform(btQuaternion::getIdentity(), ToBt(rb->comOffset_));
        rb->body_->setWorldTransform(pose);
        if (!rb->isKinematic_ || placed) {
            // A teleport (or a fresh kinematic body): no sweep, velocities kept.
            rb->body_->setInterpolationWorldTransform(pose);
        }
        // For an existing kinematic body the interpolation pose stays behind, and Bullet derives
        // its velocity from the difference between the two poses. That lets it push and carry what
        // it touches.
        if (rb->isKinematic_) {
            I.movedStatic.push_back(rb->body_.get());
        } else if (!placed) {
            rb->body_->activate(true);
        }
        // Remembers which transform state the body matches, so an unchanged transform is not
        // applied again over the simulated pose.
        rb->syncedStamp_ = stamp;
    }
    if (forStep && (rb->hasMovePosition_ || rb->hasMoveRotation_)) {
        const btTransform& cur = rb->body_->getWorldTransform();
        const btTransform com(btQuaternion::getIdentity(), ToBt(rb->comOffset_));
        // Undoes the centre of mass offset to get the transform's own pose, which fills in
        // whichever of position and rotation was not requested.
        const btTransform transformPose = cur * com.inverse();
        vec3 pos = rb->hasMovePosition_ ? rb->movePosition_ : ToGlm(transformPose.getOrigin());
        quat rot = rb->hasMoveRotation_ ? rb->moveRotation_ : ToGlm(transformPose.getRotation());
        const btTransform target = ToBt(pos, glm::normalize(rot)) * com;
        rb->body_->setWorldTransform(target);
        if (!rb->isKinematic_) {
            // Moving both poses together makes this a jump for a dynamic body. A kinematic one
            // keeps its old interpolation pose and so gains a velocity from the move.
            rb->body_->setInterpolationWorldTransform(target);
            rb->body_->activate(true);
        } else {
            I.movedStatic.push_back(rb->body_.get());
        }
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        // Has the write-back include this body even if it is kinematic or asleep, so the transform
        // follows the request.
        rb->movedThisStep_ = true;
    }
    // Handled last, so a sleep request wins over the activate calls above. Velocities are cleared
    // so the body does not resume old motion when it wakes.
    if (rb->wantsSleep_) {
        rb->wantsSleep_ = false;
        if (!rb->isKinematic_) {
            rb->body_->setLinearVelocity(btVector3(0, 0, 0));
            rb->body_->setAngularVelocity(btVector3(0, 0, 0));
            rb->body_->setActivationState(ISLAND_SLEEPING);
        }
    }
}

// Rebuilds the body's shape from its attached colliders, with centre of mass and inertia, and puts
// it back into the simulation. The body leaves the world first, because Bullet's contacts and
// bounding box belong to the old shape. Velocities stay on the btRigidBody.
void PhysicsWorld::RebuildCompound(Rigidbody* rb) {
    auto& I = *impl_;
    btRigidBody* body = rb->body_.get();
    if (rb->inSimulation_) {
        I.dynamics->removeRigidBody(body);
        rb->inSimulation_ = false;
    }
    if (rb->compound_) I.retiredCompounds.push_back(std::move(rb->compound_));
    rb->children_.clear();
    for (Collider* c : I.colliders)
        if (c->attached_ == rb && c->shape_ && !c->isTrigger_) {
            const Transform& bt = rb->transform();
            const quat inv = glm::inverse(bt.rotation());
            // Computed again from current poses, because the body can have moved since the
            // collider pass stored them.
            c->childPosition_ = inv * (c->shapePosition_ - bt.position());
            c->childRotation_ = glm::normalize(inv * c->shapeRotation_);
            rb->children_.push_back(c);
        }

    // Mass spread by volume; centre of mass and inertia about it, in the transform's axes.
    struct Part {
        vec3 center;
        quat rotation;
        float volume;
        btVector3 unitInertia;
    };
    std::vector<Part> parts;
    for (Collider* c : rb->children_) {
        btCollisionShape* s = c->shape_.get();
        btVector3 unit(0, 0, 0);
        float volume = 0.0f;
        vec3 localCenter(0.0f);
        switch (s->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE: {
                const btVector3 h = static_cast<btBoxShape*>(s)->getHalfExtentsWithMargin();
                // The half extents are multiplied, hence the factor 8: (0.5, 0.5, 0.5) gives a
                // volume of 1.
                volume = 8.0f * h.x() * h.y() * h.z();
                s->calculateLocalInertia(1, unit);
                break;
            }
            case SPHERE_SHAPE_PROXYTYPE: {
                const float r = static_cast<btSphereShape*>(s)->getRadius();
                volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
                // Inertia of a solid sphere of mass 1, two fifths of the squared radius; the real
                // mass share is multiplied in later.
                unit.setValue(0.4f * r * r, 0.4f * r * r, 0.4f * r * r);
                break;
            }
            case CAPSULE_SHAPE_PROXYTYPE: {
                auto* cap = static_cast<btCapsuleShape*>(s);
                const float r = cap->getRadius(), hh = cap->getHalfHeight();
                // A cylinder between the two cap centres plus one full sphere. Radius 0.5 and half
                // height 0.5 give about 0.785 + 0.524 = 1.309.
                volume = Mathf::PI * r * r * 2.0f * hh + 4.0f / 3.0f * Mathf::PI * r * r * r;
                s->calculateLocalInertia(1, unit);
                break;
            }
            default: {
                // Hulls and meshes: their bounding box stands in.
                btVector3 mn, mx;
                s->getAabb(btTransform::getIdentity(), mn, mx);
                const btVector3 e = (mx - mn) * 0.5f;
                volume = 8.0f * e.x() * e.y() * e.z();
                // Mesh and hull vertices need not surround their origin, so the middle of the box
                // serves as the centre of this part.
                localCenter = ToGlm((mn + mx) * 0.5f);
                // Inertia of a solid box of mass 1 from its half extents. For (1, 2, 3) the x axis
                // gets (4 + 9) / 3, about 4.33.
                unit.setValue((e.y() * e.y() + e.z() * e.z()) / 3.0f, (e.x() * e.x() + e.z() * e.z()) / 3.0f,
                              (e.x() * e.x() + e.y() * e.y()) / 3.0f);
                break;
            }
        }
        // A part with unusable bounds counts as weightless, so it cannot spoil the total and with
        // it the other shares.
        if (!std::isfinite(volume) || volume < 0.0f) volume = 0.0f;
        parts.push_back({c->childPosition_ + c->childRotation_ * localCenter, c->childRotation_, volume, unit});
    }
    float totalVolume = 0.0f;
    for (auto& p : parts) totalVolume += p.volume;
    vec3 com(0.0f);
    mat3 inertia(0.0f);
    if (!parts.empty()) {
        const float m = rb->mass_;
        std::vector<float> shares;
        // Mass 6 over volumes 1 and 2 gives shares 2 and 4. If no part has volume, as with flat
        // meshes, the mass is split evenly, which avoids dividing by zero.
        for (auto& p : parts) shares.push_back(totalVolume > 0.0f ? m * p.volume / totalVolume : m / parts.size());
        // The average of the part centres weighted by mass. Shares 2 and 4 at x = 0 and x = 3 give
        // 12 / 6 = 2.
        for (size_t i = 0; i < parts.size(); ++i) com += shares[i] * parts[i].center;
        com /= m;
        for (size_t i = 0; i < parts.size(); ++i) {
            const mat3 R = glm::mat3_cast(parts[i].rotation);
            const mat3 local(vec3(shares[i] * parts[i].unitInertia.x(), 0, 0),
                             vec3(0, shares[i] * parts[i].unitInertia.y(), 0),
                             vec3(0, 0, shares[i] * parts[i].unitInertia.z()));
            const vec3 d = parts[i].center - com;
            // Turns the part's inertia into the body's axes and adds the parallel axis term. In
            // the example above, the distances 2 and 1 add 2 * 4 + 4 * 1 = 12 about y and z, and
            // nothing about x.
            inertia += R * local * glm::transpose(R) +
                       shares[i] * (glm::dot(d, d) * mat3(1.0f) - glm::outerProduct(d, d));
        }
    }
    if (!IsFinite(com)) com = vec3(0.0f);
    // Bullet takes one inertia value per body axis, so the diagonal is what gets passed on. A body
    // without colliders gets 1 on each axis.
    vec3 diag = parts.empty() ? vec3(1.0f) : vec3(inertia[0][0], inertia[1][1], inertia[2][2]);
    // Bullet treats an inertia of zero as an axis that cannot turn, so tiny and non-finite values
    // are raised to a small positive one.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(diag[k]) || diag[k] < 1e-7f) diag[k] = 1e-7f;
    rb->comOffset_ = com;
    rb->computedInertia_ = diag;

    rb->compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(rb->children_.size()));
    // Children go in the same order as children_, because SendCollisionEvents uses Bullet's child
    // index to pick the collider from that list. Their poses are shifted by com, as the compound's
    // origin is the centre of mass.
    for (Collider* c : rb->children_)
        rb->compound_->addChildShape(ToBt(c->childPosition_ - com, c->childRotation_), c->shape_.get());
    body->setCollisionShape(rb->compound_.get());
    rb->ApplyMassProperties();
    rb->ApplyMotionSettings();
    vec3 pos = rb->transform().position();
    quat rot = rb->transform().rotation();
    if (!IsFinite(pos)) pos = vec3(0.0f);
    if (!IsFinite(rot)) rot = quat(1, 0, 0, 0);
    const btTransform pose = ToBt(pos, rot) * btTransform(btQuaternion::getIdentity(), ToBt(com));
    body->setWorldTransform(pose);
    // Both poses are set, so Bullet sees no motion between the old centre of mass and the new one.
    body->setInterpolationWorldTransform(pose);
    I.dynamics->addRigidBody(body);
    rb->inSimulation_ = true;
    rb->ApplyMotionSettings();  // after adding: the world sets gravity on add
    rb->syncedStamp_ = rb->transform().changeStamp();
    rb->compoundDirty_ = false;
    // Joints compare this number with the one they were built with and rebuild their frames when
    // it differs.
    rb->comVersion_++;
}

// Decides whether the joint's constraint still fits its bodies, drops it if not, and builds a new
// one when both ends are available. A lost partner or a Reconnect leads to a new rest pose; a
// shifted centre of mass keeps the old one.
void PhysicsWorld::SyncJoint(Joint* j, bool forStep) {
    auto& I = *impl_;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    // Logged once per joint, since this runs at each sync.
    if (!own && !j->warnedNoBody_) {
        Log::Warning("Joint on '{}' needs a Rigidbody on the same object", j->name());
        j->warnedNoBody_ = true;
    }
    // A body that exists but does not simulate counts as missing, so the joint waits and tries
    // again at the next sync.
    if (own && (own->world_ != this || !own->body_ || !own->inSimulation_)) own = nullptr;
    Rigidbody* conn = j->connectedBody_.get();
    // With a connected body, it must simulate here and differ from the joint's own. Without one,
    // the joint ties to the world, unless a body was set and then destroyed, in which case it
    // stays loose.
    const bool connOk = conn ? conn->world_ == this && conn->body_ && conn->inSimulation_ && conn != own
                             : !j->hasConnectedBody_;
    const bool stale = j->constraint_ && (j->reconnect_ || own != j->builtBody_ || conn != j->builtConnected_ ||
                                          !connOk);
    // When the constraint is not stale, own equals builtBody_, which is set whenever a constraint
    // exists, so own can be used here without a null test.
    const bool moved = j->constraint_ && !stale &&
                       (own->comVersion_ != j->bodyComVersion_ ||
                        (conn && conn->comVersion_ != j->connectedComVersion_));
    if (stale || moved) {
        I.dynamics->removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        if (stale) j->builtBody_ = j->builtConnected_ = nullptr;
    }
    if (!j->constraint_ && own && connOk) {
        const bool capture = !moved;
        if (capture) {
            // The rest pose: both joint frames where they are now.
            const Transform& ta = own->transform();
            const vec3 sa = ta.lossyScale();
            // Bullet bodies have no scale, so it is applied to the anchor here. Scale (2, 1, 1)
            // and anchor (0.5, 0, 0) give (1, 0, 0).
            j->ownFramePosition_ = sa * j->anchor_;
            j->ownFrameRotation_ = glm::normalize(j->JointAxes());
            const vec3 worldAnchor = ta.position() + ta.rotation() * j->ownFramePosition_;
            const quat worldAxes = glm::normalize(ta.rotation() * j->ownFrameRotation_);
            if (conn) {
                const Transform& tb = conn->transform();
                const quat inv = glm::inverse(tb.rotation());
                const vec3 sb = tb.lossyScale();
                if (j->autoConfigure_) {
                    j->connectedFramePosition_ = inv * (worldAnchor - tb.position());
                    // An axis with zero scale divides by 1 instead, which keeps the stored anchor
                    // finite.
                    const vec3 safe(sb.x != 0 ? sb.x : 1, sb.y != 0 ? sb.y : 1, sb.z != 0 ? sb.z : 1);
                    // Converts back to the connected body's scaled local space: a frame position
                    // of 3 under scale 2 is stored as 1.5, and multiplying by the scale gives 3
                    // again.
                    j->connectedAnchor_ = j->connectedFramePosition_ / safe;
                } else {
                    j->connectedFramePosition_ = sb * j->connectedAnchor_;
                }
                // Chosen so both frames have the same world orientation at this moment; the
                // constraint then starts with no angular error.
                j->connectedFrameRotation_ = glm::normalize(inv * worldAxes);
            } else {
                if (j->autoConfigure_) j->connectedAnchor_ = worldAnchor;
                j->connectedFramePosition_ = j->connectedAnchor_;
                j->connectedFrameRotation_ = worldAxes;
            }
        }
        // The captured positions are measured from the transforms and Bullet wants them from the
        // centres of mass. Subtracting here rather than at capture lets a rebuild after a mass
        // change reuse the same rest pose.
        const btTransform frameB = ToBt(j->ownFramePosition_ - own->comOffset_, j->ownFrameRotation_);
        const btTransform frameA = ToBt(j->connectedFramePosition_ - (conn ? conn->comOffset_ : vec3(0.0f)),
                                        j->connectedFrameRotation_);
        // Bullet's shared static body stands in for the world. Its pose is the identity, so frame
        // A is then in world space.
        btRigidBody& a = conn ? *conn->body_ : btTypedConstraint::getFixedBody();
        j->constraint_ = j->CreateConstraint(a, *own->body_, frameA, frameB);
        if (j->constraint_) {
            // The second argument turns collisions off between the two linked bodies, hence the
            // negation.
            I.dynamics->addConstraint(j->constraint_.get(), !j->enableCollision_);
            j->builtBody_ = own;
            j->builtConnected_ = conn;
            j->bodyComVersion_ = own->comVersion_;
            j->connectedComVersion_ = conn ? conn->comVersion_ : -1;
            j->reconnect_ = false;
            // Makes the next step wake both bodies, so a new joint acts on sleeping ones.
            j->changed_ = true;
        }
    }
    if (j->constraint_ && forStep) {
        // UpdateConstraint stands first in the condition because it must run at each step; with
        // changed_ first, a true flag would skip it.
        bool changed = j->UpdateConstraint(I.stepDt) || j->changed_;
        j->changed_ = false;
        // A joint to something that moved on its own must not stay asleep.
        for (const btCollisionObject* o : I.movedStatic)
            if (o == j->builtBody_->body_.get() || (j->builtConnected_ && o == j->builtConnected_->body_.get()))
                changed = true;
        if (changed) {
            j->builtBody_->body_->activate(true);
            if (j->builtConnected_) j->builtConnected_->body_->activate(true);
        }
    }
}

// ---- stepping ----

void PhysicsWorld::Step(float dt) {
    // The negated comparison also rejects NaN. A rejected step does not count, and no events are
    // sent for it.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    auto& I = *impl_;
    ++stepCount_;
    I.stepDt = dt;
    I.inStep = true;
    SyncTransforms();
    I.inStep = false;

    // Wake bodies resting on static or kinematic objects that moved.
    if (!I.movedStatic.empty()) {
        // Sorted for the binary search below. Entries are compared by address and must not be
        // dereferenced, as an object may have been freed since it was listed.
        std::sort(I.movedStatic.begin(), I.movedStatic.end());
        const auto moved = [&](const btCollisionObject* o) {
            return std::binary_search(I.movedStatic.begin(), I.movedStatic.end(), o);
        };
        for (int i = 0; i < I.dispatcher->getNumManifolds(); ++i) {
            btPersistentManifold* m = I.dispatcher->getManifoldByIndexInternal(i);
            if (moved(m->getBody0())) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
            if (moved(m->getBody1())) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
        }
    }
    for (Rigidbody* rb : I.bodies) {
        if (!rb->body_) continue;
        // Taken before the solver runs. Afterwards a falling body has already been stopped by the
        // floor, and the contact would report almost no impact speed.
        rb->preStepVelocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->preStepAngularVelocity_ = ToGlm(rb->body_->getAngularVelocity());
    }

    // Cleared before the second sync, so what the write-back moves is listed for the wake-up of
    // the next step.
    I.movedStatic.clear();
    // Zero substeps makes Bullet advance once by exactly dt, instead of collecting time in its own
    // fixed steps.
    I.dynamics->stepSimulation(dt, 0);

    // Write poses back, parents first so children land where the simulation put them.
    std::vector<Rigidbody*> order;
    // Sleeping bodies are left out, so their transforms do not change. Kinematic bodies take part
    // just when a move request set their pose.
    for (Rigidbody* rb : I.bodies)
        if (rb->body_ && rb->inSimulation_ && ((!rb->isKinematic_ && rb->body_->isActive()) || rb->movedThisStep_))
            order.push_back(rb);
    for (Rigidbody* rb : order) rb->depth_ = Depth(rb->transform());
    std::stable_sort(order.begin(), order.end(), [](Rigidbody* a, Rigidbody* b) { return a->depth_ < b->depth_; });
    for (Rigidbody* rb : order) {
        btRigidBody* body = rb->body_.get();
        if (!rb->isKinematic_) {
            btVector3 w = body->getAngularVelocity();
            const float maxW = rb->maxAngularVelocity_;
            // Scales the spin down to the limit and keeps its axis: (0, 10, 0) with a limit of 7
            // becomes (0, 7, 0). A negative limit turns this off.
            if (maxW >= 0.0f && w.length2() > maxW * maxW) body->setAngularVelocity(w.normalized() * maxW);
        }
        // Takes the centre of mass offset off again, the reverse of what SyncBody does: a body at
        // height 6 with offset 1 gives a transform at height 5.
        const btTransform pose =
            body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), ToBt(rb->comOffset_)).inverse();
        const vec3 p = ToGlm(pose.getOrigin());
        const quat r = glm::normalize(ToGlm(pose.getRotation()));
        // A pose that blew up in the solver is not written, so the object stays where it was.
        if (IsFinite(p) && IsFinite(r)) rb->transform().SetPositionAndRotation(p, r);
        rb->movedThisStep_ = false;
    }
    // The write-back changed the stamps. Recording them keeps the sync below from treating
    // simulated motion as a teleport.
    for (Rigidbody* rb : order) rb->syncedStamp_ = rb->transform().changeStamp();
    // Colliders follow their bodies (and anything the write-back moved).
    SyncTransforms();

    // Events go out last, when transforms and query objects are up to date, so handlers can cast
    // rays and move objects.
    SendCollisionEvents();
    SendTriggerEvents();
}

// Works in three stages: match Bullet's contacts against the stored pairs, collect those that
// ended, then call handlers. Nothing is delivered during collection, since a handler may destroy
// colliders and change the map.
void PhysicsWorld::SendCollisionEvents() {
    auto& I = *impl_;
    for (auto& [key, ct] : I.collisions) ct.seen = false;
    std::vector<Impl::Event> events;
    // A static object is its own collider. For a body, the contact index is the compound's child
    // number; an index outside the list falls back to the first child.
    auto colliderFor = [](const btCollisionObject* o, int index) -> Collider* {
        if (Collider* c = ColliderOf(o)) return c;
        Rigidbody* rb = BodyOf(o);
        if (!rb || rb->children_.empty()) return nullptr;
        if (index >= 0 && index < static_cast<int>(rb->children_.size())) return rb->children_[index];
        return rb->children_.front();
    };
    // Velocity of the body at point p: its linear part plus spin crossed with the lever arm. Spin
    // (0, 0, 2) at arm (1, 0, 0) adds (0, 2, 0). Objects without a body count as still.
    auto velocityAt = [](const btCollisionObject* o, const btVector3& p) -> vec3 {
        Rigidbody* rb = BodyOf(o);
        if (!rb || !rb->body_) return vec3(0.0f);
        const btVector3 r = p - rb->body_->getCenterOfMassPosition();
        return rb->preStepVelocity_ + glm::cross(rb->preStepAngularVelocity_, ToGlm(r));
    };
    for (int i = 0; i < I.dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = I.dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        Rigidbody* b0 = BodyOf(o0);
        Rigidbody* b1 = BodyOf(o1);
        // Only pairs where something is simulated report contacts.
        if (!(b0 && !b0->isKinematic_) && !(b1 && !b1->isKinematic_)) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& cp = m->getContactPoint(k);
            // Bullet keeps points that have drifted a little apart; those beyond 0.01 no longer
            // count as touching.
            if (cp.getDistance() > kContactDistance) continue;
            Collider* c0 = colliderFor(o0, cp.m_index0);
            Collider* c1 = colliderFor(o1, cp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const auto key = Impl::MakeKey(c0, c1);
            auto [it, added] = I.collisions.try_emplace(key);
            Impl::Contact& ct = it->second;
            // The first accepted point describes the pair for this step. Further points, or other
            // manifolds of the same pair, add nothing.
            if (ct.seen) continue;
            if (added) {
                ct.a = key.first;
                ct.b = key.second;
                ct.order = I.nextContactOrder++;
            }
            ct.seen = true;
            const bool aIs0 = key.first == c0;
            const btVector3 p = cp.getPositionWorldOnB();
            const vec3 normalOn1 = ToGlm(cp.m_normalWorldOnB);  // from body 1 towards body 0
            ct.point = ToGlm(p);
            // The stored normal points from b to a. Bullet's points from body 1 to body 0, so it
            // is flipped when a is body 1.
            ct.normal = aIs0 ? normalOn1 : -normalOn1;
            const vec3 v0 = velocityAt(o0, p), v1 = velocityAt(o1, p);
            // Velocity of b as seen from a. If a is body 0 at rest and b falls at 3, this is (0,
            // -3, 0).
            ct.relativeVelocity = aIs0 ? v1 - v0 : v0 - v1;
            // Both sides are queued, each with the other as partner. A pair that already existed
            // has its contact data refreshed without an event.
            if (added) {
                events.push_back({Impl::EventKind::Enter, key, true, ct.a, ct.b, ct});
                events.push_back({Impl::EventKind::Enter, key, false, ct.b, ct.a, ct});
            }
        }
    }
    const size_t firstExit = events.size();
    for (auto it = I.collisions.begin(); it != I.collisions.end();) {
        Impl::Contact& ct = it->second;
        // A pair ends when it was not found this time, or when either collider was destroyed or
        // left this world.
        const bool gone = !ct.seen || !ct.a || !ct.b || ct.a->world_ != this || ct.b->world_ != this;
        if (!gone) {
            ++it;
            continue;
        }
        if (ct.toldA) events.push_back({Impl::EventKind::Exit, it->first, true, ct.a, ct.b, ct});
        if (ct.toldB) events.push_back({Impl::EventKind::Exit, it->first, false, ct.b, ct.a, ct});
        it = I.collisions.erase(it);
    }
    Impl::SortExits(events, firstExit);
    for (auto& e : events) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other) continue;
        if (e.kind == Impl::EventKind::Enter) {
            // The pair is looked up again because an earlier handler may have destroyed a collider
            // and erased it. The side is marked as told before its handlers run, so a destruction
            // inside them still produces an exit for it.
            auto it = I.collisions.find(e.key);
            if (it == I.collisions.end()) continue;
            (e.toA ? it->second.toldA : it->second.toldB) = true;
        }
        // Normal and velocity are stored from a's point of view, so b receives them with the sign
        // reversed.
        Collision col{other, other->attachedRigidbody(), e.data.point, e.toA ? e.data.normal : -e.data.normal,
                      e.toA ? e.data.relativeVelocity : -e.data.relativeVelocity};
        if (e.kind == Impl::EventKind::Enter)
            Deliver(*self, [&](Component& c) { c.OnCollisionEnter(col); });
        else
            Deliver(*self, [&](Component& c) { c.OnCollisionExit(col); });
    }
}

// Finds trigger overlaps with the query world, since triggers are not part of the simulation, then
// follows the same collect and deliver pattern as the collision events. An overlap that lasts
// sends a stay at each step.
void PhysicsWorld::SendTriggerEvents() {
    auto& I = *impl_;
    for (auto& [key, ct] : I.triggers) ct.seen = false;
    std::vector<Impl::Event> events;
    // Gathered before testing, and just those with a query object; a trigger without a shape
    // cannot overlap anything.
    std::vector<Collider*> triggerColliders;
    for (Collider* c : I.colliders)
        if (c->isTrigger_ && c->queryObject_) triggerColliders.push_back(c);
    for (Collider* t : triggerColliders) {
        OverlapCollector found;
        found.self = t->queryObject_.get();
        I.queries->contactTest(t->queryObject_.get(), found);
        Rigidbody* tBody = t->attachedRigidbody();
        for (Collider* o : found.found) {
            if (o == t || o->world_ != this) continue;
            Rigidbody* oBody = o->attachedRigidbody();
            if (!tBody && !oBody) continue;             // static against static: nothing to tell
            if (tBody && tBody == oBody) continue;       // parts of one body
            if (!LayersCollide(t->layer(), o->layer())) continue;
            const auto key = Impl::MakeKey(t, o);
            auto [it, added] = I.triggers.try_emplace(key);
            Impl::Contact& ct = it->second;
            // Two overlapping triggers find each other, once from each side. The second find stops
            // here, so the pair gets one set of events.
            if (ct.seen) continue;
            ct.seen = true;
            if (added) {
                ct.a = key.first;
                ct.b = key.second;
                ct.order = I.nextContactOrder++;
                events.push_back({Impl::EventKind::Enter, key, true, ct.a, ct.b, ct});
                events.push_back({Impl::EventKind::Enter, key, false, ct.b, ct.a, ct});
            } else {
                events.push_back({Impl::EventKind::Stay, key, true, ct.a, ct.b, ct});
                events.push_back({Impl::EventKind::Stay, key, false, ct.b, ct.a, ct});
            }
        }
    }
    const size_t firstExit = events.size();
    for (auto it = I.triggers.begin(); it != I.triggers.end();) {
        Impl::Contact& ct = it->second;
        // A disabled collider is no longer in the query world and so is not seen, which ends its
        // pairs here.
        if (ct.seen && ct.a && ct.b) {
            ++it;
            continue;
        }
        if (ct.toldA) events.push_back({Impl::EventKind::Exit, it->first, true, ct.a, ct.b, ct});
        if (ct.toldB) events.push_back({Impl::EventKind::Exit, it->first, false, ct.b, ct.a, ct});
        it = I.triggers.erase(it);
    }
    Impl::SortExits(events, firstExit);
    for (auto& e : events) {
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        if (!self || !other) continue;
        if (e.kind != Impl::EventKind::Exit) {
            auto it = I.triggers.find(e.key);
            if (it == I.triggers.end()) continue;
            bool& told = e.toA ? it->second.toldA : it->second.toldB;
            // A side whose enter was not delivered gets no stay either, so enter comes first for a
            // side.
            if (e.kind == Impl::EventKind::Stay && !told) continue;
            told = true;
        }
        switch (e.kind) {
            case Impl::EventKind::Enter: Deliver(*self, [&](Component& c) { c.OnTriggerEnter(*other); }); break;
            case Impl::EventKind::Stay: Deliver(*self, [&](Component& c) { c.OnTriggerStay(*other); }); break;
            case Impl::EventKind::Exit: Deliver(*self, [&](Component& c) { c.OnTriggerExit(*other); }); break;
        }
    }
}

// ---- queries ----

namespace {

// Checks the ray and shortens maxDistance in place, so callers must go on with the changed value.
// A direction of almost zero length is refused because it cannot be normalised.
bool ValidRay(const Ray& ray, float& maxDistance) {
    if (!IsFinite(ray.origin) || !IsFinite(ray.direction)) return false;
    if (glm::length(ray.direction) < 1e-12f) return false;
    if (!(maxDistance > 0.0f)) return false;  // also NaN
    maxDistance = std::min(maxDistance, kMaxQueryDistance);
    return true;
}

// An explicit Ignore or Collide overrides the world's setting; UseGlobal follows it.
bool HitsTriggers(QueryTriggerInteraction q, bool global) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && global);
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    // Rejected input returns before the sync, so it costs nothing and gives an empty list.
    if (!ValidRay(ray, maxDistance)) return out;
    SyncTransforms();
    // With a unit direction, a fraction times maxDistance is a distance in world units: 0.25 of 40
    // is 10, whatever length the caller's direction had.
    const vec3 dir = glm::normalize(ray.direction);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * maxDistance);
    AllRayHits cb;
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    // Selects Bullet's ray test against convex shapes that works by GJK convex casting. The flags
    // are assigned first and the back face bit is added after.
    cb.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    if (!queriesHitBackfaces) cb.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    impl_->queries->rayTest(from, to, cb);
    for (auto& [collider, rec] : cb.hits) {
        if (rec.fraction > 1.0f) continue;
        RaycastHit hit;
        hit.collider = collider;
        hit.distance = rec.fraction * maxDistance;
        hit.point = ray.origin + dir * hit.distance;
        hit.normal = rec.normal;
        // A hull hit carries no mesh triangle, so just the non-convex collider is asked. It needs
        // hit.point, which is why the point is filled in first.
        if (auto* mc = dynamic_cast<MeshCollider*>(collider); mc && !mc->convex()) mc->DescribeHit(rec.shapeTriangle, hit);
        out.push_back(hit);
    }
    // Hits arrive in the order Bullet visits objects. Sorting puts the nearest first, and equal
    // distances keep their order.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Takes the front of the sorted list, so a single ray follows the same filter and tie rules as
// RaycastAll, at the cost of collecting all hits.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                                QueryTriggerInteraction triggers) {
    auto all = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance, unsigned layerMask,
                                                   QueryTriggerInteraction triggers) {
    // A radius of zero, below zero, NaN or infinity cannot form a sphere; the call then acts as a
    // plain ray.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return Raycast(ray, maxDistance, layerMask, triggers);
    if (!ValidRay(ray, maxDistance)) return std::nullopt;
    SyncTransforms();
    const vec3 dir = glm::normalize(ray.direction);
    btSphereShape sphere(radius);
    ClosestSweep cb;
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    const btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(ray.origin + dir * maxDistance));
    // The last argument is the allowed penetration; zero reports contact at the surfaces
    // themselves.
    impl_->queries->convexSweepTest(&sphere, from, to, cb, 0);
    if (!cb.collider) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.collider;
    // This is how far the centre travels, not how far the surface point is. A sphere of radius 1
    // sent straight at a wall 10 away gives 9, with the point on the wall.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    hit.point = cb.point;
    hit.normal = cb.normal;
    if (auto* mc = dynamic_cast<MeshCollider*>(cb.collider); mc && !mc->convex()) {
        const vec3 p = hit.point;
        mc->DescribeHit(cb.shapeTriangle, hit);
        hit.point = p;
    }
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const vec3& center, float radius, unsigned layerMask,
                                                   QueryTriggerInteraction triggers) {
    // Unlike a ray, a radius of zero is accepted here; negative and non-finite values give an
    // empty list.
    if (!IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) return {};
    SyncTransforms();
    // Zero is raised to a tiny sphere, so a point test still has a volume to overlap with.
    btSphereShape sphere(std::max(radius, 1e-5f));
    // The probe lives on the stack and is not added to the world; contactTest compares it with the
    // registered objects and keeps nothing of it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector cb;
    cb.self = &probe;
    cb.filter.layerMask = layerMask;
    cb.filter.hitTriggers = HitsTriggers(triggers, queriesHitTriggers);
    impl_->queries->contactTest(&probe, cb);
    // In the order Bullet found them, not by distance, with each collider listed once.
    return cb.found;
}

}  // namespace engine::physics
