#include "game/state/PlayerStorage.h"

#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/services/PlatformServices.h"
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
    unsigned long long nextInstagramCellNumber = 1;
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

float SaturatingSum(float a, double b) {
    return static_cast<float>(std::clamp(static_cast<double>(a) + b, double(-FLT_MAX), double(FLT_MAX)));
}

bool IsFiniteOrLogged(const char* setter, float value) {
    if (std::isfinite(value)) return true;
    engine::Log::Error("PlayerStorage: {} refused {}", setter, value);
    return false;
}

// A stored value for a log line: its JSON text, cut short when long.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kMax = 80;
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

// The game clock's local time as "20261226-194500", the form copies are named by.
std::string TimeStamp() {
    using namespace std::chrono;
    const auto now = engine::platform::PlatformServices::Clock().Now();
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(now - day)};
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buf;
}

// The number of a post key "instCellData_<n>", or 0 when the key has another form.
unsigned long long PostNumber(const std::string& key) {
    const std::string_view prefix = PlayerStorage::INSTAGRAM_CELL_KEY_PREFIX;
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return 0;
    unsigned long long n = 0;
    const char* first = key.data() + prefix.size();
    const char* last = key.data() + key.size();
    const auto [end, ec] = std::from_chars(first, last, n);
    return ec == std::errc() && end == last ? n : 0;
}

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};

// What the lenient read of a stored record could not take.
struct RecordReport {
    std::vector<std::string> badMembers;
    std::vector<std::string> unknownMembers;
};

// Reads one member of the stored record; a bad value keeps out's default and is logged.
// A list keeps its good elements.
template <class T>
void ReadMember(const nlohmann::json& record, const char* name, T& out, RecordReport& report) {
    const auto it = record.find(name);
    if (it == record.end()) return;
    auto bad = [&](const std::string& what, const nlohmann::json& value) {
        engine::Log::Error("PlayerStorage: {} (value {}); it starts from its default", what, Shown(value));
        report.badMembers.push_back(name);
    };
    engine::JsonReadContext ctx(PlayerStorage::PLAYER_DATA_KEY);
    T value = out;
    try {
        ctx.Read(record, name, value);
        out = std::move(value);
        return;
    } catch (const std::exception& e) {
        if constexpr (IsList<T>::value) {
            if (it->is_array()) {
                T kept;
                for (size_t i = 0; i < it->size(); ++i) {
                    typename T::value_type element{};
                    engine::JsonReadContext elementCtx(PlayerStorage::PLAYER_DATA_KEY);
                    elementCtx.PushMember(name);
                    try {
                        elementCtx.ReadElement((*it)[i], i, element);
                        kept.push_back(std::move(element));
                    } catch (const std::exception& elementError) {
                        bad(elementError.what(), (*it)[i]);
                    }
                }
                out = std::move(kept);
                return;
            }
        }
        bad(e.what(), *it);
    }
}

