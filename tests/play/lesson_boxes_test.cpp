// The shipped lessons of worlds 2 to 5 place their hint boxes where they hide nothing the step
// asks for or the player acts on next: in every step, the box (360 x 150 at its position) lies
// clear of the lesson's Skip button, of the guests seated in the lesson so far (their bodies, order bubbles and money), of the
// seats a party may be dropped on and the parties in the line while the step lets them be picked
// up, and of every object the step leaves usable (its sources, stations or objects; with nothing
// locked, every seat and object of the room). Each lesson is checked on its own level of the
// game's pack, built as the game builds it; the context hints on every world's level 2, the news
// hint on a full level of each world.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ox/xml.h"
#include "play/level_fixture.h"
#include "support/asset_names.h"
#include "support/bubble_pulse.h"
#include "support/layout_buttons.h"
#include "support/screen_rects.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customer.h"
#include "restaurant/guests/customergroup.h"
#include "restaurant/guests/customerplace.h"
#include "restaurant/guests/customerqueue.h"
#include "restaurant/guests/guestfiles.h"
#include "restaurant/kitchen/source.h"
#include "restaurant/kitchen/station.h"
#include "restaurant/play/feedpoints.h"
#include "restaurant/play/level.h"
#include "restaurant/play/tutorialmanager.h"

using namespace VT51;

namespace restaurant_test {
namespace {

using VT51::Testing::Overlap;
using VT51::Testing::Text;

constexpr int kBoxWidth = 360, kBoxHeight = 150;

struct TLesson
{
    const char* name;
    int world;
    int levelInWorld;
    eTutorial first, last;
};

const TLesson kLessons[] = {
    {"Level11Soup", 2, 1, kTutorialLrSoupBegin, kTutorialLrSandwichEnd},
    {"Level12Celebrity", 2, 2, kTutorialCelebritySit, kTutorialCelebrityBonus},
    {"Level18FemaleCelebrity", 2, 8, kTutorialCustomerFemaleCelebrity1, kTutorialCustomerFemaleCelebrity3},
    {"Level21EyesAndPasta", 3, 1, kTutorialHhEyesBegin, kTutorialHhPastaEnd},
    {"Level22Mascot", 3, 2, kTutorialCustomerMascot1, kTutorialCustomerMascot3},
    {"Level31HamAndSub", 4, 1, kTutorialSubHamBegin, kTutorialSubEnd},
    {"Level32CellGuy", 4, 2, kTutorialCustomerCellguy1, kTutorialCustomerCellguy3},
    {"Level36Student", 4, 6, kTutorialCustomerStudent1, kTutorialCustomerStudent3},
    {"Level41Kebab", 5, 1, kTutorialTtBegin, kTutorialTtToCustomer},
    {"Level42Bookworm", 5, 2, kTutorialCustomerBookworm1, kTutorialCustomerBookworm3},
    {"LogRideHints", 2, 2, kTutorialCoffeeHint, kTutorialChiliHint},
    {"HauntedHouseHints", 3, 2, kTutorialCoffeeHint, kTutorialChiliHint},
    {"SubmarineHints", 4, 2, kTutorialCoffeeHint, kTutorialChiliHint},
    {"TreeTopsHints", 5, 2, kTutorialCoffeeHint, kTutorialChiliHint},
    // The news hint, on the fullest level of each world's first half that shows it.
    {"LogRideNews", 2, 3, kTutorialNewsHint, kTutorialNewsHint},
    {"HauntedHouseNews", 3, 4, kTutorialNewsHint, kTutorialNewsHint},
    {"SubmarineNews", 4, 4, kTutorialNewsHint, kTutorialNewsHint},
    {"TreeTopsNews", 5, 6, kTutorialNewsHint, kTutorialNewsHint},
};

void PrintTo(const TLesson& lesson, std::ostream* out)
{
    *out << lesson.name;
}

// Something the player looks at, and where it is drawn.
struct TNeeded
{
    std::string what;
    TRect where;
};

class LessonBoxes : public LevelTest, public ::testing::WithParamInterface<TLesson>
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        const TLesson& lesson = GetParam();
        LoadWorld(lesson.world);
        const std::string number = std::to_string(lesson.world);
        TiXmlElement* pack = PackRoot(PackFolder(lesson.world) + "pack" + number + ".xml", "levels");
        TiXmlElement* path = PackRoot(PackFolder(lesson.world) + "path" + number + ".xml", "path");
        ASSERT_NE(nullptr, pack);
        ASSERT_NE(nullptr, path);
        TiXmlElement* element = pack->FirstChildElement(("level" + std::to_string(lesson.levelInWorld)).c_str());
        ASSERT_NE(nullptr, element);
        Build(element, path, lesson.world, lesson.levelInWorld);
        TLRTutorialManager::m_this->Init();
        TLRTutorialManager::m_this->PrepareContextTutorial();
        SeatEveryone();
        StandTwoPartiesInLine();
        mSkip = VT51::Testing::WideButtonInLayout(VT51::Testing::AssetsFolder() / "scripts/log_ride/lr_game_loop.lua",
                                                  "lr_button_skip");
        ASSERT_LT(mSkip.left, mSkip.right) << "no Skip button in the level's layout";
    }

