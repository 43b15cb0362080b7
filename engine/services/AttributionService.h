// The attribution service: named events with text values, and ad-revenue reports.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine::platform {

struct AdRevenueReport {
    std::string networkName;       // the ad network that paid the impression
    std::string mediationNetwork;  // the ad SDK in use, by the attribution service's name for it
    double revenue = 0.0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> additionalParameters;  // in this order
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& values) = 0;
    virtual void LogAdRevenue(const AdRevenueReport& report) = 0;
};

}  // namespace engine::platform
