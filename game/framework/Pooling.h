// Copies of a template handed out from per-template pools instead of being created and
// destroyed each time. `GenericPooler` keeps the pools; `AutoPooler` also takes back, every
// 5 s, the elements that report themselves finished; `PoolingExt` is the one entry for all
// of it. Pools hold plain pointers: an element whose object is destroyed leaves its pool.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/Singleton.h"

namespace tw::Pooling {

class GenericPooler;

// The contract of a poolable component.
class IGenericPoolElement : public engine::Component {
public:
    int PoolRef = 0;  // the owning pool's id (unique per pool, never reused)
    bool IsCommissioned = false;
    bool UsesAutoPool = false;
    virtual bool IsAvailable() const { return false; }
    virtual void Commission() { gameObject().SetActive(true); }
    // Gives the element back (the pooler it came from takes it).
    virtual void Decommission();
    void OnDestroy() override;
};

class GenericPool {
public:
    GenericPool(int id, std::string prefab, engine::Transform* parent);
    int id() const { return id_; }
    const std::string& Prefab() const { return prefab_; }
    engine::Transform* Parent() const { return parent_.get() ? &parent_->transform() : nullptr; }

    bool HasAvailableElements() const { return !AvailableElements.empty(); }
    size_t AvailableElementsCount() const { return AvailableElements.size(); }
    bool HasInUseElements() const { return !InUseElements.empty(); }

    void AddToPool(IGenericPoolElement* e);
    void ReturnToPool(IGenericPoolElement* e);
    void RemoveFromPool(IGenericPoolElement* e);
    IGenericPoolElement* PoolFirst();
    // Keeps n idle elements and destroys the others; n <= 0 leaves the pool as it is.
    void TrimTo(int n);
    void ForceDecommissionAll();

    std::unordered_set<IGenericPoolElement*> InUseElements;
    std::unordered_set<IGenericPoolElement*> AvailableElements;

private:
    int id_;
    std::string prefab_;
    engine::Ref<engine::GameObject> parent_;
    std::vector<IGenericPoolElement*> _elementBuffer;
};

class GenericPooler : public engine::Component {
public:
    void Awake() override { AfterAwake(); }
    void OnDestroy() override;

    // Where a handed-out copy goes: re-parented first, then placed (world position, rotation).
    struct Placement {
        const engine::vec3* position = nullptr;
        const engine::quat* rotation = nullptr;
        engine::Transform* parent = nullptr;
        bool reparent = false;
        bool worldPositionStays = true;
    };

    // A copy of the template, handed out (commissioned); null when the copy has no T.
    template <class T>
    T* InstantiateFromPool(const std::string& prefab) {
        return As<T>(Hand(prefab, {}));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, const engine::quat& rotation) {
        return As<T>(Hand(prefab, {nullptr, &rotation}));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, const engine::vec3& position) {
        return As<T>(Hand(prefab, {&position}));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, engine::Transform* parent, bool worldPositionStays) {
        return As<T>(Hand(prefab, {nullptr, nullptr, parent, true, worldPositionStays}));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, const engine::vec3& position, const engine::quat& rotation) {
        return As<T>(Hand(prefab, {&position, &rotation}));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, const engine::quat& rotation, engine::Transform* parent,
                           bool worldPositionStays) {
        return As<T>(Hand(prefab, {nullptr, &rotation, parent, true, worldPositionStays}));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, const engine::vec3& position, engine::Transform* parent,
                           bool worldPositionStays) {
        return As<T>(Hand(prefab, {&position, nullptr, parent, true, worldPositionStays}));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, const engine::vec3& position, const engine::quat& rotation,
                           engine::Transform* parent, bool worldPositionStays) {
        return As<T>(Hand(prefab, {&position, &rotation, parent, true, worldPositionStays}));
    }

    // Leaves exactly `count` idle elements in the template's pool.
    void SustainPool(const std::string& prefab, int count, const engine::vec3& position, bool autoPool);
    void InitializeObjects(const std::string& prefab, int count, const engine::vec3& position, bool isAuto);
    void ReturnToPool(IGenericPoolElement* e);
    void RemoveFromPool(IGenericPoolElement* e);
    void ForceDecommissionAll();

    GenericPool* PoolOf(const std::string& prefab);
    GenericPool* PoolById(int id);

protected:
    virtual void AfterAwake();
    virtual void OnInstantiateCopyPostProcess(IGenericPoolElement*) {}

