/*
 * Turns attribution events and ad-revenue reports into JSON objects and appends them to the event
 * log, under the kinds "attribution" and "ad_revenue".
 */
#include "engine/services/LocalAttributionService.h"

namespace engine::platform {

void LocalAttributionService::SendEvent(const std::string& eventName,
                                        const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [k, v] : values) params[k] = v;
    log_->Append("attribution", eventName, std::move(params));
}

void LocalAttributionService::LogAdRevenue(const AdRevenueReport& report) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params["mediation_network"] = report.mediationNetwork;
    params["revenue"] = report.revenue;
    params["currency"] = report.currency;
    // Copied last, so an additional parameter named "currency" replaces the value set above while
    // keeping its place in the order.
    for (const auto& [k, v] : report.additionalParameters) params[k] = v;
    log_->Append("ad_revenue", report.networkName, std::move(params));
}

}  // namespace engine::platform
