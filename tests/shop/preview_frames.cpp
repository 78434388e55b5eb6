/*
 * Helpers for tests that compare the shop's preview of a room with the level itself. A level is
 * built or a shop opened, the visible sprites are gathered into a list, and a paint pass marks
 * each pixel with the number of the sprite seen there. Two frames can then be compared pixel by
 * pixel, with some tolerance for colour and for the shop's own pictures. The fixture walks through
 * the shops of a world, carrying the level record from one visit to the next. Levels and shops
 * work on the same user data and sprite holder, so each build clears up before the next begins.
 */
#include "shop/preview_frames.h"

#include <cstdlib>
#include <sstream>

#include "pirateship/play/level.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "shop/buttonsgroup.h"
#include "shop/shopbutton.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "support/asset_names.h"
#include "support/picture_colours.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace shop_test {

namespace {

// A sprite with no picture or the empty one draws only its children (a room look whose own
// picture the preview builds may still carry a piece).
std::string PictureOf(const TSprite& sprite)
{
    // The sprite's own picture wins over those of its children. Without one, the first direct
    // child that has a texture gives the name; deeper levels are not searched.
    if (const TTexturePtr texture = sprite.GetTexture(); texture && texture->GetName() != "ui/empty")
        return texture->GetName().get_utf8();
    for (const TSpritePtr& child : sprite.GetChildren())
        if (const TTexturePtr texture = child->GetTexture())
            return texture->GetName().get_utf8();
    return std::string();
}

bool ColoursClose(uint32_t a, uint32_t b)
{
    // The limit holds for each of the three low bytes by itself, and the top byte is ignored.
    // Channel values 0x40 and 0x50 differ by 16 and still match; 0x40 and 0x51 do not.
    constexpr int kTolerance = 16;
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kTolerance)
            return false;
    return true;
}

// The shop's looks of upgradeable things are pictures of their own, painted in the colours of
// the level's pictures of the same things: a pixel of a look is alike when the look holds the
// other frame's colour anywhere; any other picture must show the same colour at the same pixel.
bool LookHolds(const std::string& look, uint32_t colour)
{
    if (!StartsWith(look, "shop/"))
        return false;
    // The cache lives as long as the program, so a look's file is read once however many pixels
    // ask for it. operator[] first adds an empty pointer, which the test below fills.
    static std::map<std::string, std::unique_ptr<Testing::TPictureColours>> pictures;
    auto& picture = pictures[look];
    if (!picture)
        picture = std::make_unique<Testing::TPictureColours>(Testing::AssetsFolder() / (look + ".png"));
    return picture->Count(colour) > 0;
}

std::vector<std::string> PackFiles(int world)
{
    // Worlds 1 to 3 read their packs from version1 and later ones from version2. The tutorial and
    // the ship's interior are listed for every world.
    const std::string folder = world <= 3 ? "config/levels/version1/" : "config/levels/version2/";
    const std::string number = std::to_string(world);
    return {folder + "pack" + number + ".xml", folder + "pack_expert" + number + ".xml",
            folder + "path" + number + ".xml", "config/levels/version1/tutorial.xml",
            "config/pirate_ship/interior.xml"};
}

unsigned FirstShopLevelInWorld(int world, int mode)
{
    // The first shop of a world leads to its second level, except in mode 0 of world 1, where it
    // leads to the fourth.
    return mode == 0 && world == 1 ? 4 : 2;
}

} // namespace

bool StartsWith(const std::string& text, const char* start)
{
    // Searching backwards from position 0 can match just at the start, so the rest of a long text
    // is not scanned.
    return text.rfind(start, 0) == 0;
}

bool IsPersonOrIndicator(const std::string& picture)
{
    for (const char* start :
         {"ketta/", "helper", "progress/", "ui/", "shop/common/objects/ketta/", "shop/common/objects/apprentice/"})
        if (StartsWith(picture, start))
            return true;
    return false;
}

bool IsShopFrame(const TSprite& sprite)
{
    return sprite.GetLayer() >= 1000;
}

