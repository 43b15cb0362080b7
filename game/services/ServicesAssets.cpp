/*
 * Registers two settings assets with AssetChecks under their resource paths: the remote config
 * defaults with a rule on their values, the review client settings by type alone.
 */
#include "game/services/ServicesAssets.h"

#include <string>
#include <vector>

#include "game/framework/AssetChecks.h"
#include "game/framework/ResourceAsset.h"
#include "engine/services/LocalReviewClient.h"
#include "game/services/AppRating.h"
#include "game/services/DefaultRemoteConfig.h"

namespace tw {

void ServicesAssets::RegisterChecks() {
    // The function returns one text per problem, and an empty list when it finds none. A bid range
    // of 0 is reported here even though AuctionParticipantBidSpreadRange would raise it to 1 at
    // run time.
    AssetChecks::RegisterType<DefaultRemoteConfig>(
        DefaultRemoteConfig::ResourcePath, [](const DefaultRemoteConfig& c) {
            std::vector<std::string> problems;
            if (c.auctionParticipantBidSpreadRange < 1)
                problems.push_back("auctionParticipantBidSpreadRange: " +
                                   std::to_string(c.auctionParticipantBidSpreadRange) +
                                   " is no bid range (at least 1)");
            return problems;
        });
    AssetChecks::RegisterType<engine::platform::ReviewClientSettings>(AppRating::SettingsPath);
}

}  // namespace tw
