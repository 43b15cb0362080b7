/*
 * Hands out reusable copies of prefabs and takes them back. Hand reuses an available element or
 * instantiates a new one, places it and commissions it; Decommission sends it back through
 * PoolingExt, which picks the generic or the auto pooler by the element's UsesAutoPool flag. The
 * pooler then finds the pool by the id in PoolRef. Poolers and the pre-warmer must register with
 * the facade first, since calls through it find them only there.
 */
#include "game/framework/Pooling.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/framework/EngineExt.h"
#include "game/framework/TypeName.h"

namespace tw::Pooling {

namespace {
// Held as an engine service, so each engine has its own poolers and pre-warmer.
struct Facade : engine::EngineService {
    explicit Facade(engine::Engine&) {}
    engine::Ref<GenericPooler> generic;
    engine::Ref<AutoPooler> autoPooler;
    engine::Ref<PoolingPreWarmer> preWarmer;
};
// Null when there is no current engine; the callers check for it and then find no pooler.
Facade* F() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->Service<Facade>() : nullptr;
}
using Utility::EngineExt::ComponentName;
// Pool ids are handed out once per process, so a stale id never finds another pool.
int NextPoolId() {
    // The first id is 1, which leaves 0 free to mean "no pool".
    static int next = 0;
    return ++next;
}
}  // namespace

// ---- element ----

void IGenericPoolElement::Decommission() {
    // GenericPool::ReturnToPool clears the flag, so a second call stops here and the element is
    // not returned twice.
    if (!IsCommissioned) return;
    gameObject().SetActive(false);
    PoolingExt::ReturnToPool(this);
}

// The pools hold raw pointers, so an element destroyed from outside has to leave its pool here, or
// the pool could hand out a dead one.
void IGenericPoolElement::OnDestroy() { PoolingExt::RemoveFromPool(this); }

// ---- pool ----

GenericPool::GenericPool(int id, std::string prefab, engine::Transform* parent)
    : id_(id), prefab_(std::move(prefab)) {
    engine::GameObject* holder = engine::GameObject::Create(prefab_ + " pool", parent);
    parent_ = engine::Ref<engine::GameObject>(*holder);
}

// A new copy counts as in use until ReturnToPool moves it to the available set.
void GenericPool::AddToPool(IGenericPoolElement* e) {
    e->PoolRef = id_;
    InUseElements.insert(e);
}

void GenericPool::ReturnToPool(IGenericPoolElement* e) {
    AvailableElements.insert(e);
    InUseElements.erase(e);
    e->IsCommissioned = false;
}

void GenericPool::RemoveFromPool(IGenericPoolElement* e) {
    AvailableElements.erase(e);
    InUseElements.erase(e);
}

IGenericPoolElement* GenericPool::PoolFirst() {
    if (AvailableElements.empty()) return nullptr;
    IGenericPoolElement* e = *AvailableElements.begin();
    AvailableElements.erase(AvailableElements.begin());
    InUseElements.insert(e);
    return e;
}

// Destroys available elements beyond the first n and leaves those in use alone: with five
// available and n = 3, two go. A limit of zero or less trims nothing. The list is copied first
// because RemoveFromPool changes the set, and removal comes before Destroy so that a doomed
// element cannot be handed out.
void GenericPool::TrimTo(int n) {
    if (n <= 0) return;
    _elementBuffer.assign(AvailableElements.begin(), AvailableElements.end());
    for (size_t i = static_cast<size_t>(n); i < _elementBuffer.size(); ++i) {
        IGenericPoolElement* e = _elementBuffer[i];
        RemoveFromPool(e);
        engine::Destroy(&e->gameObject());
    }
    _elementBuffer.clear();
}

void GenericPool::ForceDecommissionAll() {
    // A copy is needed because each Decommission erases its element from InUseElements, which
    // would break a loop over the set itself.
    _elementBuffer.assign(InUseElements.begin(), InUseElements.end());
    for (IGenericPoolElement* e : _elementBuffer) e->Decommission();
    _elementBuffer.clear();
    InUseElements.clear();
}

// ---- pooler ----

