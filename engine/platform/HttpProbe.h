// The connectivity probe: one HTTPS GET on a background job (certificate checks on,
// nothing sent), its answer handed to the main thread. Never blocks the caller: releasing
// the probe abandons a request still under way (no answer is delivered), so a quit or a
// reload does not wait for an address that never answers.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/services/BackgroundJobs.h"

namespace engine::platform {

struct ProbeResult {
    bool ok = false;
    long httpStatus = 0;
    std::string error;  // empty when ok
};

class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;
    // Starts one probe; `done` runs on the main thread (through the engine's queue).
    virtual void Probe(std::function<void(const ProbeResult&)> done) = 0;
};

class HttpProbe : public ConnectivityProbe {
public:
    // url: http:// or https:// address; timeoutSeconds for the whole request.
    HttpProbe(std::string url, std::weak_ptr<MainThreadQueue> queue, long timeoutSeconds = 10);
    ~HttpProbe() override;
    void Probe(std::function<void(const ProbeResult&)> done) override;
    const std::string& url() const { return url_; }

    // A synchronous GET, for the background job and tests: a 2xx/3xx answer is ok. When
    // `cancel` becomes true the request is dropped within a few hundredths of a second.
    static ProbeResult Get(const std::string& url, long timeoutSeconds, const std::atomic<bool>* cancel = nullptr);

private:
    std::string url_;
    std::weak_ptr<MainThreadQueue> queue_;
    long timeout_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    BackgroundJobs jobs_;  // last: its jobs are joined (after the cancel) before the rest goes
};

}  // namespace engine::platform
