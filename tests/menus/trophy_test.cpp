// The medals board and its trophies: the starting state from the medal flags, the additive
// fade-in on the menu clock ending in the shown state (saved, so the next board starts there),
// the window centred on the section's place with the picture's size, the outline, and sections
// or indexes that do not fit. The pictures load on a headless GL context.
#include <string>
#include <vector>

#include <filesystem>

#include "gles/gl_state_cache.h"
#include "hiscore_fixture.h"
#include "ox/assetmanager.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "support/debug_capture.h"
#include "support/gl_test_context.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace menus_test {
namespace {

// Makes trophies from a small configuration and checks their state, pictures and geometry. SetUp
// builds the ground in order: GL context, services, pictures, resources, then the medal flags.
// MakeTrophy creates the window through the script, and the trophy takes its state from the flags
// at its section's index. Step then moves the test clock, the menu clock and the trophy, in that
// order, which is how a fade advances. Trophies and tests share the flags in TUserData, so a
// finished fade is visible to the next trophy made.
constexpr const char* kTrophyFile = "config/trophy.xml";

class TrophyTest : public HiscoreEnvironmentTest
{
protected:
    void SetUp() override
    {
        // The context has to exist before anything that loads a texture, so it is made ahead of
        // the services and goes last in TearDown.
        mGl = std::make_unique<test::GlTestContext>(256, 256);
        ASSERT_TRUE(mGl->Valid());
        HiscoreEnvironmentTest::SetUp();
        mAssets = std::make_unique<TAssetManager>();
        // The odd width is deliberate: centring has to halve 61, which shows how the half pixel is
        // treated.
        Picture("ui/medal_on.png", 61, 40);
        Picture("ui/medal_off.png", 61, 40);
        // The file layer learns of the pictures written after the platform's start.
        TFile::ScanFolderForResources(str((mResources.Root() + "/assets").c_str()), str("."));
        // Each section covers one case: 'new' has an earned medal, 'locked' one not earned,
        // 'first' has no index and letters in its position, 'nopicture' names a file that is not
        // there, and 'outside' has an index beyond the medals. The bbox of 'new' has an odd number
        // of values so that one is left over.
        mFiles.Add(kTrophyFile,
                   "<trophy_holder>"
                   "<new tex_awarded='ui/medal_on.png' tex_disabled='ui/medal_off.png' position='200, 100' "
                   "rollover_position='200,150' rollover_text='storymode' index='3'>"
                   "<bbox a='-10' b='-5' c='10' d='-5' e='99'/></new>"
                   "<locked tex_awarded='ui/medal_on.png' tex_disabled='ui/medal_off.png' position='50,60' index='4'/>"
                   "<first tex_awarded='ui/medal_on.png' tex_disabled='ui/medal_off.png' position='x7 y9'/>"
                   "<nopicture tex_awarded='ui/none.png' position='0,0' index='3'/>"
                   "<outside tex_awarded='ui/medal_on.png' tex_disabled='ui/medal_off.png' position='0,0' index='40'/>"
                   "</trophy_holder>");
        // Alpha runs from 0 at 0 to 1 at 1.5 and stays constant outside the two points, so a step
        // past the end still gives 1.
        mFiles.Add(TTrophyObject::kFadeCurve,
                   "<Curves count='1'><Curve1 name='alpha' point_count='2' left_extension='Constant' "
                   "right_extension='Constant'><Point1 position='0 0' left_anchor='0 0' right_anchor='0.5 0.5'/>"
                   "<Point2 position='1.5 1' left_anchor='-0.5 -0.5' right_anchor='0 0'/></Curve1></Curves>");
        // Both resources are loaded before a trophy is made, since the trophy's layout refers to
        // its configuration by this path.
        TResourceManager::GetInstance()->LoadXml(kTrophyFile);
        TResourceManager::GetInstance()->LoadXml(TTrophyObject::kFadeCurve);
        TUserData& progress = *TUserData::GetInstance();
        // The two flags give the starting states: medal 3 is earned but not yet shown and fades
        // in, medal 0 is earned and shown, and medal 4 of 'locked' stays unearned.
        progress.mMedals[3] = 1;
        progress.mMedals[0] = 1;
        progress.mMedalsShown[0] = 1;
    }

    void TearDown() override
    {
        // The services go first, then the assets, the renderer and the state cache; the context
        // outlives them so that whatever they release still has one.
        HiscoreEnvironmentTest::TearDown();
        mAssets.reset();
        TRenderer::ShutDown();
        TGlStateCache::DeleteInstance();
        mGl.reset();
    }

    void Picture(const std::string& name, int width, int height)
    {
        // Four bytes for each pixel, all 200, so the picture is light grey and partly transparent.
        const std::vector<uint8_t> rgba(size_t(width * height * 4), 200);
        std::filesystem::create_directories(mResources.Root() + "/assets/ui");
        ASSERT_TRUE(test::SavePng(mResources.Root() + "/assets/" + name, rgba, width, height));
    }

