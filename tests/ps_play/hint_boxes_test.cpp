// The shipped lessons of the pirate ship place their hint boxes where they hide neither the
// heroine at work nor what their arrows point at: the box (360 x 150) lies clear of her picture
// (70 x 112, standing on her feet) at every place she works from (each object's control point,
// each guest table's place, cells of 16 pixels), of each arrow's picture (64 x 40, its tip at
// its end, turned to its direction) and of the 80-pixel square beyond the tip where the object
// lies. The shop's lesson runs on the shop screen and is not one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "ox/drawspec.h"
#include "ox/rect.h"
#include "ox/xml.h"
#include "pirateship/play/room.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/table.h"
#include "progress/userdata.h"
#include "support/asset_names.h"
#include "support/bubble_pulse.h"
#include "support/layout_buttons.h"
#include "support/ps_level_fixture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The heroine's picture at every cell she works from.
std::vector<TRect> HeroineAtWork()
{
    const fs::path config = Testing::AssetsFolder() / "config";
    const std::regex controlPoint(R"re(control_pnt_x="(\d+)" control_pnt_y="(\d+)")re");
    const std::regex tablePlace(R"re(<place x="(\d+)" y="(\d+)")re");
    std::vector<TRect> pictures;
    const auto collect = [&pictures](const std::string& text, const std::regex& pattern) {
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        {
            const int feetX = std::stoi((*it)[1]) * 16 + 8, feetY = std::stoi((*it)[2]) * 16 + 8;
            pictures.emplace_back(feetX - 35, feetY - 112, feetX + 35, feetY);
        }
    };
    for (const auto& entry : fs::directory_iterator(config / "pirate_ship"))
        collect(ReadText(entry.path()), controlPoint);
    for (const auto& entry : fs::directory_iterator(config / "levels/version1"))
        if (entry.path().filename().string().rfind("pack", 0) == 0)
            collect(ReadText(entry.path()), tablePlace);
    return pictures;
}

// The arrow's picture and the square beyond its tip.
std::vector<TRect> ArrowAndTarget(const TiXmlElement* arrow)
{
    int x = 0, y = 0;
    arrow->Attribute("end_x", &x);
    arrow->Attribute("end_y", &y);
    const std::string direction = arrow->Attribute("direction") ? arrow->Attribute("direction") : "";
    if (direction == "DOWN")
        return {TRect(x - 20, y - 64, x + 20, y), TRect(x - 40, y, x + 40, y + 80)};
    if (direction == "UP")
        return {TRect(x - 20, y, x + 20, y + 64), TRect(x - 40, y - 80, x + 40, y)};
    if (direction == "LEFT")
        return {TRect(x, y - 20, x + 64, y + 20), TRect(x - 80, y - 40, x, y + 40)};
    if (direction == "RIGHT")
        return {TRect(x - 64, y - 20, x, y + 20), TRect(x, y - 40, x + 80, y + 40)};
    return {};
}

bool Overlap(const TRect& a, const TRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(PirateShipHintBoxes, TheShippedBoxesHideNeitherTheHeroineAtWorkNorTheirTargets)
{
    const std::vector<TRect> heroine = HeroineAtWork();
    ASSERT_GT(heroine.size(), 20u) << "the deck's objects and tables";
    TiXmlDocument file;
    file.Parse(ReadText(Testing::AssetsFolder() / "config/levels/version1/tutorial.xml").c_str());
    ASSERT_NE(nullptr, file.RootElement());
    const TiXmlElement* tutorials = file.RootElement()->FirstChildElement("tutorials");
    ASSERT_NE(nullptr, tutorials);
    int frames = 0;
    for (const TiXmlElement* lesson = tutorials->FirstChildElement(); lesson; lesson = lesson->NextSiblingElement())
    {
        if (std::string(lesson->Value()) == "shop")
            continue;
        for (const TiXmlElement* frame = lesson->FirstChildElement(); frame;
             frame = frame->NextSiblingElement(), ++frames)
        {
            int x = 0, y = 0;
            frame->Attribute("panel_x", &x);
            frame->Attribute("panel_y", &y);
            const TRect box(x, y, x + 360, y + 150);
            const std::string where = std::string(lesson->Value()) + " " + frame->Value();
            EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 1024 && box.bottom <= 768) << where;
            for (const TRect& picture : heroine)
                EXPECT_FALSE(Overlap(box, picture))
                    << where << ": the heroine at " << picture.left + 35 << "," << picture.bottom;
            for (const TiXmlElement* arrow = frame->FirstChildElement(); arrow; arrow = arrow->NextSiblingElement())
                for (const TRect& covered : ArrowAndTarget(arrow))
                    EXPECT_FALSE(Overlap(box, covered)) << where << ": " << arrow->Value();
        }
    }
    EXPECT_GT(frames, 90);
}

