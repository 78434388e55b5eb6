// The metrics log's records: field quoting, the record layout and line ends, appending, and the
// time stamp's calendar time and total play time.
#include "core/metrics/csv_record.h"
#include "core/metrics/game_data.h"
#include "metrics/metrics_fixture.h"

namespace VT51::Testing {
namespace {

// Checks the metrics log from a single field up to the file on disk. CsvField quotes one value,
// CsvRecord joins a name, a time stamp and the fields into a line, and TGameData appends such
// lines to metrics.txt in the folder set by SetPath. The CsvLog tests work in the fixture's folder
// and on its clock, so their time stamps are known in advance.
TEST(CsvField, QuotesWhatDoesNotBeginWithADigitOrHoldsAComma)
{
    // The first character decides: -5 is quoted for its minus sign, and 12,5 only for its comma.
    // Inner quotes are doubled even where the field gets none around it, as in 4"x.
    const struct
    {
        const char* field;
        const char* written;
    } cases[] = {
        {"12", "12"},
        {"3.5", "3.5"},
        {"-5", "\"-5\""},
        {"Level 1", "\"Level 1\""},
        {"        5000", "\"        5000\""},
        {"", "\"\""},
        {"12,5", "\"12,5\""},
        {"\"", "\"\"\"\""},
        {"4\"x", "4\"\"x"},
        {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9t\xC3\xA9\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(CsvField(str(c.field)).get_utf8()), c.written) << c.field;
}

TEST(CsvRecord, NameAndTimeStampStandAsTheyAreAndCrLfEndsTheRecord)
{
    // The comma in the time stamp x,y stays bare because a stamp is itself several columns; only
    // the fields after it go through the quoting.
    EXPECT_EQ(std::string(CsvRecord(str("A b"), str("x,y"), {str("1"), str("z")}).get_utf8()), "A b,x,y,1,\"z\"\r\n");
    EXPECT_EQ(std::string(CsvRecord(str("Level"), str("t"), {}).get_utf8()), "Level,t\r\n");
}

class CsvLog : public MetricsTest
{
};

TEST_F(CsvLog, RecordsAreAppendedToWhatTheFileHolds)
{
    WriteFile("metrics.txt", "earlier\r\n");
    {
        TGameData data;
        data.SetPath(Folder());
        data.Write(str("Level"), {str("12"), str("Level 1")});
        data.Write(str("Empty"), {});
    }
    EXPECT_EQ(Log(), "earlier\r\n" + Record("Level", 0, ",12,\"Level 1\"") + Record("Empty", 0));
}

TEST_F(CsvLog, TimeStampShowsTheCalendarAndTheWholeSecondsOfAllRuns)
{
    WriteTimeFile(3600000);
    TGameData data;
    data.SetPath(Folder());
    data.LoadElapsedTime();
    EXPECT_EQ(std::string(data.GetTimeStamp().get_utf8()), "07.03.2011,18:05:09,3600");
    // 3600000 + 611999 ms is 4211999 ms, and the started second is dropped, giving 4211.
    mTime.Advance(611999);
    EXPECT_EQ(std::string(data.GetTimeStamp().get_utf8()), "07.03.2011,18:05:09,4211");
}

TEST_F(CsvLog, NothingIsWrittenWithoutAFolderOrWhereTheFolderIsMissing)
{
    TGameData data;
    data.Write(str("Lost"), {});
    data.SetPath(str(PathOf("missing").c_str()));
    data.Write(str("Lost"), {});
    EXPECT_FALSE(std::filesystem::exists(PathOf("metrics.txt")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("missing")));
}

TEST_F(CsvLog, OutputFileNamesGetALeadingSlashAndFollowTheFolder)
{
    TGameData data;
    EXPECT_EQ(data.GetOutputPath(), "");
    data.SetOutputFile(str("log.csv"));
    EXPECT_EQ(data.GetOutputPath(), "/log.csv");
    data.SetOutputFile(str("/log.csv"));
    EXPECT_EQ(data.GetOutputPath(), "/log.csv");
    data.SetPath(str("A"));
    EXPECT_EQ(data.GetOutputPath(), "A/log.csv");
    EXPECT_EQ(data.GetTimeFilePath(), "A/time.dat");
    // SetPath also publishes the folder under this configuration key.
    EXPECT_EQ(TPlatform::GetConfig(str("collectspecs")), "A");
    // An empty name still gets its slash, which leaves the folder alone.
    data.SetOutputFile(str());
    EXPECT_EQ(data.GetOutputPath(), "A/");
}

} // namespace
} // namespace VT51::Testing