    // Returns null when the script made no such window. The counter keeps names apart, as in
    // trophy_new1 and trophy_new2, so that a second trophy of the same section is found by Child
    // instead of the first.
    TTrophyObject* MakeTrophy(const char* section)
    {
        const std::string name = std::string("trophy_") + section + std::to_string(++mMade);
        const std::string layout =
            "MakeDialog{ Window{ name = 'board_" + name + "', x = 0, y = 0, w = 800, h = 600, TrophyObject{ name = '" +
            name + "', config = 'config/trophy.xml', section = '" + section + "', rollover = 'tip' } } }";
        mWindows->DoLuaString(mScreen, layout.c_str());
        TWindow* window = Child(name.c_str());
        return window ? window->GetCast<TTrophyObject>() : nullptr;
    }

    // One menu-clock step of 0.1 s and the trophy's task.
    void Step(TTrophyObject& trophy)
    {
        // The order matters: UpdateTimers has to see the advanced time, and the trophy has to see
        // the updated menu clock, or the fade would lag one step behind.
        mTime.Advance(100);
        TUtils::GetInstance()->UpdateTimers();
        trophy.OnTaskAnimate();
    }

    int mMade = 0;
    std::unique_ptr<test::GlTestContext> mGl;
    std::unique_ptr<TAssetManager> mAssets;
};

TEST_F(TrophyTest, ANewMedalFadesInAdditivelyAndIsThenShownForGood)
{
    TTrophyObject* trophy = MakeTrophy("new");
    ASSERT_NE(nullptr, trophy);
    ASSERT_NE(nullptr, trophy->GetAwardedSprite());
    EXPECT_EQ(TTrophyObject::kShowing, trophy->GetState());
    EXPECT_EQ(3, trophy->GetMedalIndex());
    EXPECT_TRUE(trophy->GetAwardedSprite()->IsVisible());
    // Both pictures are visible during the fade, as the awarded one is added over the disabled
    // one.
    EXPECT_TRUE(trophy->GetDisabledSprite()->IsVisible());
    EXPECT_EQ(TEffect::kBlendAdditiveAlpha, trophy->GetAwardedSprite()->mDrawSpec.mBlendMode);

    Step(*trophy); // the clock's first update has no step
    // Eight steps make 0.8 s, a little past the middle of the curve's 1.5, so alpha lies well
    // inside the limits below.
    for (int i = 0; i < 8; ++i)
        Step(*trophy);
    const float middle = trophy->GetAwardedSprite()->mDrawSpec.mAlpha;
    EXPECT_GT(middle, 0.1f);
    EXPECT_LT(middle, 0.9f);
    EXPECT_EQ(TTrophyObject::kShowing, trophy->GetState());
    // About seven more steps finish the curve; the limit of 20 turns a fade that does not end into
    // a failed expectation instead of an endless loop.
    for (int i = 0; i < 20 && trophy->GetState() == TTrophyObject::kShowing; ++i)
        Step(*trophy);
    EXPECT_EQ(TTrophyObject::kShown, trophy->GetState());
    // At the end the sprite returns to normal blending at full alpha and the disabled picture is
    // hidden, so nothing of the additive look remains.
    EXPECT_EQ(TEffect::kBlendAlpha, trophy->GetAwardedSprite()->mDrawSpec.mBlendMode);
    EXPECT_EQ(1.0f, trophy->GetAwardedSprite()->mDrawSpec.mAlpha);
    EXPECT_FALSE(trophy->GetDisabledSprite()->IsVisible());
    EXPECT_EQ(1, TUserData::GetInstance()->mMedalsShown[3]);

    // Saved with the profile: the progress read again opens the medal shown.
    TUserData::GetInstance()->mMedalsShown[3] = 0;
    // The flag was just cleared in memory, so a 1 after Load can only come from the saved profile.
    TUserData::GetInstance()->Load();
    EXPECT_EQ(1, TUserData::GetInstance()->mMedalsShown[3]);
    TTrophyObject* again = MakeTrophy("new");
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(TTrophyObject::kShown, again->GetState());
}

TEST_F(TrophyTest, ALockedMedalShowsOnlyItsDisabledPicture)
{
    TTrophyObject* trophy = MakeTrophy("locked");
    ASSERT_NE(nullptr, trophy);
    EXPECT_EQ(TTrophyObject::kNotEarned, trophy->GetState());
    EXPECT_FALSE(trophy->GetAwardedSprite()->IsVisible());
    EXPECT_TRUE(trophy->GetDisabledSprite()->IsVisible());
}

TEST_F(TrophyTest, TheWindowIsCentredOnThePositionWithTheAwardedPicturesSize)
{
    TTrophyObject* trophy = MakeTrophy("new");
    ASSERT_NE(nullptr, trophy);
    EXPECT_EQ(61, trophy->GetWindowWidth());
    EXPECT_EQ(40, trophy->GetWindowHeight());
    // 61 / 2 is 30 in whole numbers, giving a left edge of 170; the top is 100 - 20 = 80.
    EXPECT_EQ(200 - 30, trophy->GetLeft()) << "an odd width drops the half pixel";
    EXPECT_EQ(100 - 20, trophy->GetTop());
    EXPECT_EQ(TPoint(200, 150).x, trophy->GetRolloverPosition().x);
    EXPECT_EQ("tip", std::string(trophy->GetRolloverWindow().get_utf8()));
    // Five attributes give two points, moved by the position.
    const TPoly& outline = trophy->GetBoundingPolygon();
    // The pairs (-10,-5) and (10,-5) become (190,95) and (210,95) after adding the position
    // 200,100; the fifth value has no partner and makes no point.
    ASSERT_EQ(2, outline.Count());
    EXPECT_EQ(190.0f, outline[0].x);
    EXPECT_EQ(95.0f, outline[0].y);
    EXPECT_EQ(210.0f, outline[1].x);
}

TEST_F(TrophyTest, ASectionWithoutIndexIsMedalZero)
{
    TTrophyObject* trophy = MakeTrophy("first");
    ASSERT_NE(nullptr, trophy);
    EXPECT_EQ(0, trophy->GetMedalIndex());
    EXPECT_EQ(TTrophyObject::kShown, trophy->GetState()) << "medal 0 is earned and shown";
    // The position 'x7 y9' is read as 7 and 9, so the corner lands at -23, -11: a negative place
    // is kept and not moved to the edge.
    EXPECT_EQ(7 - 30, trophy->GetLeft());
    EXPECT_EQ(9 - 20, trophy->GetTop());
}

TEST_F(TrophyTest, AnIndexOutsideTheMedalsIsNeverEarnedNorWritten)
{
    TUserData& progress = *TUserData::GetInstance();
    // Copies of both arrays are taken before the trophy exists, so a change made by its creation
    // would show as well as one made by SetState.
    const std::vector<int> earned(progress.mMedals, progress.mMedals + TUserData::kMedalCount);
    const std::vector<int> shown(progress.mMedalsShown, progress.mMedalsShown + TUserData::kMedalCount);
    TTrophyObject* trophy = MakeTrophy("outside");
    ASSERT_NE(nullptr, trophy);
    EXPECT_EQ(TTrophyObject::kNotEarned, trophy->GetState());
    // For a valid index, reaching this state marks the medal as shown; here there is no medal to
    // mark.
    trophy->SetState(TTrophyObject::kShown);
    EXPECT_EQ(earned, std::vector<int>(progress.mMedals, progress.mMedals + TUserData::kMedalCount));
    EXPECT_EQ(shown, std::vector<int>(progress.mMedalsShown, progress.mMedalsShown + TUserData::kMedalCount));
}

TEST_F(TrophyTest, AMissingSectionOrPictureDrawsNothing)
{
    // The capture starts before the trophies are made, because the messages checked below are
    // written while they read their sections.
    Testing::TDebugCapture debug;
    TTrophyObject* trophy = MakeTrophy("absent");
    ASSERT_NE(nullptr, trophy);
    EXPECT_EQ(TTrophyObject::kNotEarned, trophy->GetState());
    EXPECT_EQ(nullptr, trophy->GetAwardedSprite());
    // Drawing without sprites has to come back without touching them.
    trophy->Draw();
    TTrophyObject* unpictured = MakeTrophy("nopicture");
    ASSERT_NE(nullptr, unpictured);
    EXPECT_EQ(0, unpictured->GetWindowWidth()) << "no picture, no size";
    EXPECT_EQ(TTrophyObject::kShowing, unpictured->GetState()) << "the medal's state still holds";
    EXPECT_TRUE(debug.Contains("Trophy: no section \"absent\"")) << debug.Text();
    EXPECT_TRUE(debug.Contains("Trophy: no picture \"ui/none.png\"")) << debug.Text();
    EXPECT_EQ(0, TUserData::GetInstance()->mMedalsShown[3]) << "nothing marked through a broken section";
}

TEST_F(TrophyTest, TheBoardAsksItsScriptToOfferTheSubmission)
{
    // The counter function must be in place before the board is made, as the board calls it during
    // its creation; a count of 1 also rules out a second call.
    mWindows->DoLuaString(mScreen, "gUpdates = 0 function UpdateSubmit() gUpdates = gUpdates + 1 end");
    mWindows->DoLuaString(mScreen, "MakeDialog{ MedalsWindow{ name = 'medals', x = 0, y = 0, w = 800, h = 600 } }");
    ASSERT_NE(nullptr, Child("medals"));
    EXPECT_EQ("1", Eval("gUpdates"));
}

} // namespace
} // namespace menus_test
