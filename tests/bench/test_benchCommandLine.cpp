// The benchmarks' command line: help, a run time, refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/benchCommandLine.h"

namespace {

// `args` holds the words: the answer points into them.
benchCommandLine parse(std::vector<std::string>& args, const char* extraName)
{
    // The program name goes in before any pointer is taken, because inserting moves the strings
    // and would leave earlier `data()` pointers dangling.
    args.insert(args.begin(), "bench_x");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // The closing null follows the argv convention and is not counted in the `args.size()` passed
    // below.
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    benchCommandLine line = benchParseCommandLine(static_cast<int>(args.size()), argv.data(), "usage: x\n", extraName);
    // Ends the capture and drops the text, so the tests check no wording.
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return line;
}

TEST(BenchCommandLine, RunsOnlyOnALineItUnderstands)
{
    struct Case {
        std::vector<std::string> args;
        // Null means no second word is accepted: "2 3" is refused without a name, while "3
        // shot.ppm" passes with "picture".
        const char* extraName;
        // -1 lets the run go ahead, 0 follows a help request and 2 a refusal.
        int exitCode;
        double seconds;
        const char* extra;
    };
    const Case cases[] = {
        {{}, nullptr, -1, 5.0, nullptr},
        {{"2.5"}, nullptr, -1, 2.5, nullptr},
        {{"3", "shot.ppm"}, "picture", -1, 3.0, "shot.ppm"},
        {{"--help"}, nullptr, 0, 5.0, nullptr},
        {{"-h"}, "picture", 0, 5.0, nullptr},
        {{"4", "--help"}, nullptr, 0, 4.0, nullptr},
        {{"--seconds=3"}, nullptr, 2, 5.0, nullptr},
        {{"abc"}, nullptr, 2, 5.0, nullptr},
        {{"0"}, nullptr, 2, 5.0, nullptr},
        {{"3x"}, nullptr, 2, 5.0, nullptr},
        {{"nan"}, nullptr, 2, 5.0, nullptr},
        {{"inf"}, nullptr, 2, 5.0, nullptr},
        {{"-1"}, nullptr, 2, 5.0, nullptr},
        {{"2", "3"}, nullptr, 2, 2.0, nullptr},
        {{"2", "a.ppm", "b"}, "picture", 2, 2.0, "a.ppm"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        SCOPED_TRACE(line);
        // `parse` adds to its vector, so each case gets a copy, which must outlive `got.extra`.
        std::vector<std::string> args = c.args;
        const benchCommandLine got = parse(args, c.extraName);
        EXPECT_EQ(got.exitCode, c.exitCode);
        // Rows that stop with 0 or 2 have their `seconds` and `extra` columns left unchecked.
        if (c.exitCode == -1) {
            EXPECT_EQ(got.seconds, c.seconds);
            EXPECT_STREQ(got.extra, c.extra);
        }
    }
}

}  // namespace