void GenericPooler::AfterAwake() { PoolingExt::UseForExtensions(this); }

void GenericPooler::OnDestroy() {
    // The elements' back pointers go with the pools.
    for (auto& [name, pool] : PoolerLibrary) {
        // Id 0 matches no pool, so an element that outlives the pooler is no longer tied to it. If
        // it is decommissioned later, it ends in the destroy path of one of the ReturnToPool
        // functions.
        for (IGenericPoolElement* e : pool->InUseElements) e->PoolRef = 0;
        for (IGenericPoolElement* e : pool->AvailableElements) e->PoolRef = 0;
    }
    PoolerLibrary.clear();
    HashReference.clear();
}

GenericPool* GenericPooler::PoolOf(const std::string& prefab) {
    auto it = PoolerLibrary.find(prefab);
    return it == PoolerLibrary.end() ? nullptr : it->second.get();
}

GenericPool* GenericPooler::PoolById(int id) {
    auto it = HashReference.find(id);
    return it == HashReference.end() ? nullptr : it->second;
}

// Call this only when PoolOf finds nothing: a second pool under the same name would free the
// first, while HashReference still held its pointer. PoolerLibrary owns the pools; the raw pointer
// stays valid through the move because the pool itself is on the heap.
GenericPool& GenericPooler::InstantiatePool(const std::string& prefab) {
    auto pool = std::make_unique<GenericPool>(NextPoolId(), prefab, &transform());
    GenericPool& ref = *pool;
    HashReference[ref.id()] = &ref;
    PoolerLibrary[prefab] = std::move(pool);
    return ref;
}

IGenericPoolElement* GenericPooler::InstantiateCopy(GenericPool& pool) {
    const engine::Prefab* prefab = engine::Prefab::Find(pool.Prefab());
    if (!prefab) {
        engine::Log::Error("{}No template named {}", ComponentName(*this), pool.Prefab());
        return nullptr;
    }
    engine::GameObject* copy = prefab->Instantiate();
    auto* e = copy->GetComponentInChildren<IGenericPoolElement>(true);
    if (!e) {
        // A copy that cannot come back would pile up outside every pool.
        engine::Log::Error("{}Template {} has no poolable component: copy destroyed", ComponentName(*this),
                           pool.Prefab());
        engine::Destroy(copy);
        return nullptr;
    }
    // Joined to the pool before the post-process hook runs, so the hook sees an element with its
    // PoolRef set.
    pool.AddToPool(e);
    OnInstantiateCopyPostProcess(e);
    return e;
}

IGenericPoolElement* GenericPooler::ObtainElement(GenericPool& pool) {
    // There is no upper limit: an empty pool grows by one copy for each request.
    return pool.HasAvailableElements() ? pool.PoolFirst() : InstantiateCopy(pool);
}

IGenericPoolElement* GenericPooler::Hand(const std::string& prefab, const Placement& placement) {
    GenericPool* pool = PoolOf(prefab);
    if (!pool) pool = &InstantiatePool(prefab);
    IGenericPoolElement* e = ObtainElement(*pool);
    if (!e) return nullptr;
    // The parent is set before position and rotation, so that changing it cannot disturb the
    // requested pose.
    if (placement.reparent) e->transform().SetParent(placement.parent, placement.worldPositionStays);
    if (placement.position) e->transform().SetPosition(*placement.position);
    if (placement.rotation) e->transform().SetRotation(*placement.rotation);
    // Placement and the flag are both in place before Commission runs, so an element may read its
    // position there, or even decommission itself at once.
    e->IsCommissioned = true;
    e->Commission();
    return e;
}

// Makes count new copies on top of those already there; SustainPool works out the difference
// first. Each copy enters the pool as in use and is then returned, which makes it available.
void GenericPooler::InitializeObjects(const std::string& prefab, int count, const engine::vec3& position, bool isAuto) {
    GenericPool* pool = PoolOf(prefab);
    if (!pool) pool = &InstantiatePool(prefab);
    for (int i = 0; i < count; ++i) {
        IGenericPoolElement* e = InstantiateCopy(*pool);
        // A missing or unsuitable template would fail the same way for each remaining copy, so the
        // loop ends with one error.
        if (!e) return;
        e->gameObject().SetActive(false);
        e->transform().SetPosition(position);
        e->IsCommissioned = false;
        // Must be set before the return below, because PoolingExt chooses the pooler by this flag
        // and not by who made the copy.
        e->UsesAutoPool = isAuto;
        e->PoolRef = pool->id();
        PoolingExt::ReturnToPool(e);
    }
}

