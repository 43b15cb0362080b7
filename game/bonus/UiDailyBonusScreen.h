// The daily bonus calendar screen: a cell per day (claimed, today, to come), and Collect,
// which hands today's reward to the gift screen; once that has closed the day is marked and
// the shop starts again.
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/AnimatorView.h"

namespace tw {

class UiDailyBonusCell : public engine::Component {
public:
    struct UiDailyBonusCellData {
        engine::Ref<engine::GameObject> currentCellGameObject;
        engine::Ref<engine::GameObject> glowBackgroundRectTransform;
        engine::Ref<engine::ui::Image> mainBackgroundImage;
        engine::Ref<engine::ui::Text> dayText;
        engine::Ref<engine::GameObject> dayCheck;
        engine::Ref<engine::GameObject> hidedContent;
        engine::Ref<engine::GameObject> showedContent;
        engine::Ref<engine::ui::Text> showedMoneyCurrency;
        std::array<engine::Color, 3> mainBackgroundSprites{};  // future day, today, claimed day
    };
    UiDailyBonusCellData smallCell, bigCell;

    void Refresh(int dayIndex, bool isSmall);
};

class UiDailyBonusScreen : public Module::Ui::AnimatorScreen {
public:
    static constexpr int BigCellIndex = 7;

    engine::Ref<engine::GameObject> dailyBonusHeader;
    engine::Ref<engine::ui::Button> buttonCollect, buttonRewardedCollect, buttonNoThanks;
    engine::Ref<engine::ui::Text> todayReward;
    std::function<UiDailyBonusCell*(engine::Transform& root)> dayCellPrefab;
    engine::Ref<engine::GameObject> cellsRoot;
    std::vector<engine::Ref<UiDailyBonusCell>> dayCells;
    int dayIndex = 0;

    std::string GetScreenType() const override { return "DailyGift"; }
    void Show() override;
    void InitializeButtons() override;
    void DeinitializeButtons() override;
    void Collect();
    void RewardedCollect();
    void NoThanks();

private:
    void Closing();
    engine::SubscriptionBag buttons_;
};

}  // namespace tw
