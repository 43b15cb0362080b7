#include "game/boot/GameBoot.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/DataDir.h"
#include "engine/services/PlatformServices.h"
#include "game/boot/EntryPointScene.h"
#include "game/boot/GameStarter.h"
#include "game/boot/MainScene.h"
#include "game/framework/MaterialBlockLookup.h"
#include "game/services/AppsflyerCustomEvents.h"
#include "game/services/FirebaseManager.h"
#include "game/services/NotificationsSheduler.h"
#include "game/services/ServicesAssets.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopAssets.h"
#include "game/framework/AssetChecks.h"
#include "game/shop/ShopLevels.h"
#include "game/ui/UIController.h"
#include "game/services/Analytics.h"
#include "game/state/ContentAnalytics.h"
#include "game/state/ContentTemplates.h"
#include "game/state/FlowAssets.h"
#include "game/state/PaidItem.h"
#include "game/state/GameManager.h"
#include "game/state/PlaceholderLevels.h"
#include "game/state/PlayerStorage.h"
#include "game/state/StateAssets.h"
#include "game/ui/UiAssets.h"
#include "game/workshop/WorkshopAssets.h"
#include "game/workshop/WorkshopLevels.h"

namespace tw {

namespace {
// Real templates first; the placeholders fill only names nobody registered.
void RegisterTemplates() {
    WorkshopLevels::RegisterTemplates();
    ShopLevels::RegisterTemplates();
    ContentTemplates::Register();
    RegisterLevelTemplates();
    ContentTemplates::RegisterPlaceholderToys();
}
}  // namespace

void RegisterAssetChecks(engine::Engine&) {
    RegisterTemplates();
    StateAssets::RegisterChecks();
    FlowAssets::RegisterChecks();
    ServicesAssets::RegisterChecks();
    UiAssets::RegisterChecks();
    WorkshopAssets::RegisterChecks();
    ShopAssets::RegisterChecks();
}

std::vector<std::string> CheckShippedAssets(engine::Engine& engine) {
    RegisterAssetChecks(engine);
    std::vector<std::string> paths = AssetChecks::RegisteredPaths();
    std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<std::string> problems = AssetChecks::RunAll();
    // A check's own findings start with its resource path; name the file instead.
    for (std::string& problem : problems) {
        for (const std::string& path : paths) {
            if (problem.compare(0, path.size() + 2, path + ": ") != 0) continue;
            const std::string resource = path.substr(0, path.find(' '));
            try {
                problem = engine::Assets::ResourceDisplayPath(resource) + problem.substr(path.size());
            } catch (const std::exception&) {
            }
            break;
        }
    }
    // Two checks of one file may find the same problem: say it once.
    std::vector<std::string> unique;
    for (std::string& problem : problems)
        if (std::find(unique.begin(), unique.end(), problem) == unique.end()) unique.push_back(std::move(problem));
    return unique;
}

void RegisterGame(engine::Engine& engine, const BootOptions& options) {
    if (!options.dataDir.empty()) engine::platform::SetServicesDataDir(options.dataDir);
    if (!options.probeUrl.empty()) GameStarter::ProbeUrl = options.probeUrl;
    engine.Service<engine::platform::PlatformServices>();
    StateAssets::RegisterPaths();
    FlowAssets::RegisterPaths();
    ServicesAssets::RegisterPaths();
    ShopAssets::RegisterPaths();
    RegisterTemplates();
    Utility::RenderUtils::MaterialBlockLookup::Init(engine);

    static bool wired = false;
    if (!wired) {
        wired = true;
        PlayerStorage::OnAnalyticsLevelUpdated.Add(&AppsflyerCustomEvents::UpdateLevel);
        GameManager::OnLevelCompleted.Add(&ShopController::LevelCompleted);
        PaidItem::SetMoneyTextSource(&UIController::GetProceededMoneyString);
        ContentAnalytics::OnCustomEvent.Add([](const std::string& event, const std::string& contentName) {
            const AnalyticsEvent id =
                event == "paid_content_picked" ? AnalyticsEvent::paid_content_picked : AnalyticsEvent::rv_content_picked;
            Analytics::SendEvent(id, {{"content_name", contentName}});
        });
        FirebaseManager::OnReviewPhaseApplied.Add([](bool isReviewPhase) { GameStarter::CanShowFirstWheel = !isReviewPhase; });
    }

    engine.scenes().Register("EntryPoint", 0, BuildEntryPointScene);
    engine.scenes().Register("Main", 1, BuildMainScene);
}

void StartGame(engine::Engine& engine) {
    // Before the first scene: focus changes reach the notification manager.
    NotificationsSheduler::Initialize();
    engine.scenes().LoadSceneImmediate("EntryPoint");
}

}  // namespace tw
