// The pirate ship's lessons checked against the picture the player sees, at every step that waits
// for a tap or a drop: each lesson's feed played as a new player plays it (5 seconds of game time
// before each tap, aiming at the middle of each object's picture), and whenever the lesson waits
// for the next tap or drop, a picking pass over the level as drawn then. At points spread over each
// object's pixels that no object drawn above it covers, a tap reaches that object where the step
// leaves it usable (a barrel table: a seat of it the step leaves usable) and shows the refusal sign
// where the step holds it back (the parties waiting in line stand in front of it: a press on them
// takes the party); while a party is dragged, a drop on a table seats it at a free seat
// of that table the step leaves usable, or shows the refusal sign where there is none. The feed's
// own tap, made at one of those points, then does what the step asks: the lesson goes on, to its
// end, unskipped.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pirateship/play/level.h"
#include "pirateship/play/paneltutorial.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/carplace.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/mainst.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "support/picking_pass.h"
#include "support/ps_picking.h"
#include "toolkit/spriteholder.h"
#include "level_run.h"
#include "ps_level_run.h"
#include "ps_player_watch.h"
#include "screen_queries.h"

namespace VT51::Testing {
namespace {

constexpr int kLessonSamples = 8;

struct TPSLessonFeed
{
    const char* name;
    unsigned level;
    const char* feed;
    void (*prepare)(); // the progress the level needs once selected, or null
};

void PrintTo(const TPSLessonFeed& run, std::ostream* out)
{
    *out << run.name;
}

// Every story level of the pirate ship that teaches with a lesson.
const TPSLessonFeed kLessonFeeds[] = {
    {"Level1General", 1, "level1_lesson.feed", nullptr},
    {"Level2Cola", 2, "level2_paced.feed", nullptr},
    {"Level3Dessert", 3, "level3_paced.feed", nullptr},
    {"Level4DishOfTheDay", 4, "level4_lesson.feed", LeaveTheDishOfTheDay},
    {"Level5TwoStations", 5, "level5_lesson.feed", nullptr},
    {"Level6DriveUp", 6, "level6_lesson.feed", nullptr},
    {"Level7Celebrity", 7, "level7_lesson.feed", nullptr},
    {"Level8NewObjects", 8, "level8_lesson.feed", nullptr},
};

std::string At(const TPoint& point)
{
    return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

// A feed line cut where it waits: the wait for its condition (empty when it has none) and the
// line without it. Pictures are not taken: a "shot" line only waits.
struct TSplitLine
{
    std::string wait;
    std::string action;
    std::string event;
};

TSplitLine Split(const std::string& line)
{
    TSplitLine split;
    std::istringstream words(line);
    words >> split.event;
    std::string action = line;
    if (split.event == "shot")
        action = "wait" + line.substr(line.find(' ', 5));
    const size_t when = action.find(" when ");
    if (when == std::string::npos)
    {
        split.action = action;
        return split;
    }
    const size_t limit = action.find(" limit ");
    const std::string limitText =
        limit != std::string::npos && limit < when ? action.substr(limit, action.find(' ', limit + 7) - limit) : "";
    split.wait = "wait" + limitText + action.substr(when);
    split.action = split.event == "wait" || split.event == "shot" ? "" : action.substr(0, when);
    return split;
}

class PSLessonFeedPicking : public TGameCopyTest, public ::testing::WithParamInterface<TPSLessonFeed>
{
protected:
    static const TPSPanelTutorial* LessonPanel()
    {
        const TWindow* window = InAnyModal("ps_paneltutorial");
        return window ? window->GetCast<TPSPanelTutorial>() : nullptr;
    }

    static bool LessonRuns()
    {
        const TPSPanelTutorial* panel = LessonPanel();
        return panel && panel->GetCurrentTutorial() && !panel->GetCurrentTutorial()->IsOver();
    }

    // Plays the text of one feed line as the slow player does; empty, or why it stopped.
    std::string PlayLine(const std::string& text)
    {
        const std::string path = mResources.Root() + "/line.feed";
        std::ofstream(path) << text << "\n";
        return mRun.PlayFeedAsAPlayer(path, kNewPlayerPace);
    }

    // The pass over the level as drawn now: the barrel tables are objects 1 to pairs, the
    // kitchen's tappable objects follow.
    void ExpectTapsAndDropsFollowTheLocks(const TPSLevel& level, bool dragging, const std::string& where)
    {
        TPickingPass pass;
        const int pairs = PSTablePairs(level);
        for (int pair = 0; pair < pairs; ++pair)
            for (const TSpritePtr& sprite : PSTablePictures(level, pair))
                pass.Assign(sprite, pair + 1);
        const auto kitchen = pass.AssignEach(level.GetObjects(), pairs + 1, [&level](TPSGameObject& object) {
            return PSKitchenPictures(level, object);
        });
        // The parties waiting in line stand in front of the kitchen by the door: a press on them
        // takes the party, whatever they stand over.
        const int line = pairs + int(kitchen.size()) + 1;
        const TPSCustomerQueue& queue = *level.GetQueue();
        for (int place = 0; place < queue.GetPlaceCount(); ++place)
            if (const TPSCustomerGroup* party = queue.GetGroup(place))
                for (const TPSCustomer* guest : party->GetCustomers())
                    for (const TSpritePtr sprite :
                         {TSpritePtr(guest->GetBodySprite()), TSpritePtr(guest->GetLegsSprite())})
                        pass.Assign(sprite, line);
        pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
        ++mChecks;

        for (size_t i = 0; i < kitchen.size(); ++i)
        {
            TPSGameObject* object = kitchen[i];
            const std::string what = where + "object kind " + std::to_string(object->GetObjectID());
            for (const TPoint& point : pass.Samples(pairs + int(i) + 1, kLessonSamples))
            {
                const TPSGameObject* under = level.ObjectUnder(point);
                if (object->mLocked)
                    EXPECT_TRUE(!under && level.LockedObjectUnder(point))
                        << what << ", held back by the lesson, drawn at " << At(point) << ": "
                        << (under ? "a tap reaches kind " + std::to_string(under->GetObjectID()) : "no refusal sign");
                else
                    EXPECT_EQ(object, under) << what << " drawn at " << At(point) << ": a tap reaches "
                                             << (under ? std::to_string(under->GetObjectID()) : "nothing");
            }
        }

        const std::vector<TPSCustomerPlace*>& seats = level.GetTables();
        for (int pair = 0; pair < pairs; ++pair)
        {
            std::vector<const TPSCustomerPlace*> table;
            for (size_t seat = size_t(2 * pair); seat < size_t(2 * pair + 2) && seat < seats.size(); ++seat)
                table.push_back(seats[seat]);
            bool open = false, freeSeat = false;
            for (const TPSCustomerPlace* seat : table)
            {
                open = open || !seat->mLocked;
                freeSeat = freeSeat || (!seat->mLocked && !seat->GetCustomer());
            }
            const auto ofTable = [&table](const TPSGameObject* object) {
                for (const TPSCustomerPlace* seat : table)
                    if (object == seat)
                        return true;
                return false;
            };
            const std::string what = where + "table " + std::to_string(pair + 1);
            for (const TPoint& point : pass.Samples(pair + 1, kLessonSamples))
            {
                const TPSGameObject* under = level.ObjectUnder(point);
                if (open)
                    EXPECT_TRUE(ofTable(under) && !under->mLocked)
                        << what << " drawn at " << At(point) << ": a tap reaches "
                        << (under ? std::to_string(under->GetObjectID()) : "nothing");
                else
                    EXPECT_TRUE(!under && level.LockedObjectUnder(point))
                        << what << ", held back by the lesson, drawn at " << At(point) << ": "
                        << (under ? "a tap reaches kind " + std::to_string(under->GetObjectID()) : "no refusal sign");
                if (!dragging)
                    continue;
                const TPSCustomerPlace* seated = level.GetQueue()->HitPlaces(point);
                const bool sits = seated && ofTable(seated) && !seated->GetCustomer() && !seated->mLocked;
                if (freeSeat)
                    EXPECT_TRUE(sits) << what << ": a party dropped at " << At(point)
                                      << " is refused, though a seat the lesson leaves usable is free";
                else
                    EXPECT_TRUE(!sits && level.GetQueue()->OverSeats(point))
                        << what << ": a party dropped at " << At(point)
                        << (sits ? " sits, though the lesson holds every free seat back" : ": no refusal sign");
            }
        }
    }

    // The lesson's arrows point at what the step names and never lie over it: every object the
    // step leaves usable (a kitchen object, and the sign a stove asks with: level 1's arrows lay over
    // the paddle in it; a table with a usable seat; the car at an open window) keeps all but a small share of its drawn pixels clear of the arrows.
    void ExpectArrowsLeaveWhatTheyNameSeen(const TPSLevel& level, const std::string& where)
    {
        constexpr float kMostUnderArrows = 0.1f;
        constexpr int kArrows = 1000;
        const TPSPanelTutorial* panel = LessonPanel();
        std::vector<TSpritePtr> drawn = TSpriteHolder::GetInstance()->GetSprites();
        TPickingPass pass;
        pass.PaintOthers(true);
        bool pointing = false;
        for (size_t index = 0; index < 2; ++index)
            if (const TAnimatedSpritePtr& arrow = panel->GetArrow(index); arrow && arrow->IsVisible())
            {
                pass.Assign(arrow, kArrows);
                drawn.push_back(arrow); // the panel draws its arrows over the overlay
                pointing = true;
            }
        if (!pointing)
            return;
        std::vector<std::pair<int, std::string>> named;
        const int pairs = PSTablePairs(level);
        for (int pair = 0; pair < pairs; ++pair)
        {
            bool open = false;
            for (size_t seat = size_t(2 * pair); seat < size_t(2 * pair + 2) && seat < level.GetTables().size(); ++seat)
                open = open || !level.GetTables()[seat]->mLocked;
            if (!open)
                continue;
            for (const TSpritePtr& sprite : PSTablePictures(level, pair))
                pass.Assign(sprite, pair + 1);
            named.push_back({pair + 1, "table " + std::to_string(pair + 1)});
        }
        int id = pairs + 1;
        for (TPSGameObject* object : level.GetObjects())
        {
            const std::vector<TSpritePtr> pictures = PSKitchenPictures(level, *object);
            if (object->mLocked || pictures.empty())
                continue;
            for (const TSpritePtr& sprite : pictures)
                pass.Assign(sprite, id);
            named.push_back({id++, "object kind " + std::to_string(object->GetObjectID())});
            // The tool a stove asks for, in its bubble above it, is what the player looks for.
            if (auto* stove = dynamic_cast<TPSMainSt*>(object); stove && stove->GetCloud().GetBubbleSprite()->IsVisible())
            {
                pass.Assign(stove->GetCloud().GetBubbleSprite(), id);
                for (int slot = 0; slot < TPSItem::kSlots; ++slot)
                    pass.Assign(stove->GetCloud().GetItemPicture().GetComponent(slot), id);
                named.push_back({id++, "the sign of the stove at " + std::to_string(int(stove->GetPosition().x))});
            }
        }
        // The car at the window, where the step leaves the window usable.
        if (const TPSCarPlace* window = level.GetCarPlace(); window && !window->mLocked && window->GetCar())
        {
            const TPSCar& car = *window->GetCar();
            for (const TSpritePtr& sprite : {TSpritePtr(car.GetCarSprite()), TSpritePtr(car.GetBody()),
                                             TSpritePtr(car.GetMask()), TSpritePtr(car.GetMoodSprite())})
                pass.Assign(sprite, id);
            named.push_back({id++, "the car at the window"});
        }
        pass.Draw(drawn);
        for (const auto& [object, what] : named)
            EXPECT_LE(pass.CoveredShareBy(object, {kArrows}), kMostUnderArrows)
                << where << what << " lies " << int(100.0f * pass.CoveredShareBy(object, {kArrows}))
                << " % under the lesson's arrow";
        ++mArrowChecks;
    }

    TLevelRun mRun;
    TPSPlayerWatch mPlayer; // the guests and the kitchen, as the paced feeds wait on them
    int mChecks = 0;
    int mArrowChecks = 0;
};

TEST_P(PSLessonFeedPicking, EveryStepWaitingForATapOrDropTakesItWhereObjectsAreDrawn)
{
    const TPSLessonFeed& run = GetParam();
    ASSERT_TRUE(mRun.Launched()) << "no OpenGL ES 1.1 context on this machine";
    ASSERT_TRUE(mRun.StartAtTheMenu()) << mDebug.Text();
    mRun.OpenLevelScreen(run.level);
    if (run.prepare)
        run.prepare();
    std::ifstream feed(std::string(OX_TEST_SOURCE_DIR) + "/tests/e2e/feeds/" + run.feed);
    ASSERT_TRUE(feed) << run.feed;
    bool lessonSeen = false;
    std::string line;
    for (int number = 1; std::getline(feed, line); ++number)
    {
        if (line.empty() || line[0] == '#')
            continue;
        const TSplitLine split = Split(line);
        const std::string where = std::string(run.feed) + ":" + std::to_string(number) + " (" + line + "): ";
        if (!split.wait.empty())
            ASSERT_EQ("", PlayLine(split.wait)) << where << mDebug.Text();
        const bool tap = split.event == "tap" || split.event == "press" || split.event == "doubletap";
        const bool drop = split.event == "release";
        if ((tap || drop) && LessonRuns())
        {
            lessonSeen = true;
            const TPSLevel* level = PSLevel();
            ASSERT_NE(nullptr, level) << where;
            ExpectTapsAndDropsFollowTheLocks(*level, drop, where);
            ExpectArrowsLeaveWhatTheyNameSeen(*level, where);
        }
        else if (lessonSeen && !LessonRuns())
            break; // the lesson is over: the rest of the level is the other checks'
        if (!split.action.empty())
            ASSERT_EQ("", PlayLine(split.action)) << where << mDebug.Text();
    }
    EXPECT_TRUE(lessonSeen) << "the lesson never waited for a tap";
    EXPECT_FALSE(LessonRuns()) << "the feed ended before the lesson";
    const TPSPanelTutorial* panel = LessonPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->IsSkipped()) << "the lesson was skipped";
    EXPECT_FALSE(mDebug.Contains("Lua Error")) << mDebug.Text();
    std::printf("[ note ] %s: %d steps checked, %d with arrows\n", run.name, mChecks, mArrowChecks);
    EXPECT_EQ(0, mRun.Close());
}

INSTANTIATE_TEST_SUITE_P(Lessons, PSLessonFeedPicking, ::testing::ValuesIn(kLessonFeeds),
                         [](const ::testing::TestParamInfo<TPSLessonFeed>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace VT51::Testing
