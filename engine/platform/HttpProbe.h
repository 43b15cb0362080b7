// The connectivity probe: one HTTPS GET on a background thread (certificate checks on,
// nothing sent), its answer handed to the main thread. Never blocks the caller.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/MainThreadQueue.h"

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

    // A synchronous GET, for the worker thread and tests: a 2xx/3xx answer is ok.
    static ProbeResult Get(const std::string& url, long timeoutSeconds);

private:
    std::string url_;
    std::weak_ptr<MainThreadQueue> queue_;
    long timeout_;
    struct Worker;
    std::shared_ptr<Worker> worker_;
};

}  // namespace engine::platform