std::vector<TDrawnThing> DrawnThings()
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    // The sync objects run before the sprites are read, so changes they make for this frame are in
    // the list.
    for (TGraphSyncObject* sync : holder->mGraphSync)
        sync->GraphicsSync();
    std::vector<TDrawnThing> things;
    for (const TSpritePtr& sprite : holder->GetSprites())
    {
        const std::string picture = PictureOf(*sprite);
        // PictureOf() can still return the empty picture when a child carries it, hence the second
        // test for that name.
        if (sprite->IsVisible() && !picture.empty() && picture != "ui/empty")
            things.push_back({sprite, picture, restaurant_test::Where(*sprite)});
    }
    return things;
}

std::string Describe(const TDrawnThing& thing)
{
    std::ostringstream out;
    out << thing.picture << " at " << int(thing.at.x) << "," << int(thing.at.y);
    return out.str();
}

void TPaintedFrame::Paint()
{
    // Marks of an earlier frame are cleared first, because the numbers belong to the new list of
    // things.
    pass.Clear();
    things = DrawnThings();
    // Numbers start at 1 because 0 means that no listed thing is at a pixel. ThingAt() and IdOf()
    // rely on the same shift: things[0] has number 1.
    for (size_t i = 0; i < things.size(); ++i)
        pass.Assign(things[i].sprite, int(i) + 1);
    pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
}

// The pointer leads into things and becomes invalid with the next Paint(), which replaces that
// list.
const TDrawnThing* TPaintedFrame::ThingAt(int x, int y) const
{
    const int id = pass.At(x, y);
    return id > 0 ? &things[size_t(id - 1)] : nullptr;
}

int TPaintedFrame::IdOf(const TSprite* sprite) const
{
    for (size_t i = 0; i < things.size(); ++i)
        if (things[i].sprite.get() == sprite)
            return int(i) + 1;
    return 0;
}

bool Alike(const TDrawnThing& thing, uint32_t colour, const TDrawnThing& other, uint32_t otherColour)
{
    // The looks are tried both ways, so it makes no difference which of the two frames is the
    // shop's.
    return ColoursClose(colour, otherColour) || LookHolds(other.picture, colour) ||
           LookHolds(thing.picture, otherColour);
}

void Hover(TSHUpgradesList& list, int id)
{
    // This rolls until the front entry holds the id, as header or variant, for at most one full
    // turn. The id must belong to the list, since the entry found below is used without a null
    // test.
    for (int i = 0; i < list.GetEntryCount() && !list.GetEntry(0)->GetButtonByUpgradeId(id); ++i)
        list.RollLeft();
    TSHButtonsGroup* entry = list.FindEntry(id);
    const auto pointOf = [](const TSHShopButton& button) {
        return TPoint(int(button.GetPosition().x), int(button.GetPosition().y));
    };
    // The lead is pointed at first so that the variants fan out. The second move then reaches the
    // button wanted, and an update of zero seconds applies the selection without letting time
    // pass.
    list.OnMouseMove(pointOf(*entry->GetLead()));
    list.OnMouseMove(pointOf(*entry->GetButtonByUpgradeId(id)));
    list.Update(0.0f);
}

std::vector<int> PointableUpgrades(const TSHUpgradesList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetEntryCount(); ++i)
    {
        const TSHButtonsGroup& entry = *list.GetEntry(i);
        // A header with variants is not an upgrade to point at, so its variants are listed in its
        // place.
        if (!entry.HasVariants())
            ids.push_back(entry.GetLead()->GetId());
        for (const auto& option : entry.GetVariants())
            ids.push_back(option->GetId());
    }
    return ids;
}

std::vector<TShopVisit> ShopsOf(int world)
{
    std::vector<TShopVisit> shops;
    // World 1 gives levels 4 to 10 in mode 0 and 2 to 10 in mode 1, which makes 16 visits. World 2
    // gives 12 to 20 in both modes, which makes 18.
    for (int mode : {0, 1})
        for (unsigned inWorld = FirstShopLevelInWorld(world, mode); inWorld <= 10; ++inWorld)
            shops.push_back({mode, 10 * unsigned(world - 1) + inWorld});
    return shops;
}

