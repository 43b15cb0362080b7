// The content items' attachments as templates (the names UnlockContentSettings gives):
// "PriceTag", "VideoLock" and "NewMarker".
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
};

}  // namespace tw