    std::map<std::string, std::unique_ptr<GenericPool>> PoolerLibrary;
    std::unordered_map<int, GenericPool*> HashReference;

private:
    GenericPool& InstantiatePool(const std::string& prefab);
    IGenericPoolElement* ObtainElement(GenericPool& pool);
    IGenericPoolElement* InstantiateCopy(GenericPool& pool);
    IGenericPoolElement* Hand(const std::string& prefab, const Placement& placement);
    // The handed-out element as T; one that is not a T goes straight back (it would be lost).
    template <class T>
    static T* As(IGenericPoolElement* e) {
        T* typed = dynamic_cast<T*>(e);
        if (e && !typed) e->Decommission();
        return typed;
    }
};

class AutoPooler : public GenericPooler {
public:
    float MoveBackToPoolEachX = 5.0f;
    void FixedUpdate() override;
    // Takes back every handed-out element that reports itself finished.
    void CheckAndReturn();

protected:
    void AfterAwake() override;
    void OnInstantiateCopyPostProcess(IGenericPoolElement* e) override { e->UsesAutoPool = true; }

private:
    float _timer = 0.0f;
    std::vector<IGenericPoolElement*> _cache;
};

struct PoolData {
    enum class PoolType { None = 0, GenericPooler = 1, AutoPooler = 2 };
    std::string Prefab;
    int NumberOfObjects = 0;
    PoolType Type = PoolType::None;
};

// Fills pools when its scene starts: each entry of its list, in order, is sustained at its
// count (so a template listed twice ends with the second count; the duplicate is warned of).
class PoolingPreWarmer : public Singleton<PoolingPreWarmer> {
public:
    engine::vec3 InitializeAtPos{2000.0f, 2000.0f, 2000.0f};
    std::vector<PoolData> _cookObjects;

    void Awake() override;
    void Start() override;
    void Prewarm(const PoolData& data);
    // Pre-warms the entry now and keeps it (in place of an earlier entry of its template).
    void AddPrewarmEntry(const PoolData& data);

private:
    std::map<std::string, PoolData> _lookup;
};

// The one entry: the poolers of the running engine.
class PoolingExt {
public:
    static void UseForExtensions(GenericPooler* pooler);
    static void UseForExtensions(AutoPooler* pooler);
    static void UseForExtensions(PoolingPreWarmer* preWarmer);
    static GenericPooler* Generic();
    static AutoPooler* Auto();
    static PoolingPreWarmer* PoolPreWarmer();

    // Handed out by the generic (Pool) or the auto pooler (AutoPool), placed as the
    // arguments say: nothing, rotation, position, parent, position and rotation, or all.
    template <class T>
    static T* Pool(const std::string& prefab) {
        auto* p = Generic();
        return p ? p->template InstantiateFromPool<T>(prefab) : nullptr;
    }
    template <class T>
    static T* Pool(const std::string& prefab, const engine::quat& rotation) {
        auto* p = Generic();
        return p ? p->template InstantiateFromPool<T>(prefab, rotation) : nullptr;
    }
    template <class T>
    static T* Pool(const std::string& prefab, const engine::vec3& position) {
        auto* p = Generic();
        return p ? p->template InstantiateFromPool<T>(prefab, position) : nullptr;
    }
    template <class T>
    static T* Pool(const std::string& prefab, engine::Transform* parent, bool worldPositionStays) {
        auto* p = Generic();
        return p ? p->template InstantiateFromPool<T>(prefab, parent, worldPositionStays) : nullptr;
    }
    template <class T>
    static T* Pool(const std::string& prefab, const engine::vec3& position, const engine::quat& rotation) {
        auto* p = Generic();
        return p ? p->template InstantiateFromPool<T>(prefab, position, rotation) : nullptr;
    }
    template <class T>
    static T* Pool(const std::string& prefab, const engine::vec3& position, const engine::quat& rotation, engine::Transform* parent,
                        bool worldPositionStays) {
        auto* p = Generic();
        return p ? p->template InstantiateFromPool<T>(prefab, position, rotation, parent, worldPositionStays) : nullptr;
    }
    template <class T>
    static T* AutoPool(const std::string& prefab) {
        auto* p = Auto();
        return p ? p->template InstantiateFromPool<T>(prefab) : nullptr;
    }
    template <class T>
    static T* AutoPool(const std::string& prefab, const engine::quat& rotation) {
        auto* p = Auto();
        return p ? p->template InstantiateFromPool<T>(prefab, rotation) : nullptr;
    }
    template <class T>
    static T* AutoPool(const std::string& prefab, const engine::vec3& position) {
        auto* p = Auto();
        return p ? p->template InstantiateFromPool<T>(prefab, position) : nullptr;
    }
    template <class T>
    static T* AutoPool(const std::string& prefab, engine::Transform* parent, bool worldPositionStays) {
        auto* p = Auto();
        return p ? p->template InstantiateFromPool<T>(prefab, parent, worldPositionStays) : nullptr;
    }
    template <class T>
    static T* AutoPool(const std::string& prefab, const engine::vec3& position, const engine::quat& rotation) {
        auto* p = Auto();
        return p ? p->template InstantiateFromPool<T>(prefab, position, rotation) : nullptr;
    }
    template <class T>
    static T* AutoPool(const std::string& prefab, const engine::vec3& position, const engine::quat& rotation, engine::Transform* parent,
                        bool worldPositionStays) {
        auto* p = Auto();
        return p ? p->template InstantiateFromPool<T>(prefab, position, rotation, parent, worldPositionStays) : nullptr;
    }
    static void SustainPool(const std::string& prefab, int count, const engine::vec3& position);
    static void SustainAutoPool(const std::string& prefab, int count, const engine::vec3& position);
    static void AddEntryGeneric(const std::string& prefab, int count);
    static void AddEntryAuto(const std::string& prefab, int count);
    static void ReturnToPool(IGenericPoolElement* e);
    static void RemoveFromPool(IGenericPoolElement* e);
    static void ForceDecommissionAll();
};

}  // namespace tw::Pooling
