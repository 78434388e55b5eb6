// The HTTP client's poll while a 5 MB reply streams in from a server on 127.0.0.1: the caller
// polls GetStatus without pause, as a frame loop would, and the longest single poll is
// reported (counter "max_poll_us"; the target is under 50 µs), with the mean and the number of
// polls over 50 µs beside it (on a loaded machine a poll can lose its core to another process,
// which the maximum shows too: "max_empty_us", the longest of an empty section timed between
// the polls, is that noise floor).
#include "ox/simplehttp.h"
#include "support/fake_http_server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

using VT51::str;
using VT51::TSimpleHttp;

namespace {

constexpr size_t kReplyBytes = 5 * 1024 * 1024;

void BM_HttpGetStatusDuring5MBTransfer(benchmark::State& state)
{
    VT51::Testing::TFakeHttpServer server;
    server.SetHandler([](const VT51::Testing::TRecordedRequest&) {
        return VT51::Testing::TScriptedReply::Ok(std::string(kReplyBytes, 'x'));
    });
    const str address(server.Url("/big").c_str());
    double longestUs = 0;
    double totalUs = 0;
    long polls = 0;
    long slowPolls = 0;
    double longestEmptyUs = 0;
    for (auto _ : state)
    {
        TSimpleHttp http;
        http.Init(address, false, str());
        http.DoRequest(0);
        int status = TSimpleHttp::kRunning;
        while (status == TSimpleHttp::kRunning)
        {
            const auto before = std::chrono::steady_clock::now();
            status = http.GetStatus();
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before).count();
            longestUs = std::max(longestUs, us);
            totalUs += us;
            slowPolls += us >= 50.0 ? 1 : 0;
            const auto emptyStart = std::chrono::steady_clock::now();
            const double emptyUs =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - emptyStart).count();
            longestEmptyUs = std::max(longestEmptyUs, emptyUs);
            ++polls;
        }
        if (status != TSimpleHttp::kFinished || http.GetContentsLength() != kReplyBytes)
            state.SkipWithError("the transfer did not finish whole");
    }
    state.counters["max_poll_us"] = longestUs;
    state.counters["mean_poll_us"] = polls ? totalUs / double(polls) : 0.0;
    state.counters["polls"] = double(polls);
    state.counters["polls_over_50us"] = double(slowPolls);
    state.counters["max_empty_us"] = longestEmptyUs;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kReplyBytes));
}
BENCHMARK(BM_HttpGetStatusDuring5MBTransfer)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
