// Crash reporting: whether uncaught exceptions and fatal signals are reported as fatal
// crashes (written to crash.log in the services' data folder by the local stand-in).
#pragma once

namespace engine::platform {

class CrashReporting {
public:
    virtual ~CrashReporting() = default;
    virtual void SetReportUncaughtExceptionsAsFatal(bool value) = 0;
    virtual bool ReportUncaughtExceptionsAsFatal() const = 0;
};

}  // namespace engine::platform
