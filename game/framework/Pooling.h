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

    // A copy of the template, handed out (commissioned); null when the copy has no T.
    template <class T>
    T* InstantiateFromPool(const std::string& prefab) {
        return dynamic_cast<T*>(Hand(prefab, nullptr));
    }
    template <class T>
    T* InstantiateFromPool(const std::string& prefab, const engine::vec3& position) {
        return dynamic_cast<T*>(Hand(prefab, &position));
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
    IGenericPoolElement* Hand(const std::string& prefab, const engine::vec3* position);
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

// The one entry: the poolers of the running engine.
class PoolingExt {
public:
    static void UseForExtensions(GenericPooler* pooler);
    static void UseForExtensions(AutoPooler* pooler);
    static GenericPooler* Generic();
    static AutoPooler* Auto();

    template <class T>
    static T* Pool(const std::string& prefab) {
        GenericPooler* p = Generic();
        return p ? p->InstantiateFromPool<T>(prefab) : nullptr;
    }
    template <class T>
    static T* AutoPool(const std::string& prefab, const engine::vec3& position) {
        AutoPooler* p = Auto();
        return p ? p->InstantiateFromPool<T>(prefab, position) : nullptr;
    }
    static void SustainPool(const std::string& prefab, int count, const engine::vec3& position);
    static void SustainAutoPool(const std::string& prefab, int count, const engine::vec3& position);
    static void ReturnToPool(IGenericPoolElement* e);
    static void RemoveFromPool(IGenericPoolElement* e);
    static void ForceDecommissionAll();
};

}  // namespace tw::Pooling
