// TGameData: the session record behind every metrics handler. It keeps the last value written
// for each game-state key, a set of named millisecond timers, the play time of this session and
// of all earlier ones (kept between runs in the 4-byte file "time.dat"), and it appends the
// metrics log: one CSV record per Write to "metrics.txt" (or the chosen output file) in the user
// data folder. Destruction writes the two computer-details records. Main thread only.
//
//   TGameData data;
//   data.SetPath(userFolder);       // log and "time.dat" go there
//   data.LoadElapsedTime();
//   data.UpdateTime("Play", "1");   // timer Play runs
//   data.Write("Level", {"3"});     // Level,07.03.2011,18:05:09,4211,3
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "ox/str.h"

namespace VT51 {

class TGameData
{
public:
    static constexpr const char* kElapsedTimePrefix = "elapsed-time";
    static constexpr const char* kDefaultOutputFile = "/metrics.txt";
    static constexpr const char* kTimeFile = "/time.dat";

    TGameData();
    ~TGameData();
    TGameData(const TGameData&) = delete;
    TGameData& operator=(const TGameData&) = delete;

    // Milliseconds since this record was made; that plus the earlier sessions' play time.
    int SessionTime() const;
    uint32_t ElapsedTime() const;
    uint32_t PreviousTotal() const { return mPreviousTotal; }

    // "time.dat": the total play time now, replacing the file; the earlier sessions' total, read
    // back (a missing or short file leaves it as it was).
    void SaveElapsedTime() const;
    void LoadElapsedTime();

    // "dd.mm.yyyy,hh:mm:ss,<whole seconds played in all sessions>".
    str GetTimeStamp() const;

    // The user data folder: the log and "time.dat" go there. Also hands the folder to whatever
    // collects the computer's details ("collectspecs").
    void SetPath(const str& path);
    // The log's file name in that folder; a leading "/" is added when missing.
    void SetOutputFile(const str& name);
    const str& GetOutputPath() const { return mOutputPath; }
    const str& GetTimeFilePath() const { return mTimeFilePath; }

    // Appends one record to the log; a log that cannot be opened drops it.
    void Write(const str& name, const std::vector<str>& fields) const;
    // "ComputerSpecFields" and "ComputerSpecs" from the XML text of the setting "specs".
    void WriteComputerSpecs() const;

    // A key "elapsed-time <timer>" reads that timer's milliseconds, right-aligned in 12
    // characters (the timer is made when new); any other key answers the value given.
    str GetTime(const str& key, const str& value);
    // A timer command: "elapsed-time <timer>" sets the timer (stopped) to the value's
    // milliseconds; otherwise the key names a timer that "0" stops, "restart..." restarts from
    // zero and any other value starts or resumes.
    void UpdateTime(const str& key, const str& value);

    // Values recorded by the handler, and read-only look-ups that never make entries.
    void SetValue(const str& key, const str& value) { mValues[key] = value; }
    const str* FindValue(const str& key) const;
    // The timer's current milliseconds, or false when there is no such timer.
    bool FindTimerMs(const str& name, int32_t* ms) const;

private:
    int32_t& Timer(const str& name);
    int32_t CurrentMs(int32_t stored) const;

    std::map<str, str> mValues;
    // A stopped timer holds its time; a running one its time minus the platform time at which it
    // last started, so that adding the platform time now gives its time.
    std::map<str, int32_t> mTimers;
    uint32_t mSessionStart;
    uint32_t mPreviousTotal = 0;
    str mPath;
    str mOutputFile;
    str mOutputPath;
    str mTimeFilePath;
};

} // namespace VT51
