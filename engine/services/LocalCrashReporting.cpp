#include "engine/services/LocalCrashReporting.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/DataDir.h"

namespace engine::platform {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

std::mutex g_installMutex;
std::atomic<bool> g_installed{false};
char g_path[4096] = {0};
struct sigaction g_previous[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
constexpr size_t kAltStackSize = 64 * 1024;
// The thread that ran static initialisation: the main thread.
const std::thread::id g_mainThread = std::this_thread::get_id();
bool g_altStackSet = false;
std::atomic<int> g_owners{0};

size_t Length(const char* s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

void WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w <= 0) return;
        data += w;
        n -= static_cast<size_t>(w);
    }
}

void WriteText(int fd, const char* s) {
    WriteAll(fd, s, Length(s));
}

void WriteNumber(int fd, long long v) {
    char buf[24];
    int i = sizeof(buf);
    const bool negative = v < 0;
    unsigned long long u =
        negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    do {
        buf[--i] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u && i > 1);
    if (negative) buf[--i] = '-';
    WriteAll(fd, buf + i, sizeof(buf) - static_cast<size_t>(i));
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
        default:
            return "signal";
    }
}

// One record: a header line, the detail, the stack; to crash.log (when set) and stderr.
void WriteRecord(const char* what, const char* detail, bool withStack) {
    int fds[2] = {-1, STDERR_FILENO};
    if (g_path[0]) fds[0] = ::open(g_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    void* frames[64];
    const int depth = withStack ? ::backtrace(frames, 64) : 0;
    for (int fd : fds) {
        if (fd < 0) continue;
        WriteText(fd, "=== Fatal crash at unix time ");
        WriteNumber(fd, static_cast<long long>(::time(nullptr)));
        WriteText(fd, " ===\n");
        WriteText(fd, what);
        if (detail && detail[0]) {
            WriteText(fd, ": ");
            WriteText(fd, detail);
        }
        WriteText(fd, "\n");
        if (depth > 0) ::backtrace_symbols_fd(frames, depth, fd);
        WriteText(fd, "\n");
    }
    if (fds[0] >= 0) ::close(fds[0]);
}

void OnFatalSignal(int sig) {
    WriteRecord("Fatal signal", SignalName(sig), true);
    // The handler was reset on entry (SA_RESETHAND): the signal now ends the process.
    ::raise(sig);
}

void OnTerminate() {
    std::string detail = "unknown exception";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            detail = ex.what();
        } catch (...) {
            detail = "exception of unknown type";
        }
    } else {
        detail = "terminate called without an active exception";
    }
    WriteRecord("Uncaught exception", detail.c_str(), true);
    // The abort below is not a second crash to report.
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void Install() {
    const std::string path = ServicesDataFile(LocalCrashReporting::kFileName);
    std::strncpy(g_path, path.c_str(), sizeof(g_path) - 1);
    g_path[sizeof(g_path) - 1] = 0;
    if (g_installed.exchange(true)) return;
    // backtrace() loads its unwinder on first use; do that now, not inside a handler.
    void* warm[2];
    ::backtrace(warm, 2);
    // A signal stack is per thread: give the main thread one, so a stack overflow there can
    // still be written down. Mapped memory, since sanitizers unmap it when the thread ends.
    // The switch may be thrown from a worker thread (the remote start-up); that thread ends
    // soon and never gets one.
    if (!g_altStackSet && std::this_thread::get_id() == g_mainThread) {
        void* mem = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mem != MAP_FAILED) {
            stack_t ss{};
            ss.ss_sp = mem;
            ss.ss_size = kAltStackSize;
            if (::sigaltstack(&ss, nullptr) == 0) g_altStackSet = true;
        }
    }
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &sa, &g_previous[i]);
    g_previousTerminate = std::set_terminate(OnTerminate);
}

void Uninstall() {
    if (!g_installed.exchange(false)) return;
    for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
    std::set_terminate(g_previousTerminate);
    g_path[0] = 0;
}

}  // namespace

LocalCrashReporting::~LocalCrashReporting() {
    SetReportUncaughtExceptionsAsFatal(false);
}

void LocalCrashReporting::SetReportUncaughtExceptionsAsFatal(bool value) {
    std::lock_guard lock(g_installMutex);
    if (value == owner_) {
        if (value) Install();  // refreshes the file name
        return;
    }
    owner_ = value;
    if (value) {
        ++g_owners;
        Install();
    } else if (--g_owners == 0) {
        Uninstall();
    }
}

bool LocalCrashReporting::ReportUncaughtExceptionsAsFatal() const {
    std::lock_guard lock(g_installMutex);
    return owner_;
}

std::string LocalCrashReporting::CrashLogPath() {
    std::lock_guard lock(g_installMutex);
    return g_path;
}

}  // namespace engine::platform
