// The game's own tutorial file, read through the tutorials' own queries: story levels 1 to 8
// name the tutorials they teach with, every tutorial the collection knows has its element with
// the frames 1 to "framescount" and no more, and every frame's text exists in the string table,
// its hint box lies on screen and its arrows point, with a known direction, at a screen point the
// box does not hide.
#include <gtest/gtest.h>

#include <string>

#include "ox/xml.h"
#include "pirateship/play/tutorial.h"
#include "pirateship/play/tutorialcollection.h"
#include "support/debug_capture.h"
#include "support/ps_fixture.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
// The hint box's picture.
constexpr int kHintW = 360, kHintH = 150;
constexpr const char* kMissingMark = "#####";

// A tutorial shown frame by frame, without a level, to read what each frame shows.
class TFrameReader : public TPSTutorial
{
public:
    void Show(int frame) { mFrame = frame; }
};

struct TTutorialRow
{
    const char* name;
    int frames;
};

const TTutorialRow kTutorials[] = {
    {"general", 40}, {"car", 3},   {"celebrity", 5}, {"cola", 14},   {"complex_dish", 15}, {"day_dish", 3},
    {"dessert", 6},  {"sauce", 3}, {"senior", 3},    {"objects", 4}, {"shop", 10},         {"news", 5},
};

class TutorialPackTest : public PSTest
{
protected:
    static const TiXmlElement* Tutorials()
    {
        TResourceManager::GetInstance()->LoadXml(str(TPSTutorialCollection::kTutorialFile));
        return TPSTutorialCollection::TutorialsElement();
    }
};

TEST_F(TutorialPackTest, StoryLevelsOneToEightTeachWithTheirTutorial)
{
    const TiXmlElement* tutorials = Tutorials();
    ASSERT_NE(nullptr, tutorials);
    const TiXmlElement* levels = tutorials->FirstChildElement("levels");
    ASSERT_NE(nullptr, levels);
    const char* expected[] = {"general", "cola", "dessert", "day_dish", "complex_dish", "car", "celebrity", "objects"};
    for (int level = 1; level <= 8; ++level)
    {
        const char* name = levels->Attribute(("level" + std::to_string(level)).c_str());
        ASSERT_NE(nullptr, name) << "level " << level;
        EXPECT_STREQ(expected[level - 1], name) << "level " << level;
    }
    EXPECT_EQ(nullptr, levels->Attribute("level9"));
}

TEST_F(TutorialPackTest, TheCollectionFindsEveryTutorialWithItsFrameCount)
{
    ASSERT_NE(nullptr, Tutorials());
    Testing::TDebugCapture debug;
    TPSTutorialCollection collection;
    ASSERT_EQ(std::size(kTutorials), TPSTutorialCollection::WorldClasses().size());
    for (const TTutorialRow& row : kTutorials)
    {
        TPSTutorial* tutorial = collection.GetTutorial(str(row.name));
        ASSERT_NE(nullptr, tutorial) << row.name;
        EXPECT_TRUE(tutorial->HasData()) << row.name;
        EXPECT_EQ(row.frames, tutorial->GetFramesCount()) << row.name;
    }
    EXPECT_EQ("", debug.Text());
}

TEST_F(TutorialPackTest, EveryFrameHasItsTextAHintBoxOnScreenAndArrowsItDoesNotHide)
{
    const TiXmlElement* tutorials = Tutorials();
    ASSERT_NE(nullptr, tutorials);
    Testing::TDebugCapture debug;
    for (const TTutorialRow& row : kTutorials)
    {
        const TiXmlElement* element = tutorials->FirstChildElement(row.name);
        ASSERT_NE(nullptr, element) << row.name;
        EXPECT_EQ(nullptr, element->FirstChildElement(("frame" + std::to_string(row.frames + 1)).c_str()))
            << row.name << " has a frame past its count";
        TFrameReader reader;
        reader.Init(element);
        for (int frame = 1; frame <= row.frames; ++frame)
        {
            const std::string where = std::string(row.name) + " frame " + std::to_string(frame) + ": ";
            const std::string frameName = "frame" + std::to_string(frame);
            const TiXmlElement* frameElement = element->FirstChildElement(frameName.c_str());
            ASSERT_NE(nullptr, frameElement) << where << "no element";
            reader.Show(frame);

            const char* label = frameElement->Attribute("text");
            ASSERT_NE(nullptr, label) << where << "no text label";
            // The string table answers a missing label with its "#####" mark (and a debug line).
            const std::string text = reader.GetFrameText().get_utf8();
            EXPECT_TRUE(!text.empty() && text != label && text.find(kMissingMark) == std::string::npos)
                << where << "no string " << label;

            const int x = reader.GetX(), y = reader.GetY();
            EXPECT_TRUE(x >= 0 && y >= 0 && x + kHintW <= kScreenW && y + kHintH <= kScreenH)
                << where << "hint box at " << x << ", " << y;

            const TPSTutorial::TArrows arrows = reader.GetArrows();
            for (size_t index = 0; index < arrows.size(); ++index)
            {
                const bool inFile = frameElement->FirstChildElement(("arrow" + std::to_string(index + 1)).c_str());
                EXPECT_EQ(inFile, arrows[index].present) << where << "arrow " << index + 1;
                if (!arrows[index].present)
                    continue;
                EXPECT_NE(levelui::kArrowNone, arrows[index].direction) << where << "arrow " << index + 1;
                const TVec2 end = arrows[index].end;
                EXPECT_TRUE(end.x >= 0 && end.y >= 0 && end.x < kScreenW && end.y < kScreenH)
                    << where << "arrow " << index + 1 << " off screen";
                const bool underBox = end.x >= x && end.x < x + kHintW && end.y >= y && end.y < y + kHintH;
                EXPECT_FALSE(underBox) << where << "the hint box hides arrow " << index + 1;
            }
        }
    }
    // A direction the tutorial does not know would have written a debug line.
    EXPECT_EQ("", debug.Text());
}

TEST_F(TutorialPackTest, OnlyTheSkipAndTimedFramesCarryTheSkipButton)
{
    const TiXmlElement* tutorials = Tutorials();
    ASSERT_NE(nullptr, tutorials);
    TFrameReader reader;
    reader.Init(tutorials->FirstChildElement("complex_dish"));
    reader.Show(3); // ends only through the skip button
    EXPECT_TRUE(reader.AllowSkipFrame());
    reader.Show(4); // waits for the heroine
    EXPECT_FALSE(reader.AllowSkipFrame());
    reader.Init(tutorials->FirstChildElement("general"));
    reader.Show(40); // the closing words, on a timer
    EXPECT_TRUE(reader.AllowSkipFrame());
    reader.Show(1); // waits for a party to be dragged
    EXPECT_FALSE(reader.AllowSkipFrame());
}

} // namespace
} // namespace ps_test
