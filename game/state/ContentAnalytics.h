// The content events the analytics report ("paid_content_picked", "rv_content_picked" with
// their "content_name"). Raised by the content items and rewards; the services forward them
// to the custom-event hook.
#pragma once

#include <string>

#include "engine/event/Event.h"

namespace tw {

struct ContentAnalytics {
    static inline engine::Event<const std::string& /*event*/, const std::string& /*content_name*/> OnCustomEvent;
    static void Send(const std::string& event, const std::string& contentName) { OnCustomEvent.Invoke(event, contentName); }
};

}  // namespace tw
