/*
 * Crashes child processes on purpose and then reads, from the parent, the log file that the child
 * left in the test's temporary folder. The data folder is set and a reporter's switch turned on
 * before the crash, so the text lands where the parent looks for it. Statements inside EXPECT_EXIT
 * run in the child, so their settings don't reach the parent. The last test runs in the test
 * process itself and puts the data folder back by hand.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/services/DataDir.h"
#include "engine/services/LocalCrashReporting.h"
#include "tests/engine/services/ServicesTestSupport.h"

using namespace engine::platform;
using engine::test::ServicesTempDir;

namespace {

class CrashReportingServicesDeathTest : public ::testing::Test {
protected:
    // The default ("fast") style forks: the child writes into this test's folder.
    void TearDown() override { SetServicesDataDir(""); }
    // Made before the fork, so parent and child share one path. A child killed by a signal runs no
    // destructors, which leaves the folder in place for the parent to read.
    ServicesTempDir dir;
};

// The reporter is a local that is still alive when the signal comes; its switch must be on by
// then.
[[noreturn]] void CrashWith(const std::string& dataDir, int sig) {
    SetServicesDataDir(dataDir);
    LocalCrashReporting crashes;
    crashes.SetReportUncaughtExceptionsAsFatal(true);
    if (sig == SIGSEGV) {
        // Pointer and target are both volatile so that the compiler keeps the null write: SIGSEGV
        // comes from a real memory fault, the other signals from raise.
        volatile int* volatile nowhere = nullptr;
        *nowhere = 1;
    }
    std::raise(sig);
    // Keeps the noreturn promise should raise come back; the child would then die of SIGABRT, and
    // the check for another signal would fail.
    std::abort();
}

// The sanitizers own fatal signals (and flag the deliberate faults first), so the signal
// death tests only run in plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define TW_SKIP_UNDER_SANITIZERS() GTEST_SKIP() << "fatal signals belong to the sanitizers in this build"
#else
// An empty statement, so the semicolon at the call still fits. The other form returns from the
// test, so the macro has to stand before any crash.
#define TW_SKIP_UNDER_SANITIZERS() (void)0
#endif

TEST_F(CrashReportingServicesDeathTest, UncaughtExceptionIsWrittenToTheCrashLog) {
    // The throw is on a second thread because googletest catches exceptions that leave the death
    // statement itself. One that leaves a thread's function calls std::terminate, which ends in
    // SIGABRT.
    EXPECT_EXIT(
        {
            SetServicesDataDir(dir.path());
            LocalCrashReporting crashes;
            crashes.SetReportUncaughtExceptionsAsFatal(true);
            std::thread([] { throw std::runtime_error("the toy shelf fell over"); }).join();
        },
        ::testing::KilledBySignal(SIGABRT), "Uncaught exception: the toy shelf fell over");
    const std::string log = dir.Read(LocalCrashReporting::kFileName);
    EXPECT_NE(log.find("Uncaught exception: the toy shelf fell over"), std::string::npos) << log;
    EXPECT_EQ(log.find("Fatal signal"), std::string::npos) << "the abort after it is no second crash";
}

TEST_F(CrashReportingServicesDeathTest, FatalSignalsAreWrittenToTheCrashLogAndStillEndTheProcess) {
    TW_SKIP_UNDER_SANITIZERS();
    const std::pair<int, const char*> signals[] = {{SIGSEGV, "SIGSEGV"},
                                                   {SIGABRT, "SIGABRT"},
                                                   {SIGFPE, "SIGFPE"},
                                                   {SIGILL, "SIGILL"},
                                                   {SIGBUS, "SIGBUS"}};
    for (const auto& [sig, name] : signals) {
        SCOPED_TRACE(name);
        // Start each round without a log, so the text found below was written by this signal's own
        // child.
        std::filesystem::remove(dir.File(LocalCrashReporting::kFileName));
        EXPECT_EXIT(CrashWith(dir.path(), sig), ::testing::KilledBySignal(sig),
                    std::string("Fatal signal: ") + name);
        EXPECT_NE(dir.Read(LocalCrashReporting::kFileName).find(std::string("Fatal signal: ") + name),
                  std::string::npos);
    }
}

TEST_F(CrashReportingServicesDeathTest, NothingIsWrittenWhileTheSwitchIsOff) {
    TW_SKIP_UNDER_SANITIZERS();
    // The empty pattern matches any error output, so this checks just the signal; the missing file
    // below shows that nothing was logged.
    EXPECT_EXIT(
        {
            SetServicesDataDir(dir.path());
            LocalCrashReporting crashes;
            crashes.SetReportUncaughtExceptionsAsFatal(true);
            crashes.SetReportUncaughtExceptionsAsFatal(false);
            std::raise(SIGFPE);
        },
        ::testing::KilledBySignal(SIGFPE), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File(LocalCrashReporting::kFileName)));
}

TEST(CrashReportingServicesTest, TheSwitchIsKeptPerReporterAndNamesTheLogFile) {
    ServicesTempDir dir;
    SetServicesDataDir(dir.path());
    {
        LocalCrashReporting a, b;
        EXPECT_FALSE(a.ReportUncaughtExceptionsAsFatal());
        a.SetReportUncaughtExceptionsAsFatal(true);
        b.SetReportUncaughtExceptionsAsFatal(true);
        EXPECT_EQ(LocalCrashReporting::CrashLogPath(), dir.File("crash.log"));
        b.SetReportUncaughtExceptionsAsFatal(false);
        EXPECT_TRUE(a.ReportUncaughtExceptionsAsFatal());
        EXPECT_EQ(LocalCrashReporting::CrashLogPath(), dir.File("crash.log"));  // a still reports
    }
    // Reporter a was still on when the block ended, so its destruction is what clears the path.
    EXPECT_EQ(LocalCrashReporting::CrashLogPath(), "");
    SetServicesDataDir("");
}

}  // namespace
