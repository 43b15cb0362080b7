// The content items' attachments as templates (the names UnlockContentSettings gives):
// "PriceTag", "VideoLock" and "NewMarker"; and stand-in toy templates for the catalogue's
// toy names that no toy builder has registered.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

namespace tw {

class ContentTemplates {
public:
    static constexpr const char* PriceTag = "PriceTag";
    static constexpr const char* VideoLock = "VideoLock";
    static constexpr const char* NewMarker = "NewMarker";

    static void Register();
    // Puts the video trigger on a new lock (the services layer sets it; without it a lock
    // only locks).
    static inline std::function<void(engine::GameObject& lock)> AddLockTrigger;
    // After the real toys: a chubby stand-in under every catalogue toy name still free.
    static void RegisterPlaceholderToys();
};

}  // namespace tw
