/*
 * Derives session time, total play time and running timers from one millisecond clock by
 * subtraction when they are read, so nothing has to be ticked. Recorded values and timers live in
 * two separate maps, and the same key may stand in both. The log and time file paths are built
 * from the folder, so SetPath has to come before the total is loaded or saved. A record goes from
 * Write through the time stamp and the CSV text to the log, which is opened anew for each one.
 */
#include "core/metrics/game_data.h"

#include <cstring>

#include "core/files/disk_file.h"
#include "core/files/file_saver.h"
#include "core/foundation/str_affixes.h"
#include "core/metrics/csv_record.h"
#include "core/metrics/metrics_clock.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"

namespace VT51 {
namespace {

// The length of kElapsedTimePrefix; the two must change together. In "elapsed-time Play" the
// separator is at index 12 and the timer's name starts at 13.
constexpr int kElapsedTimePrefixLength = 12;
constexpr const char* kRestart = "restart";
constexpr const char* kCollectSpecs = "collectspecs";
constexpr const char* kGetSpecs = "getspecs";
constexpr const char* kSpecs = "specs";

bool IsElapsedTimeKey(const str& key)
{
    return StartsWith(key, TGameData::kElapsedTimePrefix);
}

// The timer an "elapsed-time" key names: its text after the prefix and one separator character
// of any kind. A key with nothing there names no timer.
bool ElapsedTimeTimer(const str& key, str* name)
{
    *name = key.substr(kElapsedTimePrefixLength + 1);
    return !name->empty();
}

str WithLeadingSlash(const str& name)
{
    return StartsWith(name, "/") ? name : str("/") + name;
}

} // namespace

TGameData::TGameData() : mSessionStart(oxMetricsClock::Now()), mOutputFile(kDefaultOutputFile) {}

TGameData::~TGameData()
{
    // Runs in the destructor's body, while the paths and clock values that Write needs still
    // exist.
    WriteComputerSpecs();
}

int TGameData::SessionTime() const
{
    // The unsigned subtraction stays right when the platform count wraps between the two readings.
    return int(oxMetricsClock::Now() - mSessionStart);
}

uint32_t TGameData::ElapsedTime() const
{
    return uint32_t(SessionTime()) + mPreviousTotal;
}

void TGameData::SaveElapsedTime() const
{
    // Without a folder there is no file to keep the total in.
    if (mPath.empty())
        return;
    // The total is computed from the clock and the loaded figure, neither of which saving changes,
    // so saving twice does not count the session twice.
    const uint32_t total = ElapsedTime();
    TFileSaver saver(mTimeFilePath.get_utf8());
    // Commit is reached only when both the start and the whole write succeeded.
    if (saver.Begin() && saver.Write(&total, sizeof total))
        saver.Commit();
}

void TGameData::LoadElapsedTime()
{
    // Must not follow a save of the same session: the saved total already contains this session's
    // time, and ElapsedTime would add it again.
    TDiskFileData file;
    if (!file.Open(mTimeFilePath, kFileRead))
        return;
    // The file is the total's 4 bytes and nothing else: any other size is damage, and the
    // earlier play time stays as it was rather than taking its first bytes for a total.
    const uint32_t size = file.Size();
    uint32_t total = 0;
    if (size != sizeof total || file.Read(&total, sizeof total) != sizeof total)
    {
        oxWriteDbg(str::getFormatted("Metrics: %s holds %d bytes instead of 4; the earlier play time is not known.",
                                     mTimeFilePath, int(size)));
        return;
    }
    mPreviousTotal = total;
}

str TGameData::GetTimeStamp() const
{
    const std::tm local = oxMetricsClock::LocalTime();
    // std::tm counts months from 0 and years from 1900, hence the two additions.
    return str::getFormattedUnsafe("%02d.%02d.%04d,%02d:%02d:%02d,%u", local.tm_mday, local.tm_mon + 1,
                                   local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                                   ElapsedTime() / 1000u);
}

void TGameData::SetPath(const str& path)
{
    mPath = path;
    // Both this and SetOutputFile rebuild the full path, so folder and file name may be set in
    // either order. The file names begin with "/", so the folder is joined without another
    // separator.
    mOutputPath = mPath + mOutputFile;
    mTimeFilePath = mPath + kTimeFile;
    TPlatform::SetConfig(str(kCollectSpecs), mPath);
}

void TGameData::SetOutputFile(const str& name)
{
    mOutputFile = WithLeadingSlash(name);
    mOutputPath = mPath + mOutputFile;
}

void TGameData::Write(const str& name, const std::vector<str>& fields) const
{
    const str record = CsvRecord(name, GetTimeStamp(), fields);
    TDiskFileData file;
    if (file.Open(mOutputPath, kFileAppend))
        file.Write(record.get_utf8(), (unsigned long)record.bytes());
}

void TGameData::WriteComputerSpecs() const
{
    // The request goes out before the answer is read back from "specs" on the next line.
    TPlatform::SetConfig(str(kGetSpecs), mPath);
    const str specs = TPlatform::GetConfig(str(kSpecs));
    if (specs.empty())
        return;
    TiXmlDocument document;
    document.Parse(specs);
    const TiXmlElement* root = document.RootElement();
    if (document.Error() || !root)
    {
        oxWriteDbg("Metrics: the computer details (\"specs\") are not XML; no records are written for them.");
        return;
    }
    // The two lists grow together, so a column in the names record and the same column in the
    // values record belong to one element. An element cpu holding x gives cpu in the first and x
    // in the second.
    std::vector<str> names;
    std::vector<str> values;
    for (const TiXmlElement* entry = root->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        names.push_back(entry->ValueStr());
        values.push_back(str(entry->GetText()));
    }
    Write(str("ComputerSpecFields"), names);
    Write(str("ComputerSpecs"), values);
}

str TGameData::GetTime(const str& key, const str& value)
{
    str name;
    if (!IsElapsedTimeKey(key) || !ElapsedTimeTimer(key, &name))
        return value;
    // 1500 ms comes out as eight spaces and 1500.
    return str::getFormattedUnsafe("%12d", CurrentMs(Timer(name)));
}

void TGameData::UpdateTime(const str& key, const str& value)
{
    if (IsElapsedTimeKey(key))
    {
        str name;
        if (ElapsedTimeTimer(key, &name))
            Timer(name) = value.to_int();
        // Such a key is used up here even when it names no timer, so it never becomes a timer name
        // itself.
        return;
    }
    // Platform time wraps as an unsigned count: timers are moved by it the same way.
    const uint32_t now = oxMetricsClock::Now();
    // A negative number marks a running timer. With the clock at 5000, starting a timer that holds
    // 1200 stores -3800; at 9000 it reads -3800 + 9000 = 5200, the old 1200 plus 4000 ms of
    // running.
    int32_t& timer = Timer(key);
    if (value == "0")
    {
        // Stopping freezes the current reading; a timer already stopped keeps its time.
        if (timer < 0)
            timer = CurrentMs(timer);
    }
    else if (StartsWith(value, kRestart))
    {
        // Works from either state. Restarted at 5000 it stores -5000, so at 9000 it reads 4000.
        timer = int32_t(0u - now);
    }
    else if (timer >= 0)
    {
        // Only a stopped timer is moved. Subtracting the clock again from a running one would lose
        // the time it has gathered.
        timer = int32_t(uint32_t(timer) - now);
    }
}

const str* TGameData::FindValue(const str& key) const
{
    const auto found = mValues.find(key);
    return found == mValues.end() ? nullptr : &found->second;
}

bool TGameData::FindTimerMs(const str& name, int32_t* ms) const
{
    const auto found = mTimers.find(name);
    if (found == mTimers.end())
        return false;
    *ms = CurrentMs(found->second);
    return true;
}

int32_t& TGameData::Timer(const str& name)
{
    // A new timer starts stopped at zero, and an existing one is left untouched. The reference
    // stays valid as other timers are added, since std::map does not move its entries.
    return mTimers.try_emplace(name, 0).first->second;
}

int32_t TGameData::CurrentMs(int32_t stored) const
{
    // The sum is made unsigned because signed overflow is undefined, while unsigned arithmetic
    // wraps as the clock does.
    return stored >= 0 ? stored : int32_t(uint32_t(stored) + oxMetricsClock::Now());
}

} // namespace VT51
