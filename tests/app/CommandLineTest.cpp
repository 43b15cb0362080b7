#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace tw::app;

TEST(CommandLineTest, GoodLinesParse) {
    auto r = ParseCommandLine({"--headless", "--frames", "600", "--fixed-dt", "0.0166", "--data-dir", "/tmp/d",
                               "--probe-url", "http://127.0.0.1:8080/", "--dump-prefs"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, DisplayMode::Headless);
    EXPECT_EQ(*r.options.frames, 600);
    EXPECT_DOUBLE_EQ(*r.options.fixedDt, 0.0166);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.probeUrl, "http://127.0.0.1:8080/");
    EXPECT_TRUE(r.options.dumpPrefs);
}

TEST(CommandLineTest, BadLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a positive whole number"},
        {{"--frames", "-3"}, "--frames needs a positive whole number"},
        {{"--frames", "12x"}, "--frames needs a positive whole number"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "abc"}, "--fixed-dt needs seconds"},
        {{"--probe-url", "ftp://x"}, "--probe-url needs an http:// or https:// address"},
        {{"--probe-url", "http://"}, "--probe-url needs"},
        {{"--probe-url", "http://a b/"}, "--probe-url needs"},
        {{"--size", "10x10"}, "--size needs"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.args[0] << " -> " << r.error;
    }
}
