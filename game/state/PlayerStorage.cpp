#include "game/state/PlayerStorage.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/ResourceAsset.h"
#include "game/state/StateAssets.h"
#include "game/state/UnlockContentManager.h"
#include "game/state/UnlockContentSettings.h"
#include "game/state/VipContentSettings.h"

namespace tw {

namespace {

struct StorageState {
    std::optional<PlayerStorage::Data> loadedData;
    std::vector<InstagramCellData> instagramCellsData;
    std::function<int()> systemMemory;
    std::function<bool(ContentKey)> clawMachineContains;
};

StorageState& State() {
    static StorageState state;
    return state;
}

bool Contains(const std::vector<ContentKey>& list, ContentKey key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

void AppendMissing(std::vector<ContentKey>& list, const std::vector<ContentKey>& keys) {
    for (ContentKey key : keys)
        if (!Contains(list, key)) list.push_back(key);
}

void RemoveAll(std::vector<ContentKey>& list, const std::vector<ContentKey>& keys) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](ContentKey k) { return Contains(keys, k); }),
               list.end());
}

int SaturatingAdd(int a, long long b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// Keeps an unreadable stored text under its backup key (committed at once) and says so.
void KeepAside(const std::string& key, const std::string& backupKey, const std::string& text,
               const std::string& reason) {
    engine::Prefs::SetString(backupKey, text);
    engine::Prefs::Save();
    engine::Log::Error("PlayerStorage: \"{}\" cannot be read ({}); kept as \"{}\"", key, reason, backupKey);
}

template <class T>
T ParseObject(const std::string& text, const std::string& key) {
    const nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    T value{};
    engine::JsonRead(j, value, key);
    return value;
}

}  // namespace

PlayerStorage::Data& PlayerStorage::R() {
    StorageState& s = State();
    if (!s.loadedData) Load();
    return *s.loadedData;
}

void PlayerStorage::Load() {
    StorageState& s = State();
    const std::string text = engine::Prefs::GetString(PLAYER_DATA_KEY);
    if (!text.empty()) {
        try {
            s.loadedData = ParseObject<Data>(text, PLAYER_DATA_KEY);
        } catch (const std::exception& e) {
            KeepAside(PLAYER_DATA_KEY, PLAYER_DATA_CORRUPT_KEY, text, e.what());
            engine::Log::Error("PlayerStorage: starting with a new record");
        }
    }
    if (!s.loadedData) {
        Data fresh;
        fresh.Vibro = SystemMemorySize() > LOW_MEMORY_MB;
        s.loadedData = std::move(fresh);
    }
    Data& data = *s.loadedData;
    // Day and stage index the designers' day plans: a negative counter would read outside them.
    for (int* counter : {&data.CurrentLevelIndex, &data.HighScoreLevelIndex}) {
        if (*counter < 0) {
            engine::Log::Warning("PlayerStorage: negative level counter {} in the save, reset to 0",
                                 *counter);
            *counter = 0;
        }
    }
    LoadInstagramCells();
}

void PlayerStorage::LoadInstagramCells() {
    StorageState& s = State();
    s.instagramCellsData.clear();
    for (const std::string& link : s.loadedData->instagramCellsDataLinks) {
        const std::string text = engine::Prefs::GetString(link);
        if (text.empty()) {
            engine::Log::Error("PlayerStorage: social-feed post \"{}\" is missing; skipped", link);
            continue;
        }
        try {
            s.instagramCellsData.push_back(ParseObject<InstagramCellData>(text, link));
        } catch (const std::exception& e) {
            KeepAside(link, link + CORRUPT_SUFFIX, text, e.what());
        }
    }
}

void PlayerStorage::Initialize() {
    StateAssets::RegisterPaths();
    std::vector<ContentKey> keys;
    if (const UnlockContentSettings* settings = UnlockContentSettings::asset.Value()) {
        keys = settings->InitialUnlockedContentKeys();
        for (const UnlockContentSettings::Data& entry : settings->AllData())
            if (entry.unlockDayIndex == 0 && entry.unlockLevelIndex == 0) keys.push_back(entry.key);
    }
    UnlockContentManager::UnlockContent(keys);
    if (const VipContentSettings* vip = SingletonScriptableObject<VipContentSettings>::Instance()) {
        UnlockContent(vip->contentKeys);
        ObtainContent(vip->contentKeys);
    }
}

void PlayerStorage::SaveDataOnPoints() {
    engine::Prefs::SetString(PLAYER_DATA_KEY, engine::JsonWrite(R()).dump());
    engine::Prefs::Save();
}

void PlayerStorage::SetCurrentLevelIndex(int value) {
    Data& data = R();
    data.CurrentLevelIndex = value;
    if (value > data.HighScoreLevelIndex) data.HighScoreLevelIndex = value;
}

void PlayerStorage::SetMoney(float value) {
    R().Money = value;
    OnMoneyAdded.Invoke();
}

void PlayerStorage::SetTickets(int value) {
    R().Tickets = value;
    OnTicketsAdded.Invoke();
}

void PlayerStorage::AddMoney(float value) {
    if (!std::isfinite(value)) {
        engine::Log::Error("PlayerStorage: AddMoney refused {}", value);
        return;
    }
    SetMoney(Money() + value);
    const double truncated =
        std::clamp(std::trunc(static_cast<double>(value)), double(INT_MIN), double(INT_MAX));
    R().ProgressMissionEarnMoney =
        SaturatingAdd(R().ProgressMissionEarnMoney, static_cast<long long>(truncated));
    OnMoneyDisplayRefresh.Invoke();
}

