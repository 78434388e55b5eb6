// The ground of the tests of a minigame's level whose play is tapping objects of waves (flip the
// plate's plates, up in the air's products): the level built on the game's files, frames of the
// game clock as the screen runs them (the level stands still while the tutorial locks the clock),
// the tutorial of the lesson's level, and the player's taps on the objects the set needs.
//
//   class FpLevelTest : public LevelGround<FpLevelGame> {};
//   Build(); RunToPlay(); CompleteOneSet(); Frames(50);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "minigames/flip_the_plate/datakeys.h"
#include "minigames/flip_the_plate/level.h"
#include "minigames/flip_the_plate/plate.h"
#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/level.h"
#include "minigames/up_in_the_air/object.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "progress/datacontainer.h"
#include "support/debug_capture.h"
#include "support/minigame_fixture.h"
#include "toolkit/resourcemanager.h"
#include "ua_fixture.h"

namespace minigame_test {

constexpr uint32_t kLevelFrameMs = 20;

// Flip the plate: plates turned up in waves; a set is three taps on plates of the needed type.
struct FpLevelGame
{
    using Ground = MinigameTest;
    using Level = TVLFpLevel;
    using Object = TVLFpObject;
    static constexpr const char* kPrefix = "Fp";
    static constexpr const char* kTutorialLevelFile = "config/minigame_flip_the_plate/level103.xml";
    static constexpr const char* kDefaultLevelFile = "config/minigame_flip_the_plate/level_default.xml";
    static constexpr const char* kCountText = "mg_fp_go_count";
    static constexpr const char* kGoText = "mg_fp_go";
    // Where the count-down, go and time-up texts stand: over the middle of the board of plates
    // (x 212 to 662), left of the order.
    static constexpr int kTextCentreX = 437;
    // The state of an object a wave brings on, and of one the player may tap.
    static constexpr int kComing = Object::kFlippingUp;
    static constexpr int kTappable = Object::kShown;
    static const VT51::str& CurrSubs() { return fpkeys::kCurrSubs; }
    static std::unique_ptr<TVLMgTutorial> MakeTutorial()
    {
        return std::make_unique<TVLMgTutorial>("config/minigame_flip_the_plate/tutorial.xml", kFpStepCount,
                                               ParseFpTutorialStep);
    }
    static const std::vector<Object*>& Objects(const Level& level) { return level.GetPlates(); }
    static bool Needed(const Level& level, const Object& object) { return object.GetType() == level.GetNeededType(); }
    // What the screen's status panel does in a frame.
    static void PanelFrame() {}
};

// Up in the air: products thrown up in waves; a set is a tap on each product of the recipe.
struct UaLevelGame
{
    using Ground = ua_test::UaTest;
    using Level = TVLUaLevel;
    using Object = TVLUaObject;
    static constexpr const char* kPrefix = "Ua";
    static constexpr const char* kTutorialLevelFile = ua_test::kTutorialLevelFile;
    static constexpr const char* kDefaultLevelFile = ua_test::kDefaultLevelFile;
    static constexpr const char* kCountText = "mg_ua_go_count";
    static constexpr const char* kGoText = "mg_ua_go";
    // The products rise across the whole screen: the texts stand in its middle.
    static constexpr int kTextCentreX = 512;
    static constexpr int kComing = Object::kRising;
    static constexpr int kTappable = Object::kUp;
    static const VT51::str& CurrSubs() { return uakeys::kCurrSubs; }
    static std::unique_ptr<TVLMgTutorial> MakeTutorial()
    {
        return std::make_unique<TVLMgTutorial>(ua_test::kTutorialFile, kUaStepCount, ParseUaTutorialStep, nullptr);
    }
    static const std::vector<Object*>& Objects(const Level& level) { return level.GetObjects(); }
    static bool Needed(const Level& level, const Object& object)
    {
        return level.GetStillNeeded().count(object.GetType()) != 0;
    }
    // The panel's side of a landed product: taken.
    static void PanelFrame() { TDataContainer::GetInstance()->SetInt(uakeys::kCollectedProduct, 0); }
};

template <class TGame>
class LevelGround : public TGame::Ground
{
protected:
    using TLevel = typename TGame::Level;
    using TObject = typename TGame::Object;

