#pragma once
// Shared set-up of the metrics tests: a scratch folder as the user data folder (the log and
// "time.dat" go there), platform time under the test's control starting at 1000 ms, the calendar
// fixed at 7 March 2011, 18:05:09, and an emptied configuration; plus readers of the log, a
// handler that records the blocks it is given and an analytics client that records its calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/metrics/analytics_client.h"
#include "core/metrics/metrics_clock.h"
#include "core/metrics/metrics_handler.h"
#include "core/platform/config.h"
#include "ox/platform.h"
#include "support/fake_time.h"
#include "support/scratch_platform.h"

namespace VT51::Testing {

inline std::tm FixedCalendar()
{
    std::tm when{};
    when.tm_mday = 7;
    when.tm_mon = 2;
    when.tm_year = 111;
    when.tm_hour = 18;
    when.tm_min = 5;
    when.tm_sec = 9;
    return when;
}

// "Name,07.03.2011,18:05:09,<seconds>" and the fields: a record as the log holds it.
inline std::string Record(const std::string& name, unsigned seconds, const std::string& fields = "")
{
    return name + ",07.03.2011,18:05:09," + std::to_string(seconds) + fields + "\r\n";
}

class MetricsTest : public ::testing::Test
{
protected:
    MetricsTest() { oxMetricsClock::SetCalendarSource(&FixedCalendar); }
    ~MetricsTest() override { oxMetricsClock::SetCalendarSource(nullptr); }

    str Folder() const { return str(mResources.Root().c_str()); }
    std::string PathOf(const std::string& name) const { return mResources.Root() + "/" + name; }
    std::string Log() const { return ReadFile("metrics.txt"); }

    std::string ReadFile(const std::string& name) const
    {
        std::ifstream in(PathOf(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& name, const std::string& bytes) const { mResources.WriteFile(name, bytes); }
    void WriteTimeFile(uint32_t totalMs) const
    {
        WriteFile("time.dat", std::string(reinterpret_cast<const char*>(&totalMs), sizeof totalMs));
    }
    uint32_t ReadTimeFile() const
    {
        const std::string bytes = ReadFile("time.dat");
        uint32_t total = 0;
        if (bytes.size() == sizeof total)
            std::memcpy(&total, bytes.data(), sizeof total);
        return total;
    }

    TScratchResources mResources;
    TFakeTime mTime{1000};
};

// A metrics handler that keeps each block given to it as "name: value|value|...".
class TBlockRecorder : public TMetricsGameStateHandler
{
public:
    explicit TBlockRecorder(std::vector<std::string>* written) : mWritten(written) {}
    ~TBlockRecorder() override { FinishRun(); }

    void WriteStatusBlock(const TStatusBlock& block, TGameData& data) override
    {
        std::vector<str> values;
        block.CollectGameStateValues(data, values);
        std::string text = std::string(block.GetName().get_utf8()) + ":";
        for (size_t i = 0; i < values.size(); ++i)
            text += (i ? "|" : " ") + std::string(values[i].get_utf8());
        mWritten->push_back(text);
    }

    // Each pair in turn; answers whether each was consumed, as "1" or "0".
    std::string Feed(const std::vector<std::pair<const char*, const char*>>& pairs)
    {
        std::string consumed;
        for (const auto& [key, value] : pairs)
            consumed += SetState(key, value) ? '1' : '0';
        return consumed;
    }

private:
    std::vector<std::string>* mWritten;
};

// Keeps each call as one line of text while installed.
class TAnalyticsRecorder : public TAnalyticsClient
{
public:
    TAnalyticsRecorder() : mBefore(TAnalyticsClient::Install(this)) {}
    ~TAnalyticsRecorder() override { TAnalyticsClient::Install(mBefore); }

    void StartSession(const str& gameId) override { mCalls.push_back(std::string("session ") + gameId.get_utf8()); }
    void LogEvent(const str& name, const TParameters& parameters) override
    {
        std::string text = std::string("event ") + name.get_utf8();
        for (const auto& [parameter, value] : parameters)
            text += std::string(" ") + parameter.get_utf8() + "=" + value.get_utf8();
        mCalls.push_back(text);
    }
    void LogError(const str& errorId, const str& message, const str& exceptionText) override
    {
        mCalls.push_back(std::string("error ") + errorId.get_utf8() + " " + message.get_utf8() + " " +
                         exceptionText.get_utf8());
    }

    std::vector<std::string> mCalls;

private:
    TAnalyticsClient* mBefore;
};

} // namespace VT51::Testing
