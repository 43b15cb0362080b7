/*
 * Answers review requests and launches at once with operations that are already done, logging each
 * outcome. Settings can make either step fail, in which case the operation is done but ok is not
 * set.
 */
#include "engine/services/LocalReviewClient.h"

#include "engine/core/Log.h"

namespace engine::platform {

std::shared_ptr<ReviewOperation> LocalReviewClient::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    op->isDone = true;
    ++requests_;
    if (settings_.failRequest) {
        Log::Warning("Review client: review information request failed");
        return op;
    }
    op->ok = true;
    // Carries the running request count, which includes failed requests: after one failure, the
    // next success holds 2.
    op->info = ReviewFlowInfo{requests_};
    Log::Info("Review client: review information received");
    return op;
}

std::shared_ptr<ReviewOperation> LocalReviewClient::LaunchReviewFlow(const ReviewFlowInfo&) {
    auto op = std::make_shared<ReviewOperation>();
    op->isDone = true;
    ++launches_;
    if (settings_.failLaunch) {
        Log::Warning("Review client: review flow failed to launch");
        return op;
    }
    op->ok = true;
    Log::Info("Review client: in-app review shown (local stand-in)");
    return op;
}

}  // namespace engine::platform
