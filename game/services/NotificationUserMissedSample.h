// The reminder the game schedules: fixed texts, fired a time span after the player left.
#pragma once

#include <string>

#include "game/services/NotificationUserMissedBase.h"

namespace tw {

class NotificationUserMissedSample : public NotificationUserMissedBase {
public:
    NotificationUserMissedSample(std::chrono::seconds timeSpan, std::string titleText, std::string descriptionText)
        : NotificationUserMissedBase(timeSpan), title(std::move(titleText)), description(std::move(descriptionText)) {}
    std::string Title() const override { return title; }
    std::string Description() const override { return description; }

private:
    std::string title;
    std::string description;
};

}  // namespace tw
