// What the levels of the wave minigames (flip the plate, up in the air) do alike on each game's
// files: the countdown before play and a level without any level file. What only one game's level
// does is in its own level test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_names.h"
#include "level_ground.h"
#include "ox/platform.h"
#include "ox/stringtable.h"
#include "support/debug_capture.h"
#include "support/flytext_rect.h"
#include "toolkit/flytext.h"
#include "toolkit/localstring.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

template <class TGame>
class WaveLevelTest : public LevelGround<TGame>
{
};

using WaveLevelGames = ::testing::Types<FpLevelGame, UaLevelGame>;

TYPED_TEST_SUITE(WaveLevelTest, WaveLevelGames, GameNames);

TYPED_TEST(WaveLevelTest, CountdownFliesThreeTwoOneGoOneAfterAnotherThenPlayBegins)
{
    auto& level = this->Build();
    std::vector<std::string> texts;
    const TVLFlyText* last = nullptr;
    for (int i = 0; i < 2000 && level.GetState() == TypeParam::Level::kCountdown; ++i)
    {
        ASSERT_LE(TStorage<TVLFlyText>::mHolder.size(), 1u);
        this->Frames(1);
        const TVLFlyText* text =
            TStorage<TVLFlyText>::mHolder.empty() ? nullptr : *TStorage<TVLFlyText>::mHolder.begin();
        if (text && text != last)
        {
            last = text;
            texts.push_back(text->GetSprite()->mTextGraphic->GetText().get_utf8());
            // Placed by its first update, which the frame that made it has run.
            EXPECT_NEAR(TypeParam::kTextCentreX, Testing::DrawnTextCentreX(*text), 12) << texts.back();
        }
        if (level.GetState() == TypeParam::Level::kCountdown)
        {
            EXPECT_EQ(0, this->CountIn(TypeParam::kComing)) << "no wave before play";
        }
    }
    ASSERT_EQ(TypeParam::Level::kPlay, level.GetState());
    EXPECT_TRUE(TStorage<TVLFlyText>::mHolder.empty()) << "play begins after the go text has left";
    const TStringTable* strings = TPlatform::GetInstance()->GetStringTable();
    const std::vector<std::string> expected = {strings->GetString(TypeParam::kCountText, "3").get_utf8(),
                                               strings->GetString(TypeParam::kCountText, "2").get_utf8(),
                                               strings->GetString(TypeParam::kCountText, "1").get_utf8(),
                                               LocalString(TypeParam::kGoText).get_utf8()};
    EXPECT_EQ(expected, texts);
}

TYPED_TEST(WaveLevelTest, NoLevelFileAtAllIsReportedForTheScreenToSkip)
{
    this->Rules(TypeParam::kTutorialLevelFile)->SetValue("other");
    this->Rules(TypeParam::kDefaultLevelFile)->SetValue("other");
    Testing::TDebugCapture capture;
    auto& level = this->Build();
    EXPECT_FALSE(level.HasLevelFile());
    EXPECT_TRUE(TypeParam::Objects(level).empty());
    EXPECT_TRUE(capture.Contains("nothing to play"));
    for (int i = 0; i < 100 && !level.Finished(); ++i)
        this->Frames(1);
    EXPECT_TRUE(level.Finished());
}

} // namespace
} // namespace minigame_test
