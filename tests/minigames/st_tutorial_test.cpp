// The stacker level under its tutorial: which products each step lets fall, the steps that
// orders and runs end, the first bad product sent and held for its hint, and a stream of only
// bad products before the last step.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "minigames/stacker/flow.h"
#include "st_level_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace stacker_test {
namespace {

class StackerTutorialTest : public StackerTest
{
protected:
    void SetUp() override
    {
        StackerTest::SetUp();
        // A quick stream with half of it bad.
        Root(kLevelFile)->SetAttribute("product_delay_start", "0.1,0.2");
        Root(kLevelFile)->SetAttribute("product_delay_finish", "0.1,0.2");
        Root(kLevelFile)->SetAttribute("product_bad_ratio_start", "0.5");
        Root(kLevelFile)->SetAttribute("product_bad_ratio_finish", "0.5");
        StartTutorial();
    }
    // Products created while the frames run, each as its element and whether it is bad.
    std::vector<std::pair<const TiXmlElement*, bool>> Created(int frames)
    {
        std::vector<std::pair<const TiXmlElement*, bool>> created;
        std::set<const TVLStackerProduct*> seen(mLevel->GetFallingProducts().begin(),
                                                mLevel->GetFallingProducts().end());
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            for (const TVLStackerProduct* product : mLevel->GetFallingProducts())
                if (seen.insert(product).second)
                    created.emplace_back(nullptr, product->IsBad());
        }
        return created;
    }
    // Pictures of the products in the air.
    std::set<std::string> FallingPictures() const
    {
        std::set<std::string> pictures;
        for (const TVLStackerProduct* product : mLevel->GetFallingProducts())
            pictures.insert(product->GetPicture().get_utf8());
        return pictures;
    }
};

} // namespace

TEST_F(StackerTutorialTest, PlayResumesTheFirstStepWhichLetsNoBadProductFall)
{
    TVLStackerLevel& level = Build();
    EXPECT_FALSE(mTutorial->Active());
    RunToPlay();
    EXPECT_TRUE(mTutorial->Active()) << "play begins with the first hint";
    EXPECT_EQ(unsigned(kStCollectDiffFood), mTutorial->GetCurrentStep());
    const auto created = Created(300);
    ASSERT_GE(created.size(), 10u);
    for (const auto& [element, bad] : created)
        EXPECT_FALSE(bad);
    (void)level;
}

TEST_F(StackerTutorialTest, AnOrderEndsTheFirstStepAndClearsTheAir)
{
    KeepStreamAway();
    TVLStackerLevel& level = Build();
    RunToPlay();
    Frames(20);
    ASSERT_FALSE(level.GetFallingProducts().empty());
    for (int i = 0; i < 5; ++i)
        Drop(Good(size_t(i % 2)));
    EXPECT_EQ(unsigned(kStCollectDish1), mTutorial->GetCurrentStep());
    EXPECT_TRUE(level.GetFallingProducts().empty());
    EXPECT_EQ(1, level.GetCompletedSets());
}

TEST_F(StackerTutorialTest, TheHintStepsCreateNothingAndTheirChannelsWait)
{
    for (unsigned step : {kStCollectDish1, kStCollectDish2, kStCollectTimer, kStCollectBadFood})
    {
        mLevel.reset();
        StartTutorial();
        TVLStackerLevel& level = Build();
        RunToPlay();
        TutorialTo(step);
        const float slot0 = level.GetSlots()[0].timer;
        const float slot1 = level.GetSlots()[1].timer;
        const size_t before = level.GetFallingProducts().size();
        Frames(40, 100);
        EXPECT_LE(level.GetFallingProducts().size(), before) << "step " << step;
        EXPECT_EQ(slot0, level.GetSlots()[0].timer) << "step " << step;
        EXPECT_EQ(slot1, level.GetSlots()[1].timer) << "step " << step;
    }
}