void GenericPooler::SustainPool(const std::string& prefab, int count, const engine::vec3& position, bool autoPool) {
    GenericPool* pool = PoolOf(prefab);
    if (!pool) {
        InitializeObjects(prefab, count, position, autoPool);
        return;
    }
    // Only available elements count towards the target, not those in use. With a target of 5, two
    // available lead to three new copies, and eight available lead to three being destroyed.
    const int available = static_cast<int>(pool->AvailableElementsCount());
    if (available > count)
        pool->TrimTo(count);
    else if (available < count)
        InitializeObjects(prefab, count - available, position, autoPool);
}

void GenericPooler::ReturnToPool(IGenericPoolElement* e) {
    GenericPool* pool = PoolById(e->PoolRef);
    if (!pool) {
        engine::Log::Error("{}{} belongs to no pool of this pooler: destroyed", ComponentName(*this),
                           e->gameObject().name());
        engine::Destroy(&e->gameObject());
        return;
    }
    // Moved under the pool's holder, so it is not destroyed along with the object it was last
    // attached to.
    if (engine::Transform* parent = pool->Parent()) e->transform().SetParent(parent);
    pool->ReturnToPool(e);
}

void GenericPooler::RemoveFromPool(IGenericPoolElement* e) {
    // An element whose pool is unknown is ignored, which makes this fit for destruction in either
    // order.
    if (GenericPool* pool = PoolById(e->PoolRef)) pool->RemoveFromPool(e);
}

void GenericPooler::ForceDecommissionAll() {
    for (auto& [name, pool] : PoolerLibrary) pool->ForceDecommissionAll();
}

// ---- auto pooler ----

void AutoPooler::AfterAwake() { PoolingExt::UseForExtensions(this); }

void AutoPooler::FixedUpdate() {
    _timer += engine::Time::fixedDeltaTime();
    if (_timer < MoveBackToPoolEachX) return;
    CheckAndReturn();
    // Starts again from zero and drops the overshoot: with a limit of 1 and steps of 0.4, a check
    // comes at every third step.
    _timer = 0.0f;
}

void AutoPooler::CheckAndReturn() {
    // Finished elements are gathered first, because Decommission changes the set being walked. An
    // exception ends this round only: the elements not yet handled stay in use and are looked at
    // again at the next check.
    try {
        for (auto& [name, pool] : PoolerLibrary)
            for (IGenericPoolElement* e : pool->InUseElements)
                if (e->IsAvailable()) _cache.push_back(e);
        for (IGenericPoolElement* e : _cache) e->Decommission();
    } catch (const std::exception& ex) {
        engine::Log::Error("{} Internal object error thrown: {}", ComponentName(*this), ex.what());
    }
    _cache.clear();
}

// ---- pre-warmer ----

void PoolingPreWarmer::Awake() {
    PoolingExt::UseForExtensions(this);
    _lookup.clear();
    for (const PoolData& data : _cookObjects) {
        if (_lookup.count(data.Prefab)) {
            engine::Log::Warning("PoolerPreWarmer:: Duplicate of prefab {}. Only first one will be used", data.Prefab);
            continue;
        }
        _lookup.emplace(data.Prefab, data);
    }
}

void PoolingPreWarmer::Start() {
    // Left until Start because the sustain calls do nothing while no pooler is registered in the
    // facade.
    for (const PoolData& data : _cookObjects) Prewarm(data);
}