    // A guest waiting for its order at every seat: where each guest, its bubble (at the height of
    // its pulse, while the heroine carries what it asks for) and its money show.
    void SeatEveryone()
    {
        for (TLRCustomerPlace* seat : Level().GetPlaces())
        {
            TRect table; // its chair and tray, drawn while it is free
            const bool drawn = RestaurantObjectPicture(*seat, table);
            auto* guest = new TLRCustomer();
            guest->SetCustomerType(1);
            guest->SetOrder(TLROrder(kProductCola));
            guest->Init();
            seat->SetCustomer(guest); // the seat owns it
            guest->SetState(TLRCustomer::kStateWaitingForDish);
            guest->GetCloud().SetScale(VT51::Testing::LargestPulse(guestfiles::kBlinkCurves));
            TRect seen = VT51::Testing::ScreenRect(*guest->GetBody());
            seen.Union(seen, VT51::Testing::ScreenRect(*guest->GetCloud().GetBubbleSprite()));
            seen.Union(seen, VT51::Testing::ScreenRect(*guest->GetMoneySprite()));
            if (drawn)
                seen.Union(seen, table);
            mSeats.push_back(seen);
        }
    }

    void StandTwoPartiesInLine()
    {
        Level().ForceNextCustomer(2);
        const TLRCustomerQueue* line = Level().GetCustomerQueue();
        for (int place = 0; place < 2; ++place)
            if (const TLRCustomerGroup* party = line->GetGroup(place))
                for (const TLRCustomer* guest : party->GetCustomers())
                    mLine.push_back(VT51::Testing::ScreenRect(*guest->GetBody()));
        ASSERT_FALSE(mLine.empty());
    }

    // The seat an arrow pointing down onto a guest's head points at (index from 0), or -1.
    int SeatUnderArrow(const TLRTutorialManager::TPanelDesc& panel)
    {
        constexpr int kDown = 3;
        if (!panel.arrowShown || panel.arrowDirection != kDown || panel.arrowPosition.y < 120 ||
            panel.arrowPosition.y > 250)
            return -1;
        int nearest = -1;
        float best = 60.0f;
        for (size_t i = 0; i < Level().GetPlaces().size(); ++i)
        {
            const float distance =
                std::abs(Level().GetPlaces()[i]->GetCustomerPosition().x - float(panel.arrowPosition.x));
            if (distance < best)
            {
                best = distance;
                nearest = int(i);
            }
        }
        return nearest;
    }

    // A lesson's step that locks nothing stands over the room while the player plays on; the
    // context hints and the news are notes read before the player goes on, where the room is.
    static bool PlaysOn(eTutorial step, const TLRTutorialManager::TLockDesc& lock)
    {
        const bool note = (step >= kTutorialCoffeeHint && step <= kTutorialChiliHint) || step == kTutorialNewsHint;
        return !lock.lockAll && !note;
    }

    // The objects the step leaves usable (the trash bin, which every step does, left out); of a
    // step the player plays on under, the stations the heroine works at (stoves, machines, cola).
    std::vector<TNeeded> UsableObjects(eTutorial step, const TLRTutorialManager::TLockDesc& lock)
    {
        std::vector<TNeeded> usable;
        unsigned counted = 0;
        for (const TLRObject* object : Level().GetObjects())
        {
            bool used = PlaysOn(step, lock) && dynamic_cast<const TLRStation*>(object) != nullptr;
            if (lock.source && object->IsObjectID(kObjSource))
                used = static_cast<const TLRSource*>(object)->GetProductType() == lock.source;
            if (lock.station && object->IsObjectID(kObjStation))
                used = used || static_cast<const TLRStation*>(object)->IsProductType(lock.station);
            if (lock.object && object->IsObjectID(lock.object))
                used = used || lock.objectNumber == 0 || ++counted == lock.objectNumber;
            TRect picture;
            if (used && RestaurantObjectPicture(*object, picture))
                usable.push_back({"the " + std::string(TTags<eObjectID>::getTag(object->GetObjectID()).get_utf8()) +
                                      " \"" + object->GetName().get_utf8() + "\"",
                                  picture});
        }
        return usable;
    }

    std::vector<TRect> mSeats;
    std::vector<TRect> mLine;
    TRect mSkip;
};

