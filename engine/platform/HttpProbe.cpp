#include "engine/platform/HttpProbe.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace engine::platform {

namespace {
std::once_flag g_curlInit;
size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }
}  // namespace

struct HttpProbe::Worker {
    struct Job {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex;
    std::vector<Job> jobs;
    void JoinFinished() {  // caller holds the mutex
        for (auto it = jobs.begin(); it != jobs.end();) {
            if (it->finished->load()) {
                it->thread.join();
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    void JoinAll() {
        std::vector<Job> js;
        {
            std::lock_guard lock(mutex);
            js.swap(jobs);
        }
        for (auto& j : js)
            if (j.thread.joinable()) j.thread.join();
    }
};

HttpProbe::HttpProbe(std::string url, std::weak_ptr<MainThreadQueue> queue, long timeoutSeconds)
    : url_(std::move(url)), queue_(std::move(queue)), timeout_(timeoutSeconds), worker_(std::make_shared<Worker>()) {}

HttpProbe::~HttpProbe() { worker_->JoinAll(); }

ProbeResult HttpProbe::Get(const std::string& url, long timeoutSeconds) {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    ProbeResult r;
    CURL* c = curl_easy_init();
    if (!c) {
        r.error = "could not start an HTTP request";
        return r;
    }
    char err[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ToyWorkshop");
    const CURLcode code = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.httpStatus);
    curl_easy_cleanup(c);
    if (code != CURLE_OK) {
        r.error = err[0] ? err : curl_easy_strerror(code);
    } else if (r.httpStatus >= 400 || r.httpStatus == 0) {
        r.error = "HTTP status " + std::to_string(r.httpStatus);
    } else {
        r.ok = true;
    }
    return r;
}

void HttpProbe::Probe(std::function<void(const ProbeResult&)> done) {
    auto queue = queue_;
    const std::string url = url_;
    const long timeout = timeout_;
    std::lock_guard lock(worker_->mutex);
    // Finished threads are joined as new probes start, so they never pile up.
    worker_->JoinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread t([queue, url, timeout, finished, done = std::move(done)] {
        ProbeResult r = Get(url, timeout);
        if (auto q = queue.lock()) q->Post([done, r] { done(r); });
        finished->store(true);
    });
    worker_->jobs.push_back({std::move(t), finished});
}

}  // namespace engine::platform
