// The UI thread's longest stall in each flow of the hung-services harness, with the desktop's
// services hung and with them answering. Each flow runs as the harness's own test case, in a
// process of its own (each needs a session bus and a desktop of its own); the time reported is the
// longest stall that case measured, and how much of it the UI thread ran. Goals: at most 50 ms
// hung, at most 16 ms (a frame) answering.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// What a command printed on its standard output.
std::string output(const std::string& command)
{
    std::string printed;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
    if (!pipe)
        return printed;
    char chunk[4096];
    while (const size_t n = fread(chunk, 1, sizeof chunk, pipe.get()))
        printed.append(chunk, n);
    return printed;
}

const std::string harness = std::string(RESPONSIVENESS_TESTS) + " --gtest_also_run_disabled_tests";

// Every case of the harness, "Hung/Responsiveness.TheUiThreadNeverStallsLong/HoldTheTalkKey" and so on.
std::vector<std::string> cases()
{
    std::vector<std::string> found;
    const std::string listed = output(harness + " --gtest_list_tests");
    const std::regex suite(R"(^(\S+\.)$)");
    const std::regex test(R"(^  (\S+))");
    std::string current;
    std::smatch match;
    size_t start = 0;
    while (start < listed.size()) {
        const size_t end = listed.find('\n', start);
        const std::string line = listed.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? listed.size() : end + 1;
        if (std::regex_search(line, match, suite))
            current = match[1];
        else if (std::regex_search(line, match, test))
            found.push_back(current + match[1].str());
    }
    return found;
}

void stall(benchmark::State& state, const std::string& name)
{
    for (auto _ : state) {
        const std::string printed = output(harness + " --gtest_filter=" + name + " 2>/dev/null");
        std::smatch match;
        if (!std::regex_search(
                printed, match, std::regex(R"(longest stall: ([0-9.]+) ms, ([0-9.]+) ms of it on a processor)"))) {
            state.SkipWithError("the case measured nothing");
            return;
        }
        const double milliseconds = std::stod(match[1]);
        state.SetIterationTime(milliseconds / 1000);
        state.counters["stall_ms"] = milliseconds;
        // The rest of the stall the UI thread waited: on a peer, a lock or its own helpers.
        state.counters["on_cpu_ms"] = std::stod(match[2]);
    }
}

// Registered as the program starts, before the benchmark library reads the command line.
const bool registered = [] {
    for (const std::string& name : cases()) {
        const std::string shown = std::regex_replace(name, std::regex(R"(^(DISABLED_)?(\w+)/.*/(\w+)$)"), "$2/$3");
        benchmark::RegisterBenchmark(shown.c_str(), &stall, name)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
