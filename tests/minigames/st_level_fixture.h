// The ground of the stacker level's tests: the minigame ground with the stacker's files loaded,
// story level 23 (the haunted house's tutorial level, level302.xml) current, the platform's
// random numbers seeded, and the positions the status panel would have written. Tests change the
// cached files in place before Build to try other data; the cache is made anew for every test.
//
//   TVLStackerLevel& level = Build();
//   RunToPlay();
//   Drop(Good(0));            // a good product falls onto the stack and is caught
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "minigame_data.h"
#include "minigames/framework/tutorial.h"
#include "minigames/stacker/datakeys.h"
#include "minigames/stacker/level.h"
#include "minigames/stacker/product.h"
#include "minigames/stacker/tutorialsteps.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "support/minigame_fixture.h"
#include "toolkit/resourcemanager.h"

namespace stacker_test {

constexpr unsigned kStackerLevel = 23;
constexpr uint32_t kFrameMs = 20;
constexpr const char* kLevelFile = "config/minigame_stacker/level302.xml";
constexpr const char* kDefaultFile = "config/minigame_stacker/level_default.xml";
constexpr const char* kCommonFile = "config/minigame_stacker/common.xml";
constexpr const char* kProductsFile = "config/minigame_stacker/products_haunted_house.xml";
constexpr const char* kTutorialFile = "config/minigame_stacker/tutorial.xml";
const VT51::TVec2 kDish(900.0f, 100.0f);
const VT51::TVec2 kTimer(40.0f, 20.0f);

inline VT51::TiXmlElement* Root(const char* file)
{
    VT51::TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(file);
    return document ? document->FirstChildElement() : nullptr;
}

using minigame_test::Data;

class StackerTest : public minigame_test::MinigameTest
{
protected:
    void SetUp() override
    {
        MinigameTest::SetUp();
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory("config/minigame_stacker", true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        SetCurrentLevel(kStackerLevel);
        VT51::TPlatform::GetInstance()->GetPlatformData()->GetRandom().Seed(minigame_test::kRandomSeed);
        Data().SetFloat(stkeys::kDishPosX, kDish.x);
        Data().SetFloat(stkeys::kDishPosY, kDish.y);
        Data().SetFloat(stkeys::kTimerPosX, kTimer.x);
        Data().SetFloat(stkeys::kTimerPosY, kTimer.y);
    }
    void TearDown() override
    {
        mLevel.reset();
        mTutorial.reset();
        MinigameTest::TearDown();
    }

    TVLStackerLevel& Build()
    {
        mLevel.reset();
        mLevel = std::make_unique<TVLStackerLevel>();
        return *mLevel;
    }
    // The tutorial of the lesson level, as the screen makes it.
    TVLMgTutorial& StartTutorial()
    {
        mTutorial.reset(); // the singleton's place is cleared by whichever instance goes
        mTutorial = std::make_unique<TVLMgTutorial>(kTutorialFile, unsigned(kStStepCount), ParseStTutorialStep);
        return *mTutorial;
    }
    // Moves the tutorial on to the step.
    void TutorialTo(unsigned step)
    {
        while (mTutorial->GetCurrentStep() < step)
            mTutorial->SkipStep(false);
    }
    // Frames of the game clock through the level (the tutorial's clock locks are left out: the
    // tests place the steps themselves).
    void Frames(int count, uint32_t ms = kFrameMs)
    {
        for (int i = 0; i < count; ++i)
            ClockFrame(ms, [&](float dt) { mLevel->Update(dt); });
    }
    void RunToPlay()
    {
        for (int i = 0; i < 1000 && mLevel->GetState() == TVLStackerLevel::kCountdown; ++i)
            Frames(1, 50);
        ASSERT_EQ(TVLStackerLevel::kPlay, mLevel->GetState());
    }
    // The stream's products start far above the screen, so only dropped ones come near.
    static void KeepStreamAway() { Root(kCommonFile)->SetAttribute("product_start_y_range", "-90000,-90000"); }

    const VT51::TiXmlElement* Good(size_t index) const { return mLevel->GetGoodProducts()[index]; }
    const VT51::TiXmlElement* Bad(size_t index) const { return mLevel->GetBadProducts()[index]; }
    static VT51::TiXmlElement* ProductElement(const char* list, int index)
    {
        VT51::TiXmlElement* element = Root(kProductsFile)->FirstChildElement(list)->FirstChildElement();
        for (int i = 0; i < index; ++i)
            element = element->NextSiblingElement();
        return element;
    }

    // A product starts just above the catch area and falls until it is caught or gone; answers
    // the frames it took.
    int Drop(const VT51::TiXmlElement* element, bool bad = false)
    {
        const TFRect area = mLevel->GetCatchPoly().GetBoundingBox();
        const float x = (area.left + area.right) * 0.5f;
        mLevel->CreateProduct(element, bad, VT51::TVec2(x, area.top - 45.0f));
        const TVLStackerProduct* dropped = mLevel->GetFallingProducts().back();
        int frames = 0;
        for (; frames < 200 && Falling(dropped); ++frames)
            Frames(1);
        return frames;
    }

    bool Falling(const TVLStackerProduct* product) const
    {
        const auto& falling = mLevel->GetFallingProducts();
        return std::find(falling.begin(), falling.end(), product) != falling.end();
    }

    std::unique_ptr<TVLMgTutorial> mTutorial;
    std::unique_ptr<TVLStackerLevel> mLevel;
};

} // namespace stacker_test