    void TearDown() override
    {
        mLevel.reset();
        mTutorial.reset();
        TGame::Ground::TearDown();
    }

    // The "minigame" element of a level file, to be changed by a test before the level is built.
    static VT51::TiXmlElement* Rules(const char* file = TGame::kTutorialLevelFile)
    {
        VT51::TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(file);
        return document ? document->FirstChildElement("minigame") : nullptr;
    }
    static TDataContainer& Data() { return *TDataContainer::GetInstance(); }
    static VT51::TPoint At(const TObject& object)
    {
        return VT51::TPoint{int(object.GetPosition().x), int(object.GetPosition().y)};
    }

    // The tutorial of the lesson's level, not yet begun, as the screen makes it.
    void StartTutorial() { mTutorial = TGame::MakeTutorial(); }
    TLevel& Build()
    {
        mLevel.reset();
        mLevel = std::make_unique<TLevel>();
        return *mLevel;
    }
    // Frames of the game clock through the level, as the screen runs them: the level stands
    // still while the tutorial locks the clock.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            this->ClockFrame(kLevelFrameMs, [&](float dt) {
                if (mTutorial)
                    mTutorial->Update(dt);
                mLevel->Update(mTutorial && mTutorial->LockedTimer() ? 0.0f : dt);
                TGame::PanelFrame();
            });
    }
    void RunToPlay()
    {
        for (int i = 0; i < 2000 && mLevel->GetState() == TLevel::kCountdown; ++i)
            Frames(1);
        ASSERT_EQ(TLevel::kPlay, mLevel->GetState());
    }
    // Runs until an object the player may tap is there, one the set needs or one it does not;
    // null when none is within the frames.
    TObject* WaitForTappable(bool needed, int maxFrames = 500)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            for (TObject* object : TGame::Objects(*mLevel))
                if (object->GetState() == TGame::kTappable && TGame::Needed(*mLevel, *object) == needed)
                    return object;
            Frames(1);
        }
        return nullptr;
    }
    // Taps objects the set needs until it is complete.
    void CompleteOneSet()
    {
        const int sets = Data().GetInt(TGame::CurrSubs(), 0);
        for (int taps = 0; taps < 20 && Data().GetInt(TGame::CurrSubs(), 0) == sets; ++taps)
        {
            TObject* object = WaitForTappable(true);
            ASSERT_NE(nullptr, object);
            mLevel->OnMouseDown(At(*object));
        }
        ASSERT_EQ(sets + 1, Data().GetInt(TGame::CurrSubs(), 0));
    }
    // The rules of the lesson's level file as the game read them, with the attributes given set.
    static VT51::TiXmlElement* FreshRules(const std::map<std::string, std::string>& attributes)
    {
        TResourceManager::GetInstance()->ReloadConfig();
        VT51::TiXmlElement* rules = Rules();
        for (const auto& [name, value] : attributes)
            rules->SetAttribute(VT51::str(name.c_str()), VT51::str(value.c_str()));
        return rules;
    }
    // A level built on data it cannot play: the debug line says why, play is over at once and the
    // level finishes (the screen then shows the result panel), its file still counted as there.
    void ExpectUnplayable(const std::string& name, const char* line)
    {
        SCOPED_TRACE(name);
        VT51::Testing::TDebugCapture capture;
        Build();
        EXPECT_TRUE(capture.Contains(line)) << capture.Text();
        EXPECT_EQ(TLevel::kTimeUp, mLevel->GetState());
        for (int i = 0; i < 100 && !mLevel->Finished(); ++i)
            Frames(1);
        EXPECT_TRUE(mLevel->Finished());
        EXPECT_TRUE(mLevel->HasLevelFile());
    }
    int CountIn(int state) const
    {
        const auto& objects = TGame::Objects(*mLevel);
        return int(std::count_if(objects.begin(), objects.end(),
                                 [state](const TObject* object) { return object->GetState() == state; }));
    }

    std::unique_ptr<TVLMgTutorial> mTutorial;
    std::unique_ptr<TLevel> mLevel;
};

} // namespace minigame_test
