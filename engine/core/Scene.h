// Scenes: named sets of root objects, built by registered builder functions (the game has
// no scene files), loaded additively or singly, asynchronously with held activation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Event.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int handle() const { return handle_; }
    size_t rootCount() const { return roots_.size(); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend void DontDestroyOnLoad(GameObject*);
    std::string name_;
    int buildIndex_ = -1;
    int handle_ = 0;
    bool loaded_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// An operation that completes over frames: a scene load or unload.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
    // A load stops at progress 0.9 until this is true.
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;
};
using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A scene the game can load: its builder creates the root objects.
    void Register(const std::string& name, int buildIndex, Builder builder);
    bool IsRegistered(const std::string& name) const;

    // Starts a load; the scene is built at the end of this frame and activated at the end
    // of a later frame once allowSceneActivation holds. nullptr for an unknown scene.
    AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads now (build and activate); used at boot and by tests.
    Scene* LoadSceneImmediate(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    AsyncOperationPtr UnloadSceneAsync(const std::string& name);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);

    Scene* GetActiveScene() const { return active_; }
    bool SetActiveScene(Scene* scene);
    Scene* GetSceneByName(const std::string& name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    int sceneCount() const;  // loaded scenes, the persistent one excluded
    Scene* GetSceneAt(int index) const;
    Scene& persistentScene() { return *persistent_; }
    // Where new root objects go: the scene being built, else the active scene (an empty
    // "Untitled" scene is made when there is none yet).
    Scene* CreationScene();
    // Every scene with objects in it (persistent one last), for searches.
    std::vector<Scene*> AllScenes() const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    SceneManager();
    ~SceneManager();

private:
    friend class Engine;
    struct Entry {
        std::string name;
        int buildIndex;
        Builder builder;
    };
    struct PendingLoad {
        const Entry* entry;
        LoadSceneMode mode;
        AsyncOperationPtr op;
        Scene* scene = nullptr;  // built, waiting for activation
    };
    struct PendingUnload {
        Scene* scene;
        AsyncOperationPtr op;
    };
    const Entry* FindEntry(const std::string& name) const;
    Scene* Build(const Entry& e);
    void Activate(Scene* s, LoadSceneMode mode);
    void UnloadNow(Scene* s);
    void ProcessOperations();  // end of frame
    void DestroyAll();

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    int nextHandle_ = 1;
    Scene* building_ = nullptr;
};

}  // namespace engine
