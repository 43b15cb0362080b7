// A day plan: the task of each of a day's three stages.
#pragma once

#include <vector>

#include "engine/assets/JsonFields.h"

namespace tw {

struct Day {
    enum class Task { ToyOrder = 0, AuctionInvite = 1, ToyRepair = 2 };
    static constexpr int StagesPerDay = 3;
    // Exactly three in designers' data (the asset check says so); a shorter list reads its
    // missing stages as ToyOrder, as a list resized to three would.
    std::vector<Task> dayTasks{Task::ToyOrder, Task::ToyOrder, Task::ToyOrder};
    Task TaskAt(int stage) const {
        return stage >= 0 && stage < static_cast<int>(dayTasks.size()) ? dayTasks[stage] : Task::ToyOrder;
    }

    // The task of the current level (day and stage of PlayerStorage.CurrentLevelIndex).
    static Task CurrentDayTask();
};

const char* TaskName(Day::Task task);

}  // namespace tw
