// The pirate ship's news: the frames of the "news" element that name the current story level,
// each shown until its Next button, the others passed over; a level without news has none.
#include <gtest/gtest.h>

#include "ox/xml.h"
#include "pirateship/play/tutorial_news.h"
#include "progress/userdata.h"
#include "support/ps_fixture.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr const char* kNews = R"(<news framescount="4">
  <frame1 level="3" text="a" skip="1"/>
  <frame2 level="5" text="b" skip="1"/>
  <frame3 level="3" text="c" skip="1"/>
  <frame4 level="6" text="d" skip="1"/>
</news>)";

class TutorialNews : public PSTest
{
protected:
    void SetUp() override
    {
        PSTest::SetUp();
        mFile.Parse(kNews);
        TUserData::GetInstance()->Mode().mCurrLevel = 3;
        mNews.Init(mFile.RootElement());
    }

    TiXmlDocument mFile;
    TPSTutorial_News mNews;
};

TEST_F(TutorialNews, ShowsTheLevelsFramesEachUntilItsNextButton)
{
    ASSERT_TRUE(mNews.FrameChanged());
    EXPECT_EQ(1, mNews.GetFrame());
    mNews.DataRetrieved();
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_FALSE(mNews.FrameChanged()) << "a shown frame waits for its button";
    mNews.SkipFrame();
    EXPECT_EQ(3, mNews.GetFrame()) << "the other level's frame passed over";
    mNews.DataRetrieved();
    mNews.SkipFrame();
    EXPECT_TRUE(mNews.IsOver());
}

TEST_F(TutorialNews, OnlyALevelWithFramesHasNews)
{
    EXPECT_TRUE(TPSTutorial_News::HasNewsFor(mFile.RootElement(), 5));
    EXPECT_FALSE(TPSTutorial_News::HasNewsFor(mFile.RootElement(), 4));
    EXPECT_FALSE(TPSTutorial_News::HasNewsFor(nullptr, 3));
}

} // namespace
} // namespace ps_test
