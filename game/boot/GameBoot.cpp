/*
 * Ties the game to an engine instance: RegisterGame installs the services, hooks and the two
 * scenes, and StartGame then loads the first scene by its registered name, so it has to come
 * second. Links between subsystems that react to each other's events are gathered in one engine
 * service. The same template registration also serves CheckShippedAssets, which runs the asset
 * checks without loading a scene and returns one readable line per distinct problem.
 */
#include "game/shop/ShopBonusSeams.h"
#include "game/workshop/stations/ToyAccesoirer/ToyAccesoirer.h"
#include "game/boot/GameBoot.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DataDir.h"
#include "engine/services/PlatformServices.h"
#include "game/bonus/BonusFeatures.h"
#include "game/boot/EntryPointScene.h"
#include "game/boot/GameStarter.h"
#include "game/boot/MainScene.h"
#include "game/framework/MaterialBlockLookup.h"
#include "game/framework/UpdateSystem.h"
#include "game/services/Analytics.h"
#include "game/services/AppsflyerCustomEvents.h"
#include "game/services/FirebaseManager.h"
#include "game/services/NotificationsSheduler.h"
#include "game/framework/SoundAssets.h"
#include "game/services/ServicesAssets.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopAssets.h"
#include "game/framework/AssetChecks.h"
#include "game/shop/ShopLevels.h"
#include "game/state/ContentAnalytics.h"
#include "game/state/ContentTemplates.h"
#include "game/state/FlowAssets.h"
#include "game/state/GameManager.h"
#include "game/state/PaidItem.h"
#include "game/services/RewardedVideoZones.h"
#include "game/state/LevelTemplates.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StateAssets.h"
#include "game/ui/UIController.h"
#include "game/ui/UiAssets.h"
#include "game/workshop/WorkshopAssets.h"
#include "game/workshop/ToyTemplates.h"
#include "game/workshop/WorkshopLevels.h"
#ifdef TW_DEBUG_BUILD
#include "game/cheats/CheatsManager.h"
#endif