TEST_F(StackerTutorialTest, TheRunStepSendsOnlyTheFirstGoodProductAndItsRunSendsTheFirstBad)
{
    TVLStackerLevel& level = Build();
    RunToPlay();
    TutorialTo(kStCollectSameFood);
    level.OnMouseMove(TPoint{110, 0}); // out of the way
    Frames(200);
    const std::string first = Good(0)->Attribute("picture");
    EXPECT_EQ(std::set<std::string>{first}, FallingPictures());

    KeepStreamAway();
    for (int i = 0; i < 2; ++i)
        Drop(Good(0));
    EXPECT_EQ(unsigned(kStCollectSameFood), mTutorial->GetCurrentStep());
    Drop(Good(0));
    EXPECT_EQ(unsigned(kStCollectDish2), mTutorial->GetCurrentStep());
    EXPECT_EQ(1, level.GetCompletedSets());
    ASSERT_EQ(1u, level.GetFallingProducts().size()) << "the air is cleared for the first bad product";
    const TVLStackerProduct* bad = level.GetFallingProducts().front();
    EXPECT_TRUE(bad->IsBad());
    EXPECT_EQ(Bad(0)->Attribute("picture"), std::string(bad->GetPicture().get_utf8()));
    EXPECT_FLOAT_EQ(768.0f, bad->GetPosition().x);
    EXPECT_LT(bad->GetPosition().y, -400.0f);

    // The bad-product step holds it where its hint points.
    TutorialTo(kStCollectBadFood);
    EXPECT_FALSE(mTutorial->Active());
    for (int i = 0; i < 1000 && !mTutorial->Active(); ++i)
        Frames(1);
    EXPECT_TRUE(mTutorial->Active());
    Frames(100);
    ASSERT_EQ(1u, level.GetFallingProducts().size());
    EXPECT_EQ(TVLStackerLevel::kTutorialHoldPoint, level.GetFallingProducts().front()->GetPosition());
    // Once the step is over it falls on.
    mTutorial->SkipStep(false);
    Frames(10);
    EXPECT_GT(level.GetFallingProducts().front()->GetPosition().y, 250.0f);
}

TEST_F(StackerTutorialTest, BadProductsFallOnlyFromTheLastStepOn)
{
    TVLStackerLevel& level = Build();
    RunToPlay();
    TutorialTo(kStFinalTryMore);
    const auto created = Created(300);
    EXPECT_TRUE(std::any_of(created.begin(), created.end(), [](const auto& entry) { return entry.second; }));
    (void)level;
}

// Only bad products before the last step would drop entries for ever: the first good product
// stands in, with one debug line.
TEST_F(StackerTutorialTest, AStreamOfOnlyBadProductsBeforeTheLastStepFallsBackToTheFirstGood)
{
    Root(kLevelFile)->SetAttribute("product_bad_ratio_start", "1");
    Root(kLevelFile)->SetAttribute("product_bad_ratio_finish", "1");
    Testing::TDebugCapture capture;
    TVLStackerLevel& level = Build();
    RunToPlay();
    const auto created = Created(100);
    ASSERT_FALSE(created.empty());
    for (const auto& entry : created)
        EXPECT_FALSE(entry.second);
    EXPECT_EQ(std::set<std::string>{Good(0)->Attribute("picture")}, FallingPictures());
    EXPECT_TRUE(capture.Contains("only bad products")) << capture.Text();
    (void)level;
}

// An empty list could never fill its bag: the stream takes its products from the other list,
// and without any product nothing falls, while play still ends.
TEST_F(StackerTutorialTest, AnEmptyProductListIsReportedAndPlayStillEnds)
{
    const struct
    {
        const char* list;
        const char* line;
    } cases[] = {{"good", "no good product"}, {"bad", "no bad product"}};
    for (const auto& c : cases)
    {
        mLevel.reset();
        TResourceManager::GetInstance()->ReloadConfig();
        Root(kLevelFile)->SetAttribute("time", "2");
        Root(kLevelFile)->SetAttribute("product_delay_start", "0.1,0.2");
        Root(kLevelFile)->SetAttribute("product_delay_finish", "0.1,0.2");
        TiXmlElement* list = Root(kProductsFile)->FirstChildElement(c.list);
        while (list->FirstChild())
            list->RemoveChild(list->FirstChild());
        mTutorial->SkipAll(false);
        Testing::TDebugCapture capture;
        TVLStackerLevel& level = Build();
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Text();
        RunToPlay();
        const auto created = Created(30);
        EXPECT_FALSE(created.empty()) << c.list;
        for (int i = 0; i < 400 && !level.Finished(); ++i)
            Frames(1, 100);
        EXPECT_TRUE(level.Finished()) << c.list;
    }
    // Without the products file's lists at all nothing falls.
    mLevel.reset();
    TResourceManager::GetInstance()->ReloadConfig();
    Root(kProductsFile)->Clear();
    TVLStackerLevel& level = Build();
    RunToPlay();
    EXPECT_TRUE(Created(50).empty());
    EXPECT_TRUE(level.GetProductQueue().empty());
}

} // namespace stacker_test
