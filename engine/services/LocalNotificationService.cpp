/*
 * Keeps notification channels and scheduled notifications in memory and writes both lists as one
 * JSON text to the preference store after each change. The constructor reads that text back
 * through FromJson, which skips entries it cannot use. DumpStored takes the same path without an
 * instance, so it shows what a new process would load.
 */
#include "engine/services/LocalNotificationService.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace engine::platform {

namespace {

nlohmann::ordered_json ScheduleJson(const std::vector<NotificationChannel>& channels,
                                    const std::vector<ScheduledNotification>& scheduled) {
    nlohmann::ordered_json j;
    j["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels)
        j["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    j["scheduled"] = nlohmann::ordered_json::array();
    for (const auto& n : scheduled)
        j["scheduled"].push_back({{"fireTime", FormatLocalDateTime(n.fireTime)},
                                  {"channel", n.channelId},
                                  {"title", n.title},
                                  {"text", n.text},
                                  {"smallIcon", n.smallIcon},
                                  {"largeIcon", n.largeIcon}});
    return j;
}

// A missing key and a value of another type both give an empty string, so one bad field does not
// make get throw or cost the whole entry.
std::string Text(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

LocalNotificationService::LocalNotificationService() {
    const std::string stored = Prefs::GetString(kPrefsKey);
    if (stored.empty()) return;
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    const nlohmann::json j = nlohmann::json::parse(stored, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("The stored notification schedule could not be read; starting with none");
        return;
    }
    FromJson(j, channels_, scheduled_);
    // Ids are not stored with the notifications, so numbering resumes after the loaded count:
    // three usable entries make the next id 4.
    nextId_ = static_cast<int>(scheduled_.size()) + 1;
}

// Appends to the vectors without clearing them; both callers pass empty ones. A missing or
// non-array section adds nothing.
void LocalNotificationService::FromJson(const nlohmann::json& j, std::vector<NotificationChannel>& channels,
                                        std::vector<ScheduledNotification>& scheduled) {
    if (auto it = j.find("channels"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            NotificationChannel ch;
            ch.id = Text(c, "id");
            ch.name = Text(c, "name");
            ch.description = Text(c, "description");
            // When the number is absent or not an integer, the channel keeps the importance it was
            // constructed with.
            if (auto imp = c.find("importance"); imp != c.end() && imp->is_number_integer())
                ch.importance = imp->get<int>();
            channels.push_back(std::move(ch));
        }
    if (auto it = j.find("scheduled"); it != j.end() && it->is_array())
        for (const auto& n : *it) {
            if (!n.is_object()) continue;
            const auto fire = ParseLocalDateTime(Text(n, "fireTime"));
            // Without a readable time there is nothing to schedule, so the entry is dropped; it
            // also leaves the store at the next Persist.
            if (!fire) continue;
            ScheduledNotification s;
            s.fireTime = *fire;
            s.channelId = Text(n, "channel");
            s.title = Text(n, "title");
            s.text = Text(n, "text");
            s.smallIcon = Text(n, "smallIcon");
            s.largeIcon = Text(n, "largeIcon");
            scheduled.push_back(std::move(s));
        }
}

void LocalNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    // The id identifies a channel: registering it again overwrites the entry in place, so the list
    // keeps its order and gains no duplicate.
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            Persist();
            return;
        }
    channels_.push_back(channel);
    Persist();
}

void LocalNotificationService::RequestAuthorization() {
    authorizationRequested_ = true;
}

int LocalNotificationService::SendNotification(const ScheduledNotification& notification) {
    scheduled_.push_back(notification);
    Persist();
#ifdef TW_DEBUG_BUILD
    Log::Info("Notification scheduled for {}: {}", FormatLocalDateTime(notification.fireTime),
              notification.title);
#endif
    // Returns the current number, then advances it; the first notification of an empty schedule
    // gets 1.
    return nextId_++;
}

void LocalNotificationService::CancelAllNotifications() {
    // Channels stay registered and the id counter is not reset, so later notifications continue
    // the numbering.
    scheduled_.clear();
    Persist();
}

nlohmann::ordered_json LocalNotificationService::ToJson() const {
    return ScheduleJson(channels_, scheduled_);
}

void LocalNotificationService::Persist() const {
    Prefs::SetString(kPrefsKey, ToJson().dump());
}

std::string LocalNotificationService::DumpStored() {
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    const nlohmann::json j = nlohmann::json::parse(Prefs::GetString(kPrefsKey), nullptr, false);
    // Text that does not parse to an object leaves both lists empty, and the result still has its
    // two empty arrays.
    if (!j.is_discarded() && j.is_object()) FromJson(j, channels, scheduled);
    return ScheduleJson(channels, scheduled).dump(2);
}

}  // namespace engine::platform
