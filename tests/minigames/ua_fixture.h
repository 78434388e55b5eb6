// The ground of the up-in-the-air tests: the minigame ground with the up-in-the-air files loaded
// and story level 12 (the log ride's second level, whose minigame is the tutorial's level) as the
// current level. TearDown empties the game's own effect pools too.
#pragma once

#include "minigame_data.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/fxcollectimage.h"
#include "minigames/up_in_the_air/fxfallimage.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "ox/xml.h"
#include "support/minigame_fixture.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

namespace ua_test {

constexpr unsigned kTutorialLevel = 12;
constexpr const char* kTutorialLevelFile = "config/minigame_up_in_the_air/level201.xml";
constexpr const char* kDefaultLevelFile = "config/minigame_up_in_the_air/level_default.xml";
constexpr const char* kRecipesFile = "config/minigame_up_in_the_air/recipes_log_ride.xml";
constexpr const char* kTutorialFile = "config/minigame_up_in_the_air/tutorial.xml";

using minigame_test::Data;

// The "minigame" element of a level file, to be changed by a test before the level is built.
inline VT51::TiXmlElement* Rules(const char* file = kTutorialLevelFile)
{
    VT51::TiXmlDocument* document = TResourceManager::GetInstance()->GetXml(file);
    return document ? document->FirstChildElement("minigame") : nullptr;
}

inline bool UaPoolsEmpty()
{
    return TStorage<TVLUaFxCollectImage>::mHolder.empty() && TStorage<TVLUaFxFlyImage>::mHolder.empty() &&
           TStorage<TVLUaFxFallImage>::mHolder.empty();
}

class UaTest : public minigame_test::MinigameTest
{
protected:
    // One frame of the game clock, as the effect and object tests step it.
    static constexpr uint32_t kFrameMs = 10;

    void SetUp() override
    {
        MinigameTest::SetUp();
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->EnqueueDirectory("config/minigame_up_in_the_air", true);
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
        SetCurrentLevel(kTutorialLevel);
    }
    void TearDown() override
    {
        TStorage<TVLUaFxCollectImage>::DestroyAll();
        TStorage<TVLUaFxFlyImage>::DestroyAll();
        TStorage<TVLUaFxFallImage>::DestroyAll();
        TVLUaFxCollectImage::ClearLanded();
        MinigameTest::TearDown();
    }
};

} // namespace ua_test