TEST_P(LessonBoxes, NoHintBoxHidesWhatItsStepOrTheNextActionNeeds)
{
    const TLesson& lesson = GetParam();
    const TLRTutorialManager& manager = *TLRTutorialManager::m_this;
    std::set<int> seatsInPlay;
    int shown = 0;
    for (int step = lesson.first; step <= lesson.last; ++step)
    {
        const TLRTutorialManager::TPanelDesc& panel = manager.PanelDesc(eTutorial(step));
        const TLRTutorialManager::TLockDesc& lock = manager.LockDesc(eTutorial(step));
        // The lesson's guests sit where its steps send them and stay to the lesson's end.
        for (int seat = 0; seat < TLRTutorialManager::TLockDesc::kTableCount; ++seat)
            if (lock.lockAll && lock.places[size_t(seat)] == TLRTutorialManager::TLockDesc::kPlaceUnlocked)
                seatsInPlay.insert(seat);
        if (const int seat = SeatUnderArrow(panel); seat >= 0)
            seatsInPlay.insert(seat);
        if (panel.hideAll)
            continue;
        ++shown;
        std::vector<TNeeded> needed = UsableObjects(eTutorial(step), lock);
        // Shown at every step: a box under it has its first line hidden, and a tap aimed there
        // ends the whole lesson.
        needed.push_back({"the lesson's Skip button", mSkip});
        for (int seat : seatsInPlay)
            if (size_t(seat) < mSeats.size())
                needed.push_back({"the guest at seat " + std::to_string(seat + 1), mSeats[size_t(seat)]});
        // Every seat a party may be dropped on, and while the player plays on every guest and table.
        for (int seat = 0; seat < int(mSeats.size()); ++seat)
            if (PlaysOn(eTutorial(step), lock) ||
                (lock.unlockPickup && lock.places[size_t(seat)] != TLRTutorialManager::TLockDesc::kPlaceLocked))
                needed.push_back({"seat " + std::to_string(seat + 1) + ", open to the player", mSeats[size_t(seat)]});
        if (lock.lockAll && lock.unlockPickup)
            for (const TRect& guest : mLine)
                needed.push_back({"a party in the line", guest});
        const TRect box(panel.hintPosition.x, panel.hintPosition.y, panel.hintPosition.x + kBoxWidth,
                        panel.hintPosition.y + kBoxHeight);
        const std::string where = TTags<eTutorial>::getTag(eTutorial(step)).get_utf8();
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 1024 && box.bottom <= 768) << where;
        for (const TNeeded& thing : needed)
            EXPECT_FALSE(Overlap(box, thing.where))
                << where << ": the box " << Text(box) << " hides " << thing.what << " " << Text(thing.where);
    }
    EXPECT_GT(shown, 0);
}

// A step that leaves only particular seats usable points its arrow at one of them, so the player
// drops a guest where the lesson takes it (the celebrity lesson's "the table beside it" sent
// players to a table it refused).
TEST_P(LessonBoxes, AStepThatLeavesParticularSeatsUsablePointsAtOneOfThem)
{
    const TLesson& lesson = GetParam();
    const TLRTutorialManager& manager = *TLRTutorialManager::m_this;
    for (int step = lesson.first; step <= lesson.last; ++step)
    {
        const TLRTutorialManager::TLockDesc& lock = manager.LockDesc(eTutorial(step));
        std::set<int> usable;
        for (int seat = 0; seat < TLRTutorialManager::TLockDesc::kTableCount; ++seat)
            if (lock.lockAll && lock.places[size_t(seat)] == TLRTutorialManager::TLockDesc::kPlaceUnlocked)
                usable.insert(seat);
        if (usable.empty())
            continue;
        const int pointed = SeatUnderArrow(manager.PanelDesc(eTutorial(step)));
        EXPECT_TRUE(usable.count(pointed))
            << TTags<eTutorial>::getTag(eTutorial(step)).get_utf8() << ": its arrow points at seat " << pointed + 1;
    }
}

// A party the lesson lets the player drop on a table sits only where the lesson's later arrows
// point (the spaghetti lesson pointed "serve the guest" at the second table while the guest could
// sit at any free one).
TEST_P(LessonBoxes, ALessonsGuestSitsOnlyWhereItsLaterArrowsPoint)
{
    const TLesson& lesson = GetParam();
    const TLRTutorialManager& manager = *TLRTutorialManager::m_this;
    for (int step = lesson.first; step <= lesson.last; ++step)
    {
        const TLRTutorialManager::TLockDesc& lock = manager.LockDesc(eTutorial(step));
        if (!lock.lockAll || !lock.unlockPickup)
            continue;
        std::set<int> pointedLater;
        for (int later = step; later <= lesson.last; ++later)
        {
            if (later > step && manager.LockDesc(eTutorial(later)).unlockPickup)
                break; // the next party's steps
            if (const int seat = SeatUnderArrow(manager.PanelDesc(eTutorial(later))); seat >= 0)
                pointedLater.insert(seat);
        }
        if (pointedLater.empty())
            continue;
        for (int seat = 0; seat < int(Level().GetPlaces().size()); ++seat)
            if (lock.places[size_t(seat)] != TLRTutorialManager::TLockDesc::kPlaceLocked)
                EXPECT_TRUE(pointedLater.count(seat))
                    << TTags<eTutorial>::getTag(eTutorial(step)).get_utf8() << " lets the party sit at seat "
                    << seat + 1 << ", where no later arrow of its lesson points";
    }
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonBoxes, ::testing::ValuesIn(kLessons),
                         [](const ::testing::TestParamInfo<TLesson>& info) { return std::string(info.param.name); });

} // namespace
} // namespace restaurant_test