void PoolingPreWarmer::Prewarm(const PoolData& data) {
    switch (data.Type) {
        case PoolData::PoolType::AutoPooler:
            PoolingExt::SustainAutoPool(data.Prefab, data.NumberOfObjects, InitializeAtPos);
            break;
        case PoolData::PoolType::GenericPooler:
            PoolingExt::SustainPool(data.Prefab, data.NumberOfObjects, InitializeAtPos);
            break;
        case PoolData::PoolType::None:
            break;
    }
}

// Warms the pool right away, then records the request. For a known prefab the new data replaces
// both the lookup record and the first matching entry of _cookObjects.
void PoolingPreWarmer::AddPrewarmEntry(const PoolData& data) {
    Prewarm(data);
    if (!_lookup.count(data.Prefab)) {
        _lookup.emplace(data.Prefab, data);
        return;
    }
    _lookup[data.Prefab] = data;
    for (PoolData& entry : _cookObjects)
        if (entry.Prefab == data.Prefab) {
            entry = data;
            break;
        }
}

// ---- facade ----

void PoolingExt::UseForExtensions(GenericPooler* pooler) {
    // The latest pooler registered replaces the earlier one, and null clears the reference.
    if (Facade* f = F()) f->generic = pooler ? engine::Ref<GenericPooler>(*pooler) : engine::Ref<GenericPooler>();
}
void PoolingExt::UseForExtensions(AutoPooler* pooler) {
    if (Facade* f = F()) f->autoPooler = pooler ? engine::Ref<AutoPooler>(*pooler) : engine::Ref<AutoPooler>();
}
void PoolingExt::UseForExtensions(PoolingPreWarmer* preWarmer) {
    if (Facade* f = F())
        f->preWarmer = preWarmer ? engine::Ref<PoolingPreWarmer>(*preWarmer) : engine::Ref<PoolingPreWarmer>();
}
PoolingPreWarmer* PoolingExt::PoolPreWarmer() {
    Facade* f = F();
    return f ? f->preWarmer.get() : nullptr;
}
void PoolingExt::AddEntryGeneric(const std::string& prefab, int count) {
    // Without a registered pre-warmer the request is dropped silently.
    if (PoolingPreWarmer* w = PoolPreWarmer()) w->AddPrewarmEntry({prefab, count, PoolData::PoolType::GenericPooler});
}
void PoolingExt::AddEntryAuto(const std::string& prefab, int count) {
    if (PoolingPreWarmer* w = PoolPreWarmer()) w->AddPrewarmEntry({prefab, count, PoolData::PoolType::AutoPooler});
}

GenericPooler* PoolingExt::Generic() {
    Facade* f = F();
    return f ? f->generic.get() : nullptr;
}
AutoPooler* PoolingExt::Auto() {
    Facade* f = F();
    return f ? f->autoPooler.get() : nullptr;
}

void PoolingExt::SustainPool(const std::string& prefab, int count, const engine::vec3& position) {
    if (GenericPooler* p = Generic()) p->SustainPool(prefab, count, position, false);
}
void PoolingExt::SustainAutoPool(const std::string& prefab, int count, const engine::vec3& position) {
    if (AutoPooler* p = Auto()) p->SustainPool(prefab, count, position, true);
}

void PoolingExt::ReturnToPool(IGenericPoolElement* e) {
    GenericPooler* p = e->UsesAutoPool ? Auto() : Generic();
    // With no pooler left, the element would stay inactive with nobody to reuse it, so it is
    // destroyed.
    if (!p) {
        engine::Log::Error("{} has no pooler to go back to: destroyed", e->gameObject().name());
        engine::Destroy(&e->gameObject());
        return;
    }
    p->ReturnToPool(e);
}

void PoolingExt::RemoveFromPool(IGenericPoolElement* e) {
    // Silent when the pooler is gone, unlike ReturnToPool: this runs from an element's OnDestroy,
    // and at teardown the pooler may have gone first.
    if (GenericPooler* p = e->UsesAutoPool ? Auto() : Generic()) p->RemoveFromPool(e);
}

void PoolingExt::ForceDecommissionAll() {
    if (GenericPooler* p = Generic()) p->ForceDecommissionAll();
    if (AutoPooler* p = Auto()) p->ForceDecommissionAll();
}

}  // namespace tw::Pooling
