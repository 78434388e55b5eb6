/*
 * Prepares the shared user data for shop tests and puts it back afterwards. SetUp starts the base
 * ground, loads fixture files for worlds beyond the pack, sets story mode and level, then hangs
 * small parsed level documents on the user data. The helpers swap those documents or hand out the
 * start record, so a test calls them before it builds the room or preview under test. The fixture
 * owns the documents while the user data holds bare pointers into them, so both must change
 * together.
 */
#include "shop/room_fixture.h"

#include <iterator>
#include <string>
#include <vector>

#include "ox/file.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "shop/upgrades.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace shop_test {
namespace {

constexpr int kWorldsInThePack = 2;
// The files besides the world's folder that every shop room reads.
const char* const kExtraFiles[] = {"config/pirate_ship/interior.xml", "config/pirate_ship/shop.xml",
                                   "config/levels/version1/tutorial.xml", "config/levels/version1/pack1.xml",
                                   "config/levels/version1/pack_expert1.xml"};

} // namespace

ShopRoomTest::ShopRoomTest(int world)
    : RestaurantTest(world, std::vector<std::string>(std::begin(kExtraFiles), std::end(kExtraFiles))), mWorld(world)
{
}

ShopRoomTest::~ShopRoomTest() = default;

void ShopRoomTest::SetUp()
{
    RestaurantTest::SetUp();
    if (mWorld > kWorldsInThePack)
    {
        // The fixture folder's files under the same names, then the world's folder again: a file
        // the pack has for the world too is read anew from the fixture.
        TFile::ScanFolderForResources(str(OX_TEST_SOURCE_DIR "/tests/shop/fixtures"), str("."));
        TResourceManager* resources = TResourceManager::GetInstance();
        resources->CreateResourceList();
        resources->UnloadConfig();
        resources->EnqueueDirectory("config/{world}", true);
        resources->EnqueueDirectory("config/curves", true);
        resources->EnqueueFile("config/sounds.xml");
        for (const char* file : kExtraFiles)
            resources->EnqueueFile(str(file));
        // Each call may load only part of the queue, so it is repeated until the queue is empty;
        // the cap of 100 keeps a stuck load from hanging the test.
        for (int slice = 0; !resources->GetLoadQueue().empty() && slice < 100; ++slice)
            resources->LoadConfig();
    }
    TUserData* progress = TUserData::GetInstance();
    progress->mWorld = mWorld;
    progress->mGameMode = 0;
    progress->mModeIndex = 0;
    // The second level of the world's ten: world 1 gives 2, world 3 gives 22.
    CurrentLevel(unsigned(10 * (mWorld - 1) + 2));
    progress->mPrevLevelData = TLevelData();
    TSHUpgrades::Init();
    // Kept before NextLevel replaces the pointer, so that TearDown can restore it.
    mGroundsLevelElement = progress->mLevelElement;
    PreviousLevel(0);
    NextLevel(0);
}

void ShopRoomTest::TearDown()
{
    // The pointers must leave the two documents before these are freed below, as the base TearDown
    // still runs after that.
    if (TUserData* progress = TUserData::GetInstance())
    {
        progress->mPrevLevelElement = nullptr;
        progress->mLevelElement = mGroundsLevelElement;
    }
    mPrevious.reset();
    mNext.reset();
    RestaurantTest::TearDown();
}

namespace {

// A negative count leaves "places" out, while 0 gives an empty one. Two seats stand at x 20 and 24
// with types 1 and 2.
std::unique_ptr<TiXmlDocument> LevelWithSeats(int seats)
{
    std::string level = "<level1 level_time=\"60\"/>";
    if (seats >= 0)
    {
        std::string places;
        for (int i = 0; i < seats; ++i)
            places += "<p x=\"" + std::to_string(20 + 4 * i) + "\" y=\"12\" type=\"" + std::to_string(i + 1) + "\"/>";
        level = "<level1 level_time=\"60\"><places>" + places + "</places></level1>";
    }
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(level.c_str());
    return document;
}

} // namespace

void ShopRoomTest::NextLevel(int seats)
{
    mNext = LevelWithSeats(seats);
    TUserData::GetInstance()->mLevelElement = mNext->FirstChildElement();
}

void ShopRoomTest::NextLevelXml(const std::string& xml)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(xml.c_str());
    // The element stays valid after the move, which passes on the document's ownership without
    // relocating it.
    TUserData::GetInstance()->mLevelElement = document->FirstChildElement();
    mNext = std::move(document);
}

void ShopRoomTest::PreviousLevel(int seats)
{
    mPrevious = LevelWithSeats(seats);
    TUserData::GetInstance()->mPrevLevelElement = mPrevious->FirstChildElement();
}

TLevelData& ShopRoomTest::StartRecord()
{
    return TUserData::GetInstance()->mPrevLevelData;
}

void ShopRoomTest::CurrentLevel(unsigned level)
{
    TUserData::GetInstance()->Mode().mCurrLevel = level;
}

uint32_t ShopRoomTest::ColourAt(int x, int y)
{
    Draw();
    return Pixel(x, y) & 0xFFFFFFu;
}

} // namespace shop_test