// What each story lesson opens to its guests and which of its frames wait for the player
// (tutorial_<name>.cpp): the seats (from 1) its guests may take, and the frames (the hint texts,
// from 1) that end only when the player has done something.
struct TLessonPlay
{
    const char* lesson;
    std::vector<int> seats;
    std::vector<int> playerFrames;
};

const TLessonPlay kLessonPlays[] = {
    {"general", {1, 2}, {}},
    {"cola", {1, 2}, {3, 6, 7, 8, 9, 10, 11, 12, 13}},
    {"dessert", {3, 4}, {1, 4, 5}},
    {"day_dish", {1, 2, 3, 4}, {3}},
    {"complex_dish", {1, 2, 3}, {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"car", {}, {3}},
    {"celebrity", {1, 2}, {}},
    {"objects", {}, {}},
};

class PirateShipLessonBoxes : public PSLevelTest
{
protected:
    // The bubble of a car at the service window ordering three dishes (its widest), at the height
    // of its pulse; the window stands in one place on every level.
    TRect CarBubble(float pulse)
    {
        Select(WithChildren(ThreePlaces(), kCarOfThreeOrders), OpenFloor(), 10);
        BuildSelected();
        TPSCar* car = RunUntilACarWaits();
        EXPECT_NE(nullptr, car) << "no car at the window";
        if (!car)
            return TRect(0, 0, 0, 0);
        car->GetCloud().SetScale(pulse);
        const TRect drawn = car->GetCloud().GetBubbleSprite()->GetRect(TDrawSpec(TVec2(), 1.0f, 1.0f, 0), 0);
        DeleteLevel();
        return drawn;
    }

    // The lesson's level in the story pack, built, with a guest waiting for its order at each of
    // the lesson's seats that the level has: their bubbles at the height of their pulse, and the
    // barrel tables they sit at.
    void SeatTheLessonsGuests(int level, const std::vector<int>& seats, float pulse)
    {
        TResourceManager::GetInstance()->LoadXml(str("config/levels/version1/pack1.xml"));
        TUserData* progress = TUserData::GetInstance();
        progress->mGameMode = progress->mModeIndex = 0;
        progress->SetCurrLevelNum(unsigned(level));
        TPSLevel& built = BuildSelected();
        const TDrawSpec screen(TVec2(), 1.0f, 1.0f, 0);
        mBubbles.clear();
        mTables.clear();
        for (int seat : seats)
        {
            if (seat > int(built.GetTables().size()))
                continue;
            TPSCustomer& guest = Seat(seat, TPSCustomer::kStateWaitingForOrder, 0, 100100);
            guest.MakeOrder(); // the order shows in its bubble
            guest.GetCloud().SetScale(pulse);
            const TSpritePtr& bubble = guest.GetCloud().GetBubbleSprite();
            ASSERT_TRUE(bubble && bubble->IsVisible()) << "level " << level << " seat " << seat << ": no bubble";
            mBubbles.emplace_back(seat, bubble->GetRect(screen, 0));
            mTables.push_back(built.GetRoom()->GetGuestTable((seat - 1) / 2)->GetRect(screen, 0));
        }
    }

    std::vector<std::pair<int, TRect>> mBubbles;
    std::vector<TRect> mTables;
};

TEST_F(PirateShipLessonBoxes, EachLessonsBoxesLeaveItsGuestsBubblesAndTheSkipButtonClear)
{
    const TRect skip =
        Testing::WideButtonInLayout(Testing::AssetsFolder() / "scripts/pirate_ship/ps_game_loop.lua", "ps_skip");
    ASSERT_LT(skip.left, skip.right) << "no Skip button in the level's layout";
    // The bubbles pulse while the heroine carries what they ask for: they are looked at that large.
    const float pulse = Testing::LargestPulse(Testing::kOrderBubblePulseFile);
    const TRect car = CarBubble(pulse);
    EXPECT_FALSE(Overlap(skip, car)) << "the Skip button covers the car's order bubble";
    TResourceManager::GetInstance()->LoadXml(str("config/levels/version1/pack1.xml"));
    const TiXmlElement* storyPack =
        TResourceManager::GetInstance()->GetXml(str("config/levels/version1/pack1.xml"))->FirstChildElement("levels");
    ASSERT_NE(nullptr, storyPack);
    TiXmlDocument file;
    file.Parse(ReadText(Testing::AssetsFolder() / "config/levels/version1/tutorial.xml").c_str());
    ASSERT_NE(nullptr, file.RootElement());
    const TiXmlElement* tutorials = file.RootElement()->FirstChildElement("tutorials");
    const TiXmlElement* levels = tutorials ? tutorials->FirstChildElement("levels") : nullptr;
    ASSERT_NE(nullptr, levels);
    int lessons = 0;
    for (int level = 1; level <= 10; ++level)
    {
        const char* name = levels->Attribute(("level" + std::to_string(level)).c_str());
        if (!name)
            continue;
        const auto play = std::find_if(std::begin(kLessonPlays), std::end(kLessonPlays),
                                       [&](const TLessonPlay& p) { return std::string(p.lesson) == name; });
        ASSERT_NE(std::end(kLessonPlays), play) << "level " << level << ": lesson " << name << " is not known here";
        const TiXmlElement* lesson = tutorials->FirstChildElement(name);
        ASSERT_NE(nullptr, lesson) << name;
        ++lessons;
        ASSERT_NO_FATAL_FAILURE(SeatTheLessonsGuests(level, play->seats, pulse));
        const TiXmlElement* element = storyPack->FirstChildElement(("level" + std::to_string(level)).c_str());
        const bool carsCome = element && element->FirstChildElement("line7");
        for (const auto& [seat, bubble] : mBubbles)
            EXPECT_FALSE(Overlap(skip, bubble))
                << "level " << level << ": the Skip button covers seat " << seat << "'s order bubble";
        int number = 0;
        for (const TiXmlElement* frame = lesson->FirstChildElement(); frame; frame = frame->NextSiblingElement())
        {
            ++number;
            const std::string where = "level " + std::to_string(level) + " " + name + " " + frame->Value();
            int x = 0, y = 0, skipFrame = 0;
            frame->Attribute("panel_x", &x);
            frame->Attribute("panel_y", &y);
            frame->Attribute("skip", &skipFrame);
            const TRect box(x, y, x + 360, y + 150);
            EXPECT_FALSE(Overlap(box, skip)) << where << ": the box lies under the Skip button";
            for (const auto& [seat, bubble] : mBubbles)
                EXPECT_FALSE(Overlap(box, bubble))
                    << where << ": the box covers the order bubble of seat " << seat << " at (" << bubble.left << ", "
                    << bubble.top << ")-(" << bubble.right << ", " << bubble.bottom << ")";
            if (carsCome)
                EXPECT_FALSE(Overlap(box, car))
                    << where << ": the box covers the order bubble of the car at the window";
            for (const TiXmlElement* arrow = frame->FirstChildElement(); arrow; arrow = arrow->NextSiblingElement())
            {
                int endX = 0, endY = 0;
                arrow->Attribute("end_x", &endX);
                arrow->Attribute("end_y", &endY);
                if (endY != 230)
                    continue; // not a barrel table's top
                const bool lessonTable = std::any_of(mTables.begin(), mTables.end(), [&](const TRect& table) {
                    return endX > table.left && endX < table.right;
                });
                EXPECT_TRUE(lessonTable) << where << ": " << arrow->Value() << " points at a table (" << endX
                                         << ") where the lesson seats nobody";
            }
            const bool waitsForThePlayer = std::count(play->playerFrames.begin(), play->playerFrames.end(), number) > 0;
            if (waitsForThePlayer)
                EXPECT_EQ(0, skipFrame) << where << ": a Next button on a frame that waits for the player";
        }
        DeleteLevel();
    }
    EXPECT_EQ(8, lessons);
}

} // namespace
} // namespace ps_test
