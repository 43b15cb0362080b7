/*
 * Runs the missions screen: its rows, the countdown of the mission period and the sticker reward's
 * overlay. Opening the screen subtracts the wall-clock time since the last close from the saved
 * time left, and starts a new period if nothing remains. Update counts down while it is open, and
 * closing stores the rest together with the current time. A new period clears the completion flags
 * and brings back folded rows whose goals have levels left. Levels and progress are read through
 * DailyMissionData from the save record whenever rows are refreshed.
 */
#include "game/bonus/DailyMissionManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/bonus/BonusClock.h"
#include "game/bonus/DailyMission.h"
#include "game/framework/Hub.h"
#include "game/state/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace tw {

// The wider search is used only when there is no hub or the hub has no screen. The result can be
// null, so callers must check it.
DailyMissionManager* DailyMissionManager::Instance() {
    UIController* ui = UIController::Instance();
    engine::GameObject* screen = ui ? ui->dailyMissionScreen.get() : nullptr;
    return screen ? screen->GetComponent<DailyMissionManager>() : engine::FindObjectOfType<DailyMissionManager>(true);
}

bool DailyMissionManager::IsDailyMissionComplete(DailyMissionData::Save type) {
    return engine::Prefs::GetInt(DailyMissionData::SaveName(type), 0) == 1;
}
void DailyMissionManager::SaveCompletedDailyMissionID(DailyMissionData::Save type) {
    engine::Prefs::SetInt(DailyMissionData::SaveName(type), 1);
}
void DailyMissionManager::ClearCompletedDailyMissionIDs() {
    // Relies on the enum running from 0 without gaps and ending with UpgradeInterior; a goal added
    // after it would keep its flag across periods.
    for (int i = 0; i <= static_cast<int>(DailyMissionData::Save::UpgradeInterior); ++i)
        engine::Prefs::SetInt(DailyMissionData::SaveName(static_cast<DailyMissionData::Save>(i)), 0);
}

// Fractions are cut off and hours don't wrap into days. 3725.5 gives 1 hour, 62.09 - 60 = 2 whole
// minutes and 5 seconds, shown as "01 : 02 : 05", while 90000 reads "25 : 00 : 00".
std::string DailyMissionManager::FormatTime(float seconds) {
    const double t = std::max(0.0, static_cast<double>(seconds));
    const long long h = static_cast<long long>(std::floor(t / 3600.0));
    const long long m = static_cast<long long>(std::floor(t / 60.0 - 60.0 * static_cast<double>(h)));
    const long long s = static_cast<long long>(std::floor(std::fmod(t, 60.0)));
    char text[64];
    std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld", h, m, s);
    return text;
}

void DailyMissionManager::Awake() {
    subscriptions_.Add(Hub::OpenDailyMisionScreen.Subscribe([this] { UpdateParameters(); }));
    if (engine::ui::Button* b = buttonGetReward.get()) getClick_ = b->onClick.Subscribe([this] { OnClickButtonGet(); });
}

// The callbacks capture this object, so both subscriptions must end with it.
void DailyMissionManager::OnDestroy() {
    subscriptions_.Clear();
    getClick_.Dispose();
}

void DailyMissionManager::Init() {
    initialized_ = true;
    BuildMissingRows();
    timerOn = true;
}

// Can be called repeatedly: a goal that already has a row gets that row back instead of a second
// one, and goals flagged complete are skipped.
void DailyMissionManager::BuildMissingRows() {
    engine::GameObject* grid = gridTransform.get();
    if (!grid || !dailyMission) return;
    for (const DailyMissionData& data : listDailyMissionDatas) {
        if (IsDailyMissionComplete(data.SaveId())) continue;
        // A row is matched by the address of its goal in listDailyMissionDatas, so that vector
        // must not be reallocated while rows exist.
        auto existing = std::find_if(listDailyMissions.begin(), listDailyMissions.end(), [&](const auto& row) {
            return row && row->CurrentDailyMissionData() == &data;
        });
        if (existing != listDailyMissions.end()) {
            // A row folded away by an earlier claim comes back with the goal's next level.
            DailyMission* row = existing->get();
            const int level = data.CurrentLevel();
            if (!row->gameObject().activeSelf() && level < static_cast<int>(data.ListMissionSettings().size())) {
                row->gameObject().SetActive(true);
                row->Init(data, level, data.Progress());
            }
            continue;
        }
        DailyMission* row = dailyMission(grid->transform());
        if (!row) continue;
        row->Init(data, data.CurrentLevel(), data.Progress());
        listDailyMissions.emplace_back(row);
    }
}

// The flags are cleared first because BuildMissingRows skips goals that are still flagged. The
// full time and the current instant are saved as a pair, since OnEnable works out the time left
// from both.
void DailyMissionManager::RestartPeriod() {
    ClearCompletedDailyMissionIDs();
    timeLeft = allTime;
    PlayerStorage::SetTimeLeft(allTime);
    BonusClock::Set(PrevDateTimeKey, BonusClock::NowUtc());
    PlayerStorage::SaveDataOnPoints();
    timerOn = true;
    // Goals claimed in the last period come back at once.
    BuildMissingRows();
}