PlayerStorage::Data ReadRecord(const nlohmann::json& record, PlayerStorage::Data data, RecordReport& report) {
    const auto fields = TwJsonFields(static_cast<const PlayerStorage::Data*>(nullptr));
    std::apply([&](const auto&... f) { (ReadMember(record, f.name, data.*(f.member), report), ...); }, fields);
    for (const auto& [key, value] : record.items()) {
        bool known = false;
        std::apply([&](const auto&... f) { known = ((key == f.name) || ...); }, fields);
        if (!known) report.unknownMembers.push_back(key);
    }
    return data;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Keeps a stored text under its backup key (committed at once) and says so.
void KeepAside(const std::string& key, const std::string& backupKey, const std::string& text,
               const std::string& reason) {
    engine::Prefs::SetString(backupKey, text);
    engine::Prefs::Save();
    engine::Log::Error("PlayerStorage: \"{}\" cannot be read whole ({}); kept as \"{}\"", key, reason, backupKey);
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
    const std::optional<std::string> stored = engine::Prefs::Store().GetString(PLAYER_DATA_KEY);
    if (!stored && engine::Prefs::HasKey(PLAYER_DATA_KEY)) {
        // Another type under the record's key: keep its value before a save replaces it.
        const nlohmann::json value = engine::Prefs::Store().Dump()[PLAYER_DATA_KEY];
        KeepRecordCopy(value.dump(), "a number is stored, not a record text");
        engine::Log::Error("PlayerStorage: starting with a new record");
    } else if (stored && !stored->empty()) {
        const std::string& text = *stored;
        const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            KeepRecordCopy(text, record.is_discarded() ? "not JSON text" : "not a JSON object");
            engine::Log::Error("PlayerStorage: starting with a new record");
        } else {
            RecordReport report;
            s.loadedData = ReadRecord(record, Data{}, report);
            if (!report.unknownMembers.empty())
                engine::Log::Warning("PlayerStorage: \"player_data\" has members the game does not know: {}",
                                     Joined(report.unknownMembers));
            std::string lost;
            if (!report.badMembers.empty()) lost = "bad members: " + Joined(report.badMembers);
            if (!report.unknownMembers.empty())
                lost += (lost.empty() ? "" : "; ") + std::string("unknown members: ") + Joined(report.unknownMembers);
            if (!lost.empty()) KeepRecordCopy(text, lost);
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
    std::vector<std::string>& links = s.loadedData->instagramCellsDataLinks;
    std::vector<std::string> kept;
    kept.reserve(links.size());
    size_t missing = 0;
    std::string firstMissing;
    for (std::string& link : links) {
        const std::string text = engine::Prefs::GetString(link);
        if (text.empty()) {
            if (missing++ == 0) firstMissing = link;
            continue;
        }
        try {
            s.instagramCellsData.push_back(ParseObject<InstagramCellData>(text, link));
        } catch (const std::exception& e) {
            KeepAside(link, link + CORRUPT_SUFFIX, text, e.what());
        }
        kept.push_back(std::move(link));
    }
    links = std::move(kept);
    if (missing > 0)
        engine::Log::Error(
            "PlayerStorage: {} social-feed post(s) are missing (the first is \"{}\"); their links are dropped "
            "at the next save",
            missing, firstMissing);

    // New posts go past every number ever stored, linked or not.
    unsigned long long highest = 0;
    for (const std::string& key : engine::Prefs::Keys(INSTAGRAM_CELL_KEY_PREFIX))
        highest = std::max(highest, PostNumber(key));
    for (const std::string& link : links) highest = std::max(highest, PostNumber(link));
    s.nextInstagramCellNumber = highest + 1;
}

void PlayerStorage::KeepRecordCopy(const std::string& text, const std::string& reason) {
    std::vector<std::string> copies = engine::Prefs::Keys(PLAYER_DATA_CORRUPT_PREFIX);
    for (const std::string& key : copies) {
        if (engine::Prefs::GetString(key) == text) {
            engine::Log::Error("PlayerStorage: {}; the stored record was already kept as \"{}\"", reason, key);
            return;
        }
    }
    // Keys carry their time, so the sorted list starts with the oldest.
    while (copies.size() >= MAX_RECORD_COPIES) {
        engine::Log::Warning("PlayerStorage: dropped the oldest kept record \"{}\" ({} are kept at most)",
                             copies.front(), MAX_RECORD_COPIES);
        engine::Prefs::DeleteKey(copies.front());
        copies.erase(copies.begin());
    }
    const std::string base = PLAYER_DATA_CORRUPT_PREFIX + TimeStamp();
    std::string key = base;
    for (int n = 2; engine::Prefs::HasKey(key); ++n) key = base + "-" + std::to_string(n);
    KeepAside(PLAYER_DATA_KEY, key, text, reason);
}

void PlayerStorage::Initialize() {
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
    if (!IsFiniteOrLogged("SetMoney", value)) return;
    R().Money = value;
    OnMoneyAdded.Invoke();
}

void PlayerStorage::SetCurrentLikesMultiplier(float value) {
    if (IsFiniteOrLogged("SetCurrentLikesMultiplier", value)) R().CurrentLikesMultiplier = value;
}

void PlayerStorage::SetTimeLeft(float value) {
    if (IsFiniteOrLogged("SetTimeLeft", value)) R().TimeLeft = value;
}

int PlayerStorage::SaturatingAdd(int a, long long b) {
    long long sum = 0;
    if (__builtin_add_overflow(static_cast<long long>(a), b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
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
    SetMoney(SaturatingSum(Money(), value));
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
    SetMoney(SaturatingSum(Money(), -static_cast<double>(value)));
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
    const std::string key = INSTAGRAM_CELL_KEY_PREFIX + std::to_string(State().nextInstagramCellNumber++);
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
