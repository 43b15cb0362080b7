/*
 * Asks a web address whether it answers, keeping the status and dropping the body. Probe runs the
 * blocking Get on a job and posts the result to the main thread's queue. The job holds copies of
 * its settings, a shared cancel flag and only a weak link to the queue, so it does not keep the
 * queue alive while the request runs.
 */
#include "engine/platform/HttpProbe.h"

#include <curl/curl.h>

#include <mutex>

namespace engine::platform {

namespace {
// Curl's global setup must be done once before use, and Get may run on several threads.
std::once_flag g_curlInit;
// Curl aborts a transfer when fewer bytes are reported than were delivered, so the full count is
// returned.
size_t Discard(char*, size_t size, size_t n, void*) { return size * n; }
// How often a request under way looks at its cancel flag.
constexpr int kCancelPollMs = 20;
}  // namespace

HttpProbe::HttpProbe(std::string url, std::weak_ptr<MainThreadQueue> queue, long timeoutSeconds)
    : url_(std::move(url)), queue_(std::move(queue)), timeout_(timeoutSeconds) {}

HttpProbe::~HttpProbe() {
    // The flag is raised before the wait, so the destructor need not sit out the whole timeout.
    cancel_->store(true);
    jobs_.WaitAll();
}

ProbeResult HttpProbe::Get(const std::string& url, long timeoutSeconds, const std::atomic<bool>* cancel) {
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
    // Keeps curl from using signals for timeouts, which do not suit worker threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, err);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "ToyWorkshop");
    // The request runs in short polls so a cancel is seen at once.
    CURLM* multi = curl_multi_init();
    if (!multi) {
        curl_easy_cleanup(c);
        r.error = "could not start an HTTP request";
        return r;
    }
    curl_multi_add_handle(multi, c);
    CURLcode code = CURLE_OK;
    bool cancelled = false;
    for (int running = 1; running;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        // Tested before the cancel flag, so a transfer that has already finished keeps its result.
        if (!running) break;
        if (cancel && cancel->load()) {
            cancelled = true;
            break;
        }
        // Returns early when the connection has activity, so the interval only limits idle
        // waiting.
        curl_multi_poll(multi, nullptr, 0, kCancelPollMs, nullptr);
    }
    int left = 0;
    // The transfer's own outcome arrives as a message; curl_multi_perform can succeed although the
    // transfer failed.
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) code = msg->data.result;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.httpStatus);
    curl_multi_remove_handle(multi, c);
    curl_easy_cleanup(c);
    curl_multi_cleanup(multi);
    if (cancelled) {
        r.error = "request cancelled";
    } else if (code != CURLE_OK) {
        // The buffer holds the more detailed text, but curl may leave it empty.
        r.error = err[0] ? err : curl_easy_strerror(code);
    } else if (r.httpStatus >= 400 || r.httpStatus == 0) {
        r.error = "HTTP status " + std::to_string(r.httpStatus);
    } else {
        r.ok = true;
    }
    return r;
}

void HttpProbe::Probe(std::function<void(const ProbeResult&)> done) {
    // The job owns what it reads: it may outlive nothing of this object but the join.
    jobs_.Run([queue = queue_, url = url_, timeout = timeout_, cancel = cancel_, done = std::move(done)] {
        ProbeResult r = Get(url, timeout, cancel.get());
        if (cancel->load()) return;  // released: nobody waits for the answer
        // If the queue is already gone, the lock fails and the answer is dropped.
        if (auto q = queue.lock()) q->Post([done, r] { done(r); });
    });
}

}  // namespace engine::platform
