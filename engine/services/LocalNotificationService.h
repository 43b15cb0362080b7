// The local-notification service on this device: channels and pending notifications are
// recorded and kept in the preference store (key "LocalNotifications"), so a later process
// can list what the game left scheduled (toyworkshop --dump-notifications).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/services/NotificationService.h"

namespace engine::platform {

class LocalNotificationService : public NotificationService {
public:
    static constexpr const char* kPrefsKey = "LocalNotifications";

    // Picks up what an earlier process left in the preference store.
    LocalNotificationService();

    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    void RequestAuthorization() override;
    int SendNotification(const ScheduledNotification& notification) override;
    void CancelAllNotifications() override;

    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    bool AuthorizationRequested() const { return authorizationRequested_; }

    nlohmann::ordered_json ToJson() const;
    // The channels and the schedule kept in the current preference store, as indented JSON.
    static std::string DumpStored();

private:
    void Persist() const;
    static void FromJson(const nlohmann::json& j, std::vector<NotificationChannel>& channels,
                         std::vector<ScheduledNotification>& scheduled);

    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    bool authorizationRequested_ = false;
    int nextId_ = 1;
};

}  // namespace engine::platform
