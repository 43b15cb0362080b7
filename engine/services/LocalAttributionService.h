// The attribution service on this device: events and ad-revenue reports go to the event log.
#pragma once

#include <memory>

#include "engine/services/AttributionService.h"
#include "engine/services/EventLog.h"

namespace engine::platform {

class LocalAttributionService : public AttributionService {
public:
    explicit LocalAttributionService(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;
    void LogAdRevenue(const AdRevenueReport& report) override;

private:
    std::shared_ptr<EventLog> log_;
};

}  // namespace engine::platform
