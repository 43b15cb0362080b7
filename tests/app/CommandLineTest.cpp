/*
 * Feeds argument lists to ParseCommandLine and start texts to ParseClockStart, and checks both the
 * parsed values and the wording of refusals. ParseCommandLine returns its options next to an error
 * text, and an empty text means success, so the good cases check the error before they use the
 * options. ParseClockStart answers with an optional instead, which is empty when the text is
 * refused.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace tw::app;

TEST(CommandLineTest, GoodLinesParse) {
    auto r = ParseCommandLine({"--headless", "--frames", "600", "--fixed-dt", "0.0166", "--data-dir", "/tmp/d",
                               "--probe-url", "http://127.0.0.1:8080/", "--dump-prefs"});
    // A parse error must end the test here, because frames and fixedDt are dereferenced below and
    // may be empty after a failure.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.mode, DisplayMode::Headless);
    EXPECT_EQ(*r.options.frames, 600);
    EXPECT_DOUBLE_EQ(*r.options.fixedDt, 0.0166);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.probeUrl, "http://127.0.0.1:8080/");
    EXPECT_TRUE(r.options.dumpPrefs);
}

TEST(CommandLineTest, FrameSecondsFromATenThousandthToOne) {
    // Holds both ends of the accepted range: 0.0001 and 1 pass here, while the table in the next
    // test refuses 0.00009 and 1.01.
    for (const char* good : {"0.0001", "1", "1.0", ".5", "0.0166"}) {
        const auto r = ParseCommandLine({"--fixed-dt", good});
        EXPECT_EQ(r.error, "") << good;
        ASSERT_TRUE(r.options.fixedDt) << good;
        EXPECT_DOUBLE_EQ(*r.options.fixedDt, std::stod(good));
    }
}

TEST(CommandLineTest, BadLinesNameTheProblem) {
    struct Case {
        std::vector<std::string> args;
        // Matched as a fragment of the error, so a row can give just "--size needs" and leave the
        // rest of the wording free.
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
        // time must move: a step that rounds to a zero float, or text strtod reads oddly
        {{"--fixed-dt", "1e-300"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "0.00009"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "1.01"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "0x0.1"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "inf"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", " 0.5"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "-0.5"}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "."}, "--fixed-dt needs seconds"},
        {{"--fixed-dt", "0.1.2"}, "--fixed-dt needs seconds"},
        {{"--probe-url", "ftp://x"}, "--probe-url needs an http:// or https:// address"},
        {{"--probe-url", "http://"}, "--probe-url needs"},
        {{"--probe-url", "http://a b/"}, "--probe-url needs"},
        {{"--size", "10x10"}, "--size needs"},
        {{"--clock", "2027-03-28"}, "--clock needs"},
        {{"--input-script"}, "--input-script needs a value"},
    };
    for (const auto& c : cases) {
        auto r = ParseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.args[0] << " -> " << r.error;
    }
}

TEST(CommandLineTest, ClockStartsReadAsLocalTimeWithAnOptionalOffset) {
    using namespace std::chrono;
    struct Case {
        const char* text;
        bool ok;
        int offsetMinutes;  // when ok; 9999: no offset (the device's zone)
    };
    // The sign covers hours and minutes together: -05:30 is -(5 * 60 + 30) = -330. The offset
    // +14:00 is 14 * 60 = 840 and passes, while +14:30 is refused.
    const Case cases[] = {
        {"2027-03-28 00:59:00+01:00", true, 60},  {"2027-03-28 00:59:00-05:30", true, -330},
        {"2027-03-28 00:59:00", true, 9999},      {"2027-03-28 00:59:00+14:00", true, 840},
        {"2027-03-28 00:59:00+14:30", false, 0},  {"2027-03-28 00:59:00+1:00", false, 0},
        {"2027-03-28 00:59:00Z", false, 0},       {"2027-02-30 00:59:00", false, 0},
        {"2027-03-28 24:00:00", false, 0},        {"2027-03-28T00:59:00+01:00", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const auto start = ParseClockStart(c.text);
        ASSERT_EQ(start.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        // The local time stays as written whatever the offset: the +01:00 row and the -05:30 row
        // both expect 00:59.
        EXPECT_EQ(start->local, local_days{2027y / March / 28} + 59min) << c.text;
        if (c.offsetMinutes == 9999)
            EXPECT_FALSE(start->utcOffset) << c.text;
        else
            EXPECT_EQ(start->utcOffset, minutes{c.offsetMinutes}) << c.text;
    }
    // The option keeps the argument's text unchanged, offset included.
    EXPECT_EQ(ParseCommandLine({"--clock", "2027-03-28 00:59:00+01:00"}).options.clock, "2027-03-28 00:59:00+01:00");
}