void DailyMissionManager::OnEnable() {
    if (!initialized_) Init();
    // Elapsed wall-clock time between two UTC instants; a missing date runs the period out.
    const auto now = BonusClock::NowUtc();
    const auto prev = BonusClock::Get(PrevDateTimeKey, engine::platform::WallClock::Earliest());
    // A clock set back counts as no time passed instead of lengthening the period, and the cap
    // bounds the huge gap that results when the earliest date stands in for a missing one.
    const long long seconds = std::max<long long>(0, (now - prev).count());
    const float elapsed = static_cast<float>(std::min<long long>(seconds, INT_MAX));
    // With 3600 seconds saved, 600 away leave 3000, while 4000 away give -400 and a fresh period.
    // The overrun of 400 is not taken off the new period.
    const float t = PlayerStorage::TimeLeft() - elapsed;
    if (t <= 0.0f)
        RestartPeriod();
    else
        timeLeft = t;
    UpdateTimeText();
}

void DailyMissionManager::OnDisable() {
    if (timeLeft <= 0.0f) {
        // The period ran out while the screen was open: a new one starts in full.
        RestartPeriod();
        return;
    }
    PlayerStorage::SetTimeLeft(timeLeft);
    BonusClock::Set(PrevDateTimeKey, BonusClock::NowUtc());
    PlayerStorage::SaveDataOnPoints();
}

void DailyMissionManager::Update() {
    if (!timerOn) return;
    if (timeLeft > 0.0f) {
        timeLeft -= engine::Time::deltaTime();
        if (timeLeft <= 0.0f) {
            // Pinned to exactly 0 and stopped, so the text rests at "00 : 00 : 00" while the
            // screen stays open; OnDisable then sees the 0 and starts the next period.
            timeLeft = 0.0f;
            timerOn = false;
        }
        UpdateTimeText();
    }
}

void DailyMissionManager::UpdateTimeText() {
    if (engine::ui::Text* text = timerText.get()) text->SetText(FormatTime(timeLeft));
}

// Runs when the hub's open event fires. A goal whose level has passed the end of its ladder has
// nothing left to show, so its row is hidden.
void DailyMissionManager::UpdateParameters() {
    for (auto& ref : listDailyMissions) {
        DailyMission* row = ref.get();
        if (!row || !row->CurrentDailyMissionData()) continue;
        const DailyMissionData& data = *row->CurrentDailyMissionData();
        const int level = data.CurrentLevel();
        if (level >= 0 && level < static_cast<int>(data.ListMissionSettings().size()))
            row->Init(data, level, data.Progress());
        else
            row->gameObject().SetActive(false);
    }
}

bool DailyMissionManager::IsNeededMarker() const {
    for (const DailyMissionData& data : listDailyMissionDatas) {
        const int level = data.CurrentLevel();
        if (level < 0 || level >= static_cast<int>(data.ListMissionSettings().size())) continue;
        const int target = data.ListMissionSettings()[static_cast<size_t>(level)].necessaryValue;
        // The cast avoids integer division, which would give 0 for anything short of the target,
        // and the check on target avoids dividing by zero. A target of 5 needs all 5, since 4 / 5
        // is 0.8, while a target of 100 already counts at 99.
        if (target > 0 && static_cast<double>(data.Progress()) / target >= 0.99) return true;
    }
    return false;
}

bool DailyMissionManager::IsDailyMissionContent(ContentKey contentKey) const {
    return IsDailyMissionContent(listDailyMissionDatas, contentKey);
}

// Searches the whole ladder of each goal, whatever level the player has reached; the key on a
// money level is ignored.
bool DailyMissionManager::IsDailyMissionContent(const std::vector<DailyMissionData>& goals, ContentKey contentKey) {
    for (const DailyMissionData& data : goals)
        for (const auto& level : data.ListMissionSettings())
            if (level.rewardWariant == ParametersMissionLevel::RewardWariant::Sticker && level.contentKey == contentKey)
                return true;
    return false;
}

void DailyMissionManager::OnClickButtonGet() {
    // Hidden at once so that a second press can't collect the same reward. The row's GetReward and
    // the overlay's fade then run side by side.
    if (engine::ui::Button* b = buttonGetReward.get()) b->gameObject().SetActive(false);
    if (DailyMission* row = completedMission.get()) StartRoutine(row->GetReward());
    StartRoutine(BackAnimationOff());
}

engine::Routine DailyMissionManager::BackAnimationOn() {
    engine::ui::Image* overlay = imageFade.get();
    if (overlay) {
        overlay->gameObject().SetActive(true);
        overlay->raycastTarget = true;
    }
    // Ten steps with a 0.01 second wait after each. Only the alpha changes and the overlay keeps
    // its own colour: step 5 has k = 0.5, so with the default fade the alpha is 0.7 * 0.5 = 0.35.
    for (int i = 1; i <= 10; ++i) {
        const float k = i / 10.0f;
        if (overlay) overlay->SetColor(engine::Color(overlay->color().r, overlay->color().g, overlay->color().b, fade * k));
        for (auto* go : {textNewStiker.get(), particle.get()})
            if (go) go->transform().SetLocalScale(engine::vec3(k));
        co_await engine::Seconds(0.01f);
    }
}

engine::Routine DailyMissionManager::BackAnimationOff() {
    engine::ui::Image* overlay = imageFade.get();
    // Touches pass through from the start of the fade, but the object is switched off only after
    // the last step, when k has reached 0.
    if (overlay) overlay->raycastTarget = false;
    for (int i = 9; i >= 0; --i) {
        const float k = i / 10.0f;
        if (overlay) overlay->SetColor(engine::Color(overlay->color().r, overlay->color().g, overlay->color().b, fade * k));
        for (auto* go : {textNewStiker.get(), particle.get()})
            if (go) go->transform().SetLocalScale(engine::vec3(k));
        co_await engine::Seconds(0.01f);
    }
    if (overlay) overlay->gameObject().SetActive(false);
}

}  // namespace tw