bool IsFirstShopOfMode(int world, const TShopVisit& visit)
{
    // Taking 1 off before the remainder keeps a world's last level in its own world: level 20
    // becomes 10, not 0, and level 12 becomes 2.
    return (visit.level - 1) % 10 + 1 == FirstShopLevelInWorld(world, visit.mode);
}

TShopPreviewTest::TShopPreviewTest() : RestaurantTest(GetParam(), PackFiles(GetParam())) {}

void TShopPreviewTest::SetUp()
{
    RestaurantTest::SetUp();
    mPrefs = std::make_unique<TPrefsDB>(false);
    // The container receives a plain pointer to the preferences, so they are created before it
    // and, in TearDown(), destroyed after it.
    TDataContainer::Create(mPrefs.get());
    mKept.Keep();
}

void TShopPreviewTest::TearDown()
{
    mKept.PutBack();
    TDataContainer::Delete();
    mPrefs.reset();
    RestaurantTest::TearDown();
}

// levelBefore goes both ways. For the first shop of a mode it is overwritten with the record of
// the level built before it; for later shops the caller must pass the record in.
void TShopPreviewTest::OpenShopBefore(int world, const TShopVisit& visit, TLevelData& levelBefore)
{
    if (IsFirstShopOfMode(world, visit))
        levelBefore = PlayedBefore(visit);
    TUserData* progress = TUserData::GetInstance();
    progress->mModeIndex = progress->mGameMode = visit.mode;
    progress->SetCurrLevelNum(visit.level);
    // mLevels is indexed by level number. For a visit to level 14 in world 2, first is 11 and
    // levelBefore goes to index 13. Level 11 then gets all the cash as its high score and levels
    // 12 and 13 get 0. The scores come after the record, which would otherwise overwrite them.
    const unsigned first = 10 * unsigned(progress->mWorld - 1) + 1;
    progress->Mode().mLevels[visit.level - 1] = levelBefore;
    for (unsigned level = first; level < visit.level; ++level)
        progress->Mode().mLevels[level].mLevelHighScore = level == first ? kPlentyOfCash : 0;
    // The level is set again once the records are filled in, and the upgrades are initialised
    // last, from the finished state.
    progress->SetCurrLevelNum(visit.level);
    TSHUpgrades::Init();
}

TLevelData TShopPreviewTest::BuildLevel(int world, TPaintedFrame* frame)
{
    // A null frame builds the level for its record alone and paints nothing.
    return BuildLevel(world, [frame] {
        if (frame)
            frame->Paint();
    });
}

TLevelData TShopPreviewTest::BuildLevel(int world, const std::function<void()>& look)
{
    TLRScoreSys::Create();
    TLevelData played;
    {
        // World 1 plays on the ship and the others in the restaurant, so one of the two pointers
        // stays null. The inner scope destroys the level before the score system it was built with
        // is deleted.
        std::unique_ptr<TPSLevel> ship = world == 1 ? std::make_unique<TPSLevel>() : nullptr;
        std::unique_ptr<TLRLevel> restaurant = world == 1 ? nullptr : std::make_unique<TLRLevel>();
        // The callback has to run here, while the level and its sprites still exist. The record is
        // copied in the same scope.
        look();
        played = TUserData::GetInstance()->mLevelData;
        KeepLoadedAssets();
    }
    TLRScoreSys::Delete();
    // The holder outlives the level, so it is emptied to keep this level's sprites out of the next
    // frame.
    TSpriteHolder::GetInstance()->RemoveChildren();
    return played;
}

TLevelData TShopPreviewTest::PlayedBefore(const TShopVisit& visit)
{
    TUserData* progress = TUserData::GetInstance();
    progress->mModeIndex = progress->mGameMode = visit.mode;
    progress->SetCurrLevelNum(visit.level - 1);
    // The working record starts fresh, so what an earlier visit bought does not reach this level.
    // For a shop before level 4, level 3 is built, and its record is what the shop starts from.
    progress->mLevelData = TLevelData();
    // The plain nullptr picks the overload that takes a frame, so nothing is painted.
    return BuildLevel(progress->mWorld, nullptr);
}

std::string WorldName(const ::testing::TestParamInfo<int>& info)
{
    return "World" + std::to_string(info.param);
}

} // namespace shop_test
