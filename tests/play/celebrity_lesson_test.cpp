// The celebrity lesson of story level 12 as the game ships it (its level, its walk grid, its
// tutorial file): however quickly or slowly the player seats the two parties at the first table,
// the celebrity asks her neighbour for a photo and the lesson goes on to it; and a second visit
// of the level plays the lesson as the first did.
#include <gtest/gtest.h>

#include <string>

#include "play/level_fixture.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/play/level.h"
#include "restaurant/play/tutorialmanager.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr int kCelebrityLevel = 12;
constexpr int kLessonFrameMs = 100;

class CelebrityLessonPlay : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        LoadWorld(2);
        mPack = PackRoot(PackFolder(2) + "pack2.xml", "levels");
        mPath = PackRoot(PackFolder(2) + "path2.xml", "path");
        ASSERT_NE(nullptr, mPack);
        ASSERT_NE(nullptr, mPath);
    }

    // The level built as the game builds it, its lesson started as its start panel closes.
    TLRLevel& Enter()
    {
        TLRLevel& level = Build(mPack->FirstChildElement("level2"), mPath, 2, 2);
        TLRTutorialManager::m_this->StartTutorial(kCelebrityLevel);
        return level;
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += kLessonFrameMs / 1000.0f)
            Frame(kLessonFrameMs, [&](float dt) { Level().Update(dt); });
    }

    static eTutorial Step() { return TLRTutorialManager::m_this->GetCurrentStep(); }

    // The party by the door dragged onto the seat (numbered from 1) and dropped there.
    bool SeatTheFirstParty(int seat)
    {
        TLRCustomerGroup* party = Level().GetCustomerQueue()->GetGroup(0);
        if (!party || party->GetCustomers().empty())
            return false;
        const TVec2 body = party->GetCustomers().front()->GetPosition();
        const TPoint onGuest(int(body.x), int(body.y) - 50);
        const TVec2 chair = Level().GetPlaces()[size_t(seat - 1)]->GetCustomerPosition();
        const TPoint onChair(int(chair.x), int(chair.y) - 20);
        Level().OnMouseDown(onGuest);
        Level().OnMouseMove(TPoint(150, 400));
        Level().OnMouseMove(onChair);
        Level().OnMouseUp(onChair);
        Run(0.1f);
        return Level().GetPlaces()[size_t(seat - 1)]->GetCustomer() != nullptr;
    }

    // The lesson's opening: the two parties at the first table, the second one that many seconds
    // after the first; then the lesson's own time. The step the lesson reached.
    eTutorial SeatBothParties(float secondsBetween)
    {
        Run(2.0f); // the two parties walk in
        EXPECT_EQ(kTutorialCelebritySit, Step());
        EXPECT_TRUE(SeatTheFirstParty(1));
        Run(secondsBetween);
        EXPECT_EQ(kTutorialCelebritySit2, Step());
        EXPECT_TRUE(SeatTheFirstParty(2));
        for (int frame = 0; frame < 300 && Step() == kTutorialCelebrityOrder; ++frame)
            Run(0.1f);
        return Step();
    }

    TiXmlElement* mPack = nullptr;
    TiXmlElement* mPath = nullptr;
};

TEST_F(CelebrityLessonPlay, TheCelebrityAsksForHerPhotoHoweverQuicklyThePartiesAreSeated)
{
    for (float between : {0.2f, 2.0f, 5.0f, 12.0f})
    {
        SCOPED_TRACE("seated " + std::to_string(between) + " s apart");
        Enter();
        EXPECT_EQ(kTutorialCelebrityPhoto, SeatBothParties(between));
        const TLRCustomer* first = Level().GetPlaces()[0]->GetCustomer();
        const TLRCustomer* second = Level().GetPlaces()[1]->GetCustomer();
        ASSERT_TRUE(first && second);
        EXPECT_EQ(TLRCustomer::kStatePhoto, first->GetState());
        EXPECT_EQ(TLRCustomer::kStatePhoto, second->GetState());
        // The pose waits for the player: a minute on, the two still pose.
        Run(60.0f);
        EXPECT_EQ(kTutorialCelebrityPhoto, Step());
        DeleteLevel();
    }
}

TEST_F(CelebrityLessonPlay, ASecondVisitPlaysTheLessonAsTheFirstDid)
{
    for (int visit = 1; visit <= 2; ++visit)
    {
        SCOPED_TRACE("visit " + std::to_string(visit));
        Enter();
        EXPECT_EQ(kTutorialCelebrityPhoto, SeatBothParties(1.0f));
        // The photo taken (the heroine's visit), both order and the lesson lets the kitchen go.
        TLRCustomer* celebrity = Level().GetPlaces()[0]->GetCustomer();
        ASSERT_NE(nullptr, celebrity);
        celebrity->PhotoShot();
        Run(8.0f);
        EXPECT_EQ(kTutorialCelebrityWait, Step());
        for (int seat : {0, 1})
            EXPECT_EQ(TLRCustomer::kStateWaitingForDish, Level().GetPlaces()[size_t(seat)]->GetCustomer()->GetState())
                << "seat " << seat + 1;
        // Left half-way, as through the pause panel's main menu.
        DeleteLevel();
    }
}

} // namespace
} // namespace restaurant_test
