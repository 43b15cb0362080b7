/*
 * Checks that scheduled notifications and channels live in the preference store and not just in
 * the service object. The fixture installs an in-memory store, so a second service built within a
 * test can pick up what the first one left, as a later process would. DumpStored is static and
 * gives the stored state as JSON, which lets the tests look at it apart from a service's own
 * lists. The last test covers the date text used for fire times.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/LocalNotificationService.h"

using namespace engine::platform;

namespace {

class NotificationServicesTest : public ::testing::Test {
protected:
    // Each test gets a new store, so no schedule carries over; it must be in place before a
    // service is built.
    void SetUp() override { engine::Prefs::Use(store); }
    void TearDown() override { engine::Prefs::Use(nullptr); }
    std::shared_ptr<engine::MemoryPrefsStore> store = std::make_shared<engine::MemoryPrefsStore>();
};

// Fixes all fields but the two the tests tell reminders apart by.
ScheduledNotification Reminder(const std::string& title, LocalDateTime at) {
    return {"app_notifications_channel_id", title, "Come back!", "icon_0", "icon_1", at};
}

TEST_F(NotificationServicesTest, ALaterProcessListsTheScheduleLeftInThePreferenceStore) {
    {
        // The inner block destroys this service before the next is built, so the store is the one
        // link between them.
        LocalNotificationService first;
        first.RegisterNotificationChannel(
            {"app_notifications_channel_id", "Channel", "Gameplay notifications", 3});
        first.SendNotification(Reminder("One", MakeLocalDateTime(2024, 5, 1, 18)));
        first.SendNotification(Reminder("Two", MakeLocalDateTime(2024, 5, 2, 9, 30)));
    }
    LocalNotificationService later;
    ASSERT_EQ(later.Scheduled().size(), 2u);
    EXPECT_EQ(later.Scheduled()[1].title, "Two");
    EXPECT_EQ(later.Scheduled()[1].fireTime, MakeLocalDateTime(2024, 5, 2, 9, 30));
    EXPECT_EQ(later.Scheduled()[1].largeIcon, "icon_1");
    ASSERT_EQ(later.Channels().size(), 1u);
    EXPECT_EQ(later.Channels()[0].description, "Gameplay notifications");

    const auto dump = nlohmann::json::parse(LocalNotificationService::DumpStored());
    ASSERT_EQ(dump["scheduled"].size(), 2u);
    // The hour alone was given for this reminder; minutes and seconds are written as zeros.
    EXPECT_EQ(dump["scheduled"][0]["fireTime"], "2024-05-01 18:00:00");
    EXPECT_EQ(dump["scheduled"][0]["title"], "One");
    EXPECT_EQ(dump["channels"][0]["importance"], 3);

    // Cancelling empties the stored schedule but keeps the channel, so it needn't be registered
    // again.
    later.CancelAllNotifications();
    const auto afterCancel = nlohmann::json::parse(LocalNotificationService::DumpStored());
    EXPECT_TRUE(afterCancel["scheduled"].empty());
    EXPECT_EQ(afterCancel["channels"].size(), 1u);
}

TEST_F(NotificationServicesTest, ReRegisteringAChannelReplacesIt) {
    LocalNotificationService s;
    s.RegisterNotificationChannel({"id", "Old", "", 3});
    // The id is the key: the same id with another name overwrites the entry instead of adding a
    // second.
    s.RegisterNotificationChannel({"id", "New", "", 3});
    ASSERT_EQ(s.Channels().size(), 1u);
    EXPECT_EQ(s.Channels()[0].name, "New");
}

TEST_F(NotificationServicesTest, AnUnreadableStoredScheduleStartsEmpty) {
    // The broken text and the log capture both come before the service, so the warning is caught
    // whenever the service first reads the store.
    engine::Prefs::SetString(LocalNotificationService::kPrefsKey, "{not json");
    engine::LogCapture logs;
    LocalNotificationService s;
    EXPECT_TRUE(s.Scheduled().empty());
    EXPECT_EQ(logs.Count("stored notification schedule could not be read"), 1);
    // The dump stays valid JSON with both lists present, even after the stored text could not be
    // parsed.
    EXPECT_EQ(nlohmann::json::parse(LocalNotificationService::DumpStored()),
              nlohmann::json::parse(R"({"channels":[],"scheduled":[]})"));
}

TEST(LocalDateTimeServicesTest, FormatsAndParsesTheSameForm) {
    // A leap day, which the parser must accept, while the same day in 2023 is among the rejected
    // texts below.
    const LocalDateTime t = MakeLocalDateTime(2024, 2, 29, 8, 59, 7);
    EXPECT_EQ(FormatLocalDateTime(t), "2024-02-29 08:59:07");
    EXPECT_EQ(ParseLocalDateTime("2024-02-29 08:59:07"), t);
    EXPECT_EQ(HourOf(t), 8);
    EXPECT_EQ(HourOf(MakeLocalDateTime(2024, 1, 1, 23, 59, 59)), 23);
    EXPECT_EQ(FormatLocalDateTime(EarliestLocalDateTime()), "0001-01-01 00:00:00");
    // In turn: a day that doesn't exist, an hour past 23, trailing text, no date at all, and
    // nothing.
    for (const char* bad :
         {"2023-02-29 10:00:00", "2024-05-01 24:00:00", "2024-05-01 10:00:00x", "yesterday", ""})
        EXPECT_FALSE(ParseLocalDateTime(bad).has_value()) << bad;
}

}  // namespace
