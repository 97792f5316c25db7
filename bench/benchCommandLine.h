#pragma once
// The command line the benchmarks share: an optional run time in seconds
// and, for some, one more argument. --help (or -h) prints the usage; an
// unknown option, a run time that is not a positive number of seconds, or an
// argument too many is refused with the usage, so that nothing runs on a
// mistyped line.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct benchCommandLine {
    double seconds = 5.0;
    const char* extra = nullptr;
    // -1: run; otherwise end at once with this exit code.
    int exitCode = -1;
};

// `usage` is the whole usage text; `extraName` names the one more argument
// (null when the benchmark takes none).
inline benchCommandLine benchParseCommandLine(int argc, char** argv, const char* usage, const char* extraName)
{
    benchCommandLine line;
    auto refuse = [&](const char* what, const char* arg) {
        std::fprintf(stderr, "%s: %s: %s\n%s", argc > 0 ? argv[0] : "bench", what, arg, usage);
        line.exitCode = 2;
        return line;
    };
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(usage, stdout);
            line.exitCode = 0;
            return line;
        }
        if (arg[0] == '-' && arg[1] != '\0')
            return refuse("unknown option", arg);
        if (positional == 0) {
            char* end = nullptr;
            const double seconds = std::strtod(arg, &end);
            if (end == arg || *end != '\0' || !std::isfinite(seconds) || seconds <= 0.0)
                return refuse("not a positive number of seconds", arg);
            line.seconds = seconds;
        } else if (positional == 1 && extraName != nullptr) {
            line.extra = arg;
        } else {
            return refuse("one argument too many", arg);
        }
        ++positional;
    }
    return line;
}
