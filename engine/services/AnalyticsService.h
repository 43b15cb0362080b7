// The analytics service: progression events (a status and up to three name parts),
// design events (one colon-separated id) and the service's remote values, which become
// ready some time after Initialize.
#pragma once

#include <string>

namespace engine::platform {

enum class ProgressionStatus { Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Starts the service and the fetch of its remote values; later calls do nothing.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& part1,
                                     const std::string& part2 = {}, const std::string& part3 = {}) = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;

    virtual bool IsRemoteConfigsReady() const = 0;
    // The remote value of `key` as text, or `defaultValue` when the service has none.
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& defaultValue) const = 0;
};

}  // namespace engine::platform
