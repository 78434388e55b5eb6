// The benchmarks' entry. The main thread takes engine thread id 0 before any engine thread
// starts, as the program does at start-up: the engine reads 0 as "the main thread" (its texture
// bookkeeping and the draw cache's flushes before an upload, for two), and a loader thread
// started first would take 0 instead and act as the main thread.
#include <benchmark/benchmark.h>

#include "ox/oxos.h"

int main(int argc, char** argv)
{
    VT51::oxSetThreadId();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
