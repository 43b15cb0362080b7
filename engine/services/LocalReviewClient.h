// The store's in-app review client, as a local stand-in: it logs what a store would do and
// can be set to fail the information request or the launch, so the fallbacks can be played.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/JsonFields.h"

namespace engine::platform {

struct ReviewClientSettings {
    std::string storePagePrefix;  // the store page address before the application identifier
    bool openStorePage = false;   // the store page opens in the browser only when set
    bool failRequest = false;
    bool failLaunch = false;
};
TW_FIELDS(ReviewClientSettings, storePagePrefix, openStorePage, failRequest, failLaunch)

struct ReviewFlowInfo {
    int id = 0;
};

// One request to the store; the local client answers at once.
struct ReviewOperation {
    bool isDone = false;
    bool ok = false;
    std::optional<ReviewFlowInfo> info;
};

class LocalReviewClient {
public:
    explicit LocalReviewClient(const ReviewClientSettings& settings) : settings_(settings) {}

    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewFlowInfo& info);

    // The switches may change while the client lives (tests).
    ReviewClientSettings& settings() { return settings_; }
    int requests() const { return requests_; }
    int launches() const { return launches_; }

private:
    ReviewClientSettings settings_;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace engine::platform
