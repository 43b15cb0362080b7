// Reports application focus changes to the notification manager, from a persistent object
// "NotificationsSheduler" made once before the first scene loads.
#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

namespace tw {

class NotificationsSheduler : public engine::Component {
public:
    // true: focus gained; false: focus lost.
    static inline engine::Event<bool> OnApplicationFocused;

    // Creates the object with this component and keeps it across scene loads (once).
    static void Initialize();

    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace tw