void PlayerStorage::RemoveMoney(float value) {
    if (!std::isfinite(value)) {
        engine::Log::Error("PlayerStorage: RemoveMoney refused {}", value);
        return;
    }
    SetMoney(Money() - value);
    OnMoneyDisplayRefresh.Invoke();
}

void PlayerStorage::AddTickets(int value) {
    SetTickets(SaturatingAdd(Tickets(), value));
    OnTicketsDisplayRefresh.Invoke();
}

void PlayerStorage::SetCurrentAnalyticsLevel(int value) {
    R().CurrentAnalyticsLevel = value;
    OnAnalyticsLevelUpdated.Invoke(SaturatingAdd(value, 1));
}

void PlayerStorage::SetAnnouncerContentKeys(std::vector<ContentKey> keys) {
    R().announcerContentKeys = std::move(keys);
    SaveDataOnPoints();
}

void PlayerStorage::SetMarkedContentKeys(std::vector<ContentKey> keys) {
    R().markedContentKeys = std::move(keys);
    SaveDataOnPoints();
}

bool PlayerStorage::IsContentUnlocked(ContentKey key) {
    return Contains(R().unlockedContentKeys, key);
}

bool PlayerStorage::IsContentObtained(ContentKey key) {
    return Contains(R().obtainedContentKeys, key);
}

void PlayerStorage::UnlockContent(const std::vector<ContentKey>& keys) {
    AppendMissing(R().unlockedContentKeys, keys);
}

void PlayerStorage::BufferContent(const std::vector<ContentKey>& keys) {
    AppendMissing(R().bufferContentKeys, keys);
}

void PlayerStorage::UnbufferContent(const std::vector<ContentKey>& keys) {
    RemoveAll(R().bufferContentKeys, keys);
}

void PlayerStorage::ObtainContent(const std::vector<ContentKey>& keys) {
    AppendMissing(R().obtainedContentKeys, keys);
    OnContentObtained.Invoke(keys);
}

void PlayerStorage::RemoveObtaintContent(const std::vector<ContentKey>& keys) {
    RemoveAll(R().obtainedContentKeys, keys);
}

void PlayerStorage::RemoveUnlockContent(const std::vector<ContentKey>& keys) {
    RemoveAll(R().unlockedContentKeys, keys);
}

bool PlayerStorage::IsClawMachineContainsContent(ContentKey key) {
    const auto& test = State().clawMachineContains;
    return test && test(key);
}

void PlayerStorage::SetClawMachineContentTest(std::function<bool(ContentKey)> test) {
    State().clawMachineContains = std::move(test);
}

bool PlayerStorage::IsNeededLuckyWheelForInstagram() {
    return engine::Prefs::GetInt(IS_NEEDED_REWARDED_WHEEL_FOR_INSTAGRAM_KEY) == 1;
}

void PlayerStorage::SetIsNeededLuckyWheelForInstagram(bool value) {
    engine::Prefs::SetInt(IS_NEEDED_REWARDED_WHEEL_FOR_INSTAGRAM_KEY, value ? 1 : 0);
}

engine::platform::UtcInstant PlayerStorage::LastEnterTime() {
    const engine::platform::WallClock& clock = engine::platform::PlatformServices::Clock();
    const std::string text = engine::Prefs::GetString(LAST_ENTER_TIME_KEY);
    if (const auto stored = clock.ParseLocalText(text)) return *stored;
    if (!text.empty()) engine::Log::Warning("Unreadable {} '{}' reads as now", LAST_ENTER_TIME_KEY, text);
    return clock.NowUtc();
}

void PlayerStorage::SetLastEnterTime(engine::platform::UtcInstant value) {
    engine::Prefs::SetString(LAST_ENTER_TIME_KEY, engine::platform::PlatformServices::Clock().ToLocalText(value));
}

bool PlayerStorage::IsNotificationWheelReady() {
    const std::chrono::duration<double, std::ratio<3600>> hours =
        engine::platform::PlatformServices::Clock().NowUtc() - LastEnterTime();
    return hours.count() >= NOTIFICATION_WHEEL_HOURS;
}

const std::vector<InstagramCellData>& PlayerStorage::InstagramCellsData() {
    R();
    return State().instagramCellsData;
}

void PlayerStorage::AddInstagramCellData(const InstagramCellData& cell) {
    Data& data = R();
    const std::string key =
        INSTAGRAM_CELL_KEY_PREFIX + std::to_string(data.instagramCellsDataLinks.size() + 1);
    engine::Prefs::SetString(key, ToJson(cell).dump());
    data.instagramCellsDataLinks.push_back(key);
    State().instagramCellsData.push_back(cell);
}

void PlayerStorage::SetSystemMemoryProvider(std::function<int()> provider) {
    State().systemMemory = std::move(provider);
}

int PlayerStorage::SystemMemorySize() {
    if (const auto& provider = State().systemMemory) return provider();
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(
        std::min<long long>(static_cast<long long>(pages) * pageSize / (1024 * 1024), INT_MAX));
}

void PlayerStorage::ResetForTests() {
    StorageState& s = State();
    s.loadedData.reset();
    s.instagramCellsData.clear();
}

}  // namespace tw
