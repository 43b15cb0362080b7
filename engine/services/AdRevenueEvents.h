// Paid ad impressions as the ad SDK reports them, for the services that log ad revenue
// (attribution). The ad SDK stand-in raises OnAdRevenuePaid once per paid impression.
#pragma once

#include <string>

#include "engine/event/Event.h"

namespace engine::platform {

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "REWARDED", ...
    std::string networkName;  // the network that paid
    std::string placement;
    double revenue = 0.0;     // in US dollars
    std::string countryCode;  // from the ad SDK's configuration
};

class AdRevenueEvents {
public:
    // The ad SDK's name in the attribution service's list of mediation networks.
    static constexpr const char* kMediationNetwork = "local_ads";
    // (ad unit identifier, impression)
    static inline Event<const std::string&, const AdInfo&> OnAdRevenuePaid;
};

}  // namespace engine::platform
