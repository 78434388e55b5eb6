/*
 * Builds the surroundings a minigame test runs in and reads back what the tested code recorded.
 * SetUp goes from the restaurant base through configuration, random seed, utilities and
 * preferences to the game state, whose handler is given mWrites to record into. TearDown takes
 * these down in reverse, so that nothing outlives what it was built on. Records and EndRecord turn
 * the flat list of writes back into numbers.
 */
#include "support/minigame_fixture.h"

#include <cstdlib>

#include "minigames/framework/fxbonus.h"
#include "minigames/framework/fxstars.h"
#include "ox/gamestate.h"
#include "ox/prefsdb.h"
#include "progress/datacontainer.h"
#include "progress/progress_fixture.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/flights.h"
#include "toolkit/flytext.h"
#include "toolkit/gamerandom.h"
#include "toolkit/moution.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {

namespace {

// The pools are reached through static calls and belong to no single test, so effects left in them
// could carry over into the next one.
void DestroyEffects()
{
    TStorage<TVLFlyText>::DestroyAll();
    TStorage<TFxFlyImage>::DestroyAll();
    TStorage<TFxMoution>::DestroyAll();
    TStorage<TVLMgFxBonus>::DestroyAll();
    TStorage<TVLMgFxStars>::DestroyAll();
}

} // namespace

MinigameTest::MinigameTest() : RestaurantTest(1, {"config/levels/version1/tutorial.xml"}) {}

MinigameTest::~MinigameTest() = default;

void MinigameTest::SetUp()
{
    RestaurantTest::SetUp();
    TResourceManager* resources = TResourceManager::GetInstance();
    resources->EnqueueDirectory("config/minigame_flip_the_plate", true);
    // Stops after 100 calls even if the queue has not emptied, so a stuck load cannot hang the
    // test.
    for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
        resources->LoadConfig();
    TGameRandom::Seed(kRandomSeed);
    TUtils::Create();
    mPrefs = std::make_unique<TPrefsDB>(false);
    TDataContainer::Create(mPrefs.get());
    TGameState::RegisterHandler(new progress_test::TStateRecorder(&mWrites));
    TGameState::GetInstance(); // made now, deleted with its recorder when the test ends
    SetCurrentLevel(kTutorialLevel);
}

void MinigameTest::TearDown()
{
    DestroyEffects();
    TGameState::Delete();
    // The container was given a raw pointer to the preferences, so it goes before mPrefs frees
    // them.
    TDataContainer::Delete();
    mPrefs.reset();
    TUtils::Delete();
    RestaurantTest::TearDown();
}

void MinigameTest::ClockFrame(uint32_t ms, const std::function<void(float)>& update)
{
    // The timers move first, so the update sees the utilities' clocks already at this frame.
    Frame(ms, [&](float dt) {
        TUtils::GetInstance()->UpdateTimers();
        if (update)
            update(dt);
    });
}

void MinigameTest::SetCurrentLevel(unsigned level, int gameMode)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mGameMode = gameMode;
    progress->SetCurrLevelNum(level);
}

// The writes begin-status=X, add-value=1, add-value=0, end-status=X give the record {1, 0} for
// status X. Values outside such a pair are ignored, a repeated begin starts the record afresh, and
// one without its end is dropped.
std::vector<std::vector<long long>> MinigameTest::Records(const std::string& status) const
{
    std::vector<std::vector<long long>> records;
    std::vector<long long> values;
    bool inside = false;
    for (const std::string& write : mWrites)
    {
        if (write == "begin-status=" + status)
        {
            values.clear();
            inside = true;
        }
        else if (inside && write.rfind("add-value=", 0) == 0)
            values.push_back(std::atoll(write.c_str() + write.find('=') + 1));
        else if (inside && write == "end-status=" + status)
        {
            records.push_back(values);
            inside = false;
        }
    }
    return records;
}

// Takes the last two values of the last record, whatever stands before them: {3, 12, 45000} gives
// 12 dishes and 45000 milliseconds. With fewer than two values both stay -1, though the record
// still counts.
MinigameTest::TEndRecord MinigameTest::EndRecord(const std::string& status) const
{
    const std::vector<std::vector<long long>> records = Records(status);
    TEndRecord end;
    end.count = records.size();
    if (!records.empty() && records.back().size() >= 2)
    {
        end.dishes = records.back()[records.back().size() - 2];
        end.milliseconds = records.back().back();
    }
    return end;
}

} // namespace minigame_test
