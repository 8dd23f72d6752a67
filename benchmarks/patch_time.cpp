// Patch time: PatchKeys against the raw harness, on the same fixture, in one
// run. Besides Google Benchmark's own table, prints one line per benchmark,
// "median NAME NANOSECONDS", for ./bench to read.
#include "raw_patch.h"

#include "patch/PatchKeys.h"
#include "patch/PatchSites.h"

#include "support/target_file.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// As large as the emulator's program file is, more or less; the writes do
// not depend on it.
const std::size_t FixtureSize = 1 << 20;

// Both patch the working directory's one fixture, which main makes.
void BM_PatchKeys(benchmark::State& state)
{
    for (auto _ : state)  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
        PatchKeys(DefaultKeys);
}

void BM_RawPatch(benchmark::State& state)
{
    for (auto _ : state)  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop
        if (!RawPatch(DefaultKeys))
            state.SkipWithError("raw patch failed");
}

BENCHMARK(BM_PatchKeys)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RawPatch)->Unit(benchmark::kNanosecond);

// The console table, and the medians of the repetitions kept aside.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal only, so that the lines read well from a file.
    TMedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }

    void PrintMedians() const
    {
        for (const auto& [name, nanoseconds] : medians_)
            std::printf("median %s %.0f\n", name.c_str(), nanoseconds);
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    TScratchDir dir;
    WriteFixture(TargetFileName, FixtureSize);
    // On the disk before the first patch, so that no writeback of the
    // fixture's own bytes falls into a timing.
    int fixture = open(TargetFileName, O_RDONLY);
    fsync(fixture);
    close(fixture);
    TMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.PrintMedians();
    return 0;
}
