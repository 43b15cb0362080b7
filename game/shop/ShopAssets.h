// The shop's settings assets and their checks: the customers and orders, the day bar's
// pictures, and a walk of the day plan over the unlock rules proving that every order asks
// only for content the player owns when the order comes (a lent video toy counts).
#pragma once

#include <string>
#include <vector>

namespace tw {

struct CustomersSettings;
struct DaysSettings;
struct StorageSettings;
struct UnlockContentSettings;

class ShopAssets {
public:
    static constexpr const char* OrderContentCheck = "Ingame/CustomersSettings (orders over the day plan)";
    static constexpr int CheckedLevels = 60;

    static void RegisterPaths();
    // The review switch, once fetched, picks the order lists for the rest of the run
    // (FirebaseManager::OnReviewPhaseApplied).
    static void ApplyReviewPhase(bool isReviewPhase);
    static void RegisterChecks();

    static std::vector<std::string> CheckDaysSettings(const DaysSettings& days);
    // Plays levels 0..CheckedLevels-1 of the day plan, owning what the unlock rules give at
    // each, and names every order piece not owned when its order comes.
    static std::vector<std::string> CheckOrdersOverDayPlan(const CustomersSettings& customers,
                                                           const StorageSettings& storage,
                                                           const UnlockContentSettings& unlock,
                                                           bool reviewPhase);
};

}  // namespace tw
