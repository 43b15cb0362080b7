// Crash reporting on this device. When uncaught exceptions are reported as fatal, an
// uncaught exception (the terminate handler) or a fatal signal (SIGSEGV, SIGABRT, SIGFPE,
// SIGILL, SIGBUS) appends a record to crash.log in the services' data folder and to
// standard error, then the process ends as it would have. The signal path uses only
// async-signal-safe calls, with the file name prepared when the handlers are installed.
#pragma once

#include <string>

#include "engine/services/CrashReporting.h"

namespace engine::platform {

class LocalCrashReporting : public CrashReporting {
public:
    static constexpr const char* kFileName = "crash.log";

    ~LocalCrashReporting() override;
    void SetReportUncaughtExceptionsAsFatal(bool value) override;
    bool ReportUncaughtExceptionsAsFatal() const override;

    // Where the records go now (empty while no data folder is set).
    static std::string CrashLogPath();

private:
    bool owner_ = false;  // this instance asked for the handlers
};

}  // namespace engine::platform