namespace tw {

namespace {
// Real templates first; the level templates fill only level names nobody registered.
void RegisterTemplates() {
    // Both RegisterGame and RegisterAssetChecks come through here, so every step must bear being
    // repeated when one process does both.
    WorkshopLevels::RegisterTemplates();
    ShopLevels::RegisterTemplates();
    // Set before ContentTemplates::Register, so the hook is already in place for whatever is built
    // there.
    ContentTemplates::AddLockTrigger = &RewardedVideoZone::AddToContentLock;
    ContentTemplates::Register();
    RegisterLevelTemplates();
    ToyTemplates::Register();
}
// What the subsystems hear of each other, wired once per engine; the subscriptions end
// with it, so a second game in the same process (a test) wires its own.
struct BootWiring : engine::EngineService {
    explicit BootWiring(engine::Engine&) {
        subscriptions.Add(PlayerStorage::OnAnalyticsLevelUpdated.Subscribe(&AppsflyerCustomEvents::UpdateLevel));
        subscriptions.Add(GameManager::OnLevelCompleted.Subscribe(&ShopController::LevelCompleted));
        subscriptions.Add(ContentAnalytics::OnCustomEvent.Subscribe([](const std::string& event,
                                                                       const std::string& contentName) {
            // Only the exact name "paid_content_picked" is matched; any other event name is sent
            // as rv_content_picked. A third kind of event needs its own case here.
            const AnalyticsEvent id =
                event == "paid_content_picked" ? AnalyticsEvent::paid_content_picked : AnalyticsEvent::rv_content_picked;
            Analytics::SendEvent(id, {{"content_name", contentName}});
        }));
        // The review switch: first the customer orders, then the first-start wheel.
        subscriptions.Add(FirebaseManager::OnReviewPhaseApplied.Subscribe(&ShopAssets::ApplyReviewPhase));
        // The flag is inverted: when isReviewPhase is true, CanShowFirstWheel becomes false and
        // GameStarter::ChooseWheel goes on to its next check.
        subscriptions.Add(FirebaseManager::OnReviewPhaseApplied.Subscribe(
            [](bool isReviewPhase) { GameStarter::CanShowFirstWheel = !isReviewPhase; }));
    }
    engine::SubscriptionBag subscriptions;
};
}  // namespace

// Returns null when the service does not exist, so callers must test the result, as GameStarter
// does. The pointer leads into the service and is good only as long as the service lives.
const BootOptions* BootSettings::Of(engine::Engine& engine) {
    const BootSettings* s = engine.FindService<BootSettings>();
    return s ? &s->options : nullptr;
}

void RegisterAssetChecks(engine::Engine&) {
    // The checks look level templates up by name, so the templates must be registered before any
    // check runs.
    RegisterTemplates();
    SoundAssets::RegisterChecks();
    StateAssets::RegisterChecks();
    FlowAssets::RegisterChecks();
    ServicesAssets::RegisterChecks();
    UiAssets::RegisterChecks();
    WorkshopAssets::RegisterChecks();
    ShopAssets::RegisterChecks();
    BonusFeatures::RegisterChecks();
}

std::vector<std::string> CheckShippedAssets(engine::Engine& engine) {
    RegisterAssetChecks(engine);
    std::vector<std::string> paths = AssetChecks::RegisteredPaths();
    // Longer paths are tried first, so if one path with its separator happens to begin another,
    // the more specific one wins.
    std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<std::string> problems = AssetChecks::RunAll();
    // A check's own findings start with its resource path; name the file instead.
    for (std::string& problem : problems) {
        for (const std::string& path : paths) {
            // The 2 counts the ": " separator. For a path "Shop/Prices" the first 13 characters
            // must read "Shop/Prices: "; the separator keeps "Shop/Price" from matching the same
            // line.
            if (problem.compare(0, path.size() + 2, path + ": ") != 0) continue;
            // A registered path may carry further words after a space; only the part before it
            // names the resource. Without a space, find gives npos and substr keeps the whole
            // path.
            const std::string resource = path.substr(0, path.find(' '));
            try {
                // Cutting path.size() characters leaves the ": " and the message. If the display
                // path cannot be found and the call throws, the assignment never happens and the
                // line keeps its resource path.
                problem = engine::Assets::ResourceDisplayPath(resource) + problem.substr(path.size());
            } catch (const std::exception&) {
            }
            break;
        }
    }
    // Two checks of one file may find the same problem: say it once.
    std::vector<std::string> unique;
    // Done after the renaming, since two registered paths can turn into the same file name and so
    // the same line. The first occurrence keeps its place, and a string is moved only once the
    // search has found no equal.
    for (std::string& problem : problems)
        if (std::find(unique.begin(), unique.end(), problem) == unique.end()) unique.push_back(std::move(problem));
    return unique;
}

void RegisterGame(engine::Engine& engine, const BootOptions& options) {
    // Has to precede the creation of the platform services on the next line, so that they start
    // with this folder. An empty dataDir leaves their own choice in force.
    if (!options.dataDir.empty()) engine::platform::SetServicesDataDir(options.dataDir);
    engine.Service<engine::platform::PlatformServices>();
    ShopAssets::RegisterPaths();  // the shop's hooks into the hub and the review switch
    ToyAccesoirer::requestBubbleGroupSpawn = &BubbleBonusRequests::RequestBubbleGroupSpawn;
    BonusFeatures::Register(engine);
    RegisterTemplates();
    UpdateSys::UpdateSystem::Init(engine);
    Utility::RenderUtils::MaterialBlockLookup::Init(engine);

    PaidItem::SetMoneyTextSource(&UIController::GetProceededMoneyString);
    // Called for its effect: creating the service runs the constructor that makes the
    // subscriptions. It must happen before StartGame, or early events would find no listener.
    engine.Service<BootWiring>();
    // The options are copied, so the caller's object need not outlive this call; GameStarter reads
    // them later through BootSettings::Of.
    engine.Service<BootSettings>().options = options;

#ifdef TW_DEBUG_BUILD
    cheats::CheatMenuCanvas::RegisterTemplate();
    cheats::CheatsManager::InstallInGame();
#endif
    // These names are repeated as strings in StartGame and in GameStarter, which loads "Main" and
    // unloads "EntryPoint"; rename them together.
    engine.scenes().Register("EntryPoint", 0, BuildEntryPointScene);
    engine.scenes().Register("Main", 1, BuildMainScene);
}

void StartGame(engine::Engine& engine) {
    // Before the first scene: focus changes reach the notification manager.
    NotificationsSheduler::Initialize();
    engine.scenes().LoadSceneImmediate("EntryPoint");
}

}  // namespace tw
