// Every shop of every world, in both modes, pictures the level it leads to as that level draws
// itself: the level is built as the game builds it (from the record the shop starts from), and
// each thing it draws that stands still (stations, sources, tables, chairs, the room and its
// decorations, every upgradeable object) must show in the shop's frame at the same pixels with
// the same picture, and the shop must draw nothing there that the level does not. Both frames are
// compared pixel by pixel on what the renderer receives (the overlay's sprites, each pixel the
// picture's colour before any tint), so the preview's dimming does not count, a look that pictures
// two stoves in one file counts as both stoves, and a picture at the wrong place or a wrong picture
// at the right place both show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ox/gamestate.h"
#include "ox/prefsdb.h"
#include "pirateship/play/level.h"
#include "progress/datacontainer.h"
#include "progress/levelstart.h"
#include "progress/userdata.h"
#include "restaurant/play/level.h"
#include "restaurant/play/scoresys.h"
#include "shop/buttonsgroup.h"
#include "shop/kept_level_elements.h"
#include "shop/preview.h"
#include "shop/shopbutton.h"
#include "shop/shopobject.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "support/asset_names.h"
#include "support/picking_pass.h"
#include "support/picture_colours.h"
#include "support/restaurant_fixture.h"
#include "toolkit/spriteholder.h"

using namespace VT51;
using Testing::TPickingPass;

namespace shop_test {
namespace {

// One picture the overlay draws: a sprite of the holder (with its children) and where it stands.
struct TDrawnThing
{
    TSpritePtr sprite;
    std::string picture;
    TVec2 at;
};

bool StartsWith(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

// The people walk and the indicators come and go: neither is a thing the preview pictures.
bool IsPersonOrIndicator(const std::string& picture)
{
    for (const char* start :
         {"ketta/", "helper", "progress/", "ui/", "shop/common/objects/ketta/", "shop/common/objects/apprentice/"})
        if (StartsWith(picture, start))
            return true;
    return false;
}

// What the shop draws over its preview: the borders and the list's entries.
bool IsShopFrame(const TSprite& sprite)
{
    return sprite.GetLayer() >= 1000;
}

std::string PictureOf(const TSprite& sprite)
{
    if (const TTexturePtr texture = sprite.GetTexture())
        return texture->GetName().get_utf8();
    for (const TSpritePtr& child : sprite.GetChildren())
        if (const TTexturePtr texture = child->GetTexture())
            return texture->GetName().get_utf8();
    return std::string();
}

// The holder's sprites that show a picture, after the objects brought their sprites up to date.
std::vector<TDrawnThing> DrawnThings()
{
    TSpriteHolder* holder = TSpriteHolder::GetInstance();
    for (TGraphSyncObject* sync : holder->mGraphSync)
        sync->GraphicsSync();
    std::vector<TDrawnThing> things;
    for (const TSpritePtr& sprite : holder->GetSprites())
    {
        const std::string picture = PictureOf(*sprite);
        if (sprite->IsVisible() && !picture.empty() && picture != "ui/empty")
            things.push_back({sprite, picture, restaurant_test::Where(*sprite)});
    }
    return things;
}

// A frame painted thing by thing: thing i is object i + 1 of the pass.
struct TPaintedFrame
{
    std::vector<TDrawnThing> things;
    TPickingPass pass;

    void Paint()
    {
        pass.Clear();
        things = DrawnThings();
        for (size_t i = 0; i < things.size(); ++i)
            pass.Assign(things[i].sprite, int(i) + 1);
        pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
    }
    const TDrawnThing* ThingAt(int x, int y) const
    {
        const int id = pass.At(x, y);
        return id > 0 ? &things[size_t(id - 1)] : nullptr;
    }
};

bool SameColour(uint32_t a, uint32_t b)
{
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
    static std::map<std::string, std::unique_ptr<Testing::TPictureColours>> pictures;
    auto& picture = pictures[look];
    if (!picture)
        picture = std::make_unique<Testing::TPictureColours>(Testing::AssetsFolder() / (look + ".png"));
    return picture->Count(colour) > 0;
}

bool Alike(const TDrawnThing& thing, uint32_t colour, const TDrawnThing& other, uint32_t otherColour)
{
    return SameColour(colour, otherColour) || LookHolds(other.picture, colour) || LookHolds(thing.picture, otherColour);
}

// How far a thing of one frame is pictured by the other: the share of its sampled pixels that the
// other frame shows in the same colour, leaving out those the other frame hides (the shop's frame,
// a person). -1 when every sample is hidden.
constexpr int kSamples = 96;
constexpr double kPictured = 0.8;

struct TLikeness
{
    double share = -1.0;
    std::string mostlyThere; // the picture the other frame draws at most of the samples
};

template <class THidden>
TLikeness Likeness(const TPaintedFrame& frame, int id, const TPaintedFrame& other, THidden hidden)
{
    int considered = 0, alike = 0;
    std::map<std::string, int> there;
    for (const TPoint& point : frame.pass.Samples(id, kSamples))
    {
        const TDrawnThing* thing = other.ThingAt(point.x, point.y);
        if (thing && hidden(*thing))
            continue;
        ++considered;
        ++there[thing ? thing->picture : std::string("nothing")];
        if (thing && Alike(frame.things[size_t(id - 1)], frame.pass.ColourAt(point.x, point.y), *thing,
                           other.pass.ColourAt(point.x, point.y)))
            ++alike;
    }
    TLikeness likeness;
    if (considered == 0)
        return likeness;
    likeness.share = double(alike) / considered;
    int most = 0;
    for (const auto& [picture, count] : there)
        if (count > most)
        {
            most = count;
            likeness.mostlyThere = picture;
        }
    return likeness;
}

std::string Describe(const TDrawnThing& thing)
{
    std::ostringstream out;
    out << thing.picture << " at " << int(thing.at.x) << "," << int(thing.at.y);
    return out.str();
}

// The differences the check finds today and that are still open, each with what is wrong; a
// picture whose world folder is written {w}. The check fails on any other difference, and on a
// listed one that no longer shows (the row then goes).
enum eSide
{
    kLevel, // the level draws the picture and the shop does not picture it there
    kShop,  // the shop draws the picture where the level draws something else
};

constexpr const char* kStoveParts = "the stoves' looks are pictures of their own: the level's stove parts (trigger, "
                                    "coals, flames, lid, bakeware, timers) and the bought steps do not show in them";
constexpr const char* kCook = "the cook's look stands at the room's place for her, not where the level draws the "
                              "cook, her table and her order buttons";
constexpr const char* kPhone = "the preview builds no phone";
constexpr const char* kFreshBox = "the first world's fresh box look is one picture of its own beside the centre "
                                  "table, not the boxes under the cook's places";

struct TKnownGap
{
    const char* worlds; // the worlds' digits
    eSide side;
    const char* picture;
    const char* what;
};

const TKnownGap kKnownGaps[] = {
    // The cook's look covers the wide centre table (world 1); the level's blenders stand on it (4).
    {"1", kLevel, "restaurants/{w}/interior/center_table_w2", kCook},
    {"4", kShop, "restaurants/{w}/interior/center_table_w2", kCook},
    {"1", kLevel, "chef/stand.xml", kCook},
    {"4", kLevel, "restaurants/{w}/kitchen/granny/button_green_juice", kCook},
    {"4", kLevel, "restaurants/{w}/kitchen/granny/button_orange_juice", kCook},
    {"35", kLevel, "restaurants/{w}/kitchen/granny/button_salad_green", kCook},
    {"35", kLevel, "restaurants/{w}/kitchen/granny/button_salad_red", kCook},
    {"2", kLevel, "restaurants/{w}/kitchen/granny/button_soup_clam", kCook},
    {"2", kLevel, "restaurants/{w}/kitchen/granny/button_soup_tomato", kCook},
    {"2345", kLevel, "restaurants/{w}/kitchen/granny/granny.xml", kCook},
    {"2345", kLevel, "restaurants/{w}/kitchen/granny/table", kCook},
    {"4", kLevel, "restaurants/{w}/objects/granny/blender.xml", kCook},
    {"2", kShop, "shop/{w}/objects/morva/granny", kCook},
    {"1345", kShop, "shop/{w}/objects/morva/upg01", kCook},
    // The level draws the stoves' timers over the boxes under the cook's places.
    {"1", kShop, "restaurants/{w}/objects/main_center/fresh_box01", kStoveParts},
    {"1", kShop, "shop/{w}/objects/fresh_box/fresh_box", kFreshBox},
    {"2345", kLevel, "restaurants/{w}/kitchen/phone.xml", kPhone},
    {"2345", kLevel, "restaurants/{w}/kitchen/phone_progress_back", kPhone},
    {"1", kLevel, "restaurants/common/pre_burn_timer.xml", kStoveParts},
    {"1", kLevel, "restaurants/oven_effect", kStoveParts},
    {"2345", kLevel, "restaurants/{w}/kitchen/stove/coals", kStoveParts},
    {"2345", kLevel, "restaurants/{w}/kitchen/stove/safe_flame.xml", kStoveParts},
    {"2345", kLevel, "restaurants/{w}/kitchen/stove/stove.xml", kStoveParts},
    {"2345", kLevel, "restaurants/{w}/kitchen/stove/trigger", kStoveParts},
    {"1", kLevel, "restaurants/{w}/objects/main_left/bakeware02", kStoveParts},
    {"1", kLevel, "restaurants/{w}/objects/main_left/lid", kStoveParts},
    {"1", kShop, "restaurants/{w}/objects/main_right/bakeware01", kStoveParts},
    {"1", kLevel, "restaurants/{w}/objects/main_right/bakeware02", kStoveParts},
    {"1", kShop, "shop/{w}/objects/main_left/upg01", kStoveParts},
    {"1", kShop, "shop/{w}/objects/main_left/upg02", kStoveParts},
    {"234", kShop, "shop/{w}/objects/main_right/upg01", kStoveParts},
    {"2345", kShop, "shop/{w}/objects/main_right/upg05", kStoveParts},
};

// The picture with its world folder written {w}.
std::string WorldFree(const std::string& picture)
{
    for (const char* folder : {"pirate_ship", "log_ride", "haunted_house", "submarine", "tree_top"})
        for (const char* area : {"restaurants/", "shop/"})
        {
            const std::string start = std::string(area) + folder + "/";
            if (StartsWith(picture, start.c_str()))
                return std::string(area) + "{w}/" + picture.substr(start.size());
        }
    return picture;
}

const TKnownGap* KnownGap(int world, eSide side, const std::string& picture)
{
    const std::string free = WorldFree(picture);
    for (const TKnownGap& gap : kKnownGaps)
        if (gap.side == side && free == gap.picture &&
            std::string(gap.worlds).find(char('0' + world)) != std::string::npos)
            return &gap;
    return nullptr;
}

// What the preview shows of each thing under the screen's frame: its picture, place and tint.
struct TShownThing
{
    const TSprite* sprite;
    std::string picture;
    TVec2 at;
    float tint;
    bool operator==(const TShownThing& other) const
    {
        return sprite == other.sprite && picture == other.picture && at == other.at && tint == other.tint;
    }
};

std::vector<TShownThing> ShownUnderTheFrame()
{
    std::vector<TShownThing> shown;
    for (const TDrawnThing& thing : DrawnThings())
        if (!IsShopFrame(*thing.sprite))
            shown.push_back({thing.sprite.get(), thing.picture, thing.at, thing.sprite->mDrawSpec.mTint.g});
    return shown;
}

// The pointer over an upgrade's button as a player brings it there: the entry rolled to the
// front, a decoration's header touched first so that its options show.
void Hover(TSHUpgradesList& list, int id)
{
    for (int i = 0; i < list.GetEntryCount() && !list.GetEntry(0)->GetButtonByUpgradeId(id); ++i)
        list.RollLeft();
    TSHButtonsGroup* entry = list.FindEntry(id);
    const auto pointOf = [](const TSHShopButton& button) {
        return TPoint(int(button.GetPosition().x), int(button.GetPosition().y));
    };
    list.OnMouseMove(pointOf(*entry->GetLead()));
    list.OnMouseMove(pointOf(*entry->GetButtonByUpgradeId(id)));
    list.Update(0.0f);
}

// Under the pointer an upgrade lights its own look where its thing stands, and nothing else of
// the preview changes: every other thing keeps its picture, place and tint.
void ExpectEachHoverLightsOnlyItsOwnLook(TSHUpgradesList& list)
{
    const std::vector<TShownThing> resting = ShownUnderTheFrame();
    std::vector<int> ids;
    for (int i = 0; i < list.GetEntryCount(); ++i)
    {
        const TSHButtonsGroup& entry = *list.GetEntry(i);
        if (!entry.HasVariants())
            ids.push_back(entry.GetLead()->GetId());
        for (const auto& option : entry.GetVariants())
            ids.push_back(option->GetId());
    }
    for (int id : ids)
    {
        Hover(list, id);
        ASSERT_EQ(id, list.GetUpgradeId()) << "the pointer over upgrade " << id << " selects another";
        const TSHShopObject* look = list.GetShopObject(id);
        const std::vector<TShownThing> hovered = ShownUnderTheFrame();
        std::vector<std::string> changed;
        for (const TShownThing& thing : hovered)
            if (std::find(resting.begin(), resting.end(), thing) == resting.end() &&
                (!look || thing.sprite != look->GetSprite().get()))
                changed.push_back(thing.picture + " at " + std::to_string(int(thing.at.x)) + "," +
                                  std::to_string(int(thing.at.y)));
        for (const TShownThing& thing : resting)
            if (std::find(hovered.begin(), hovered.end(), thing) == hovered.end() &&
                (!look || thing.sprite != look->GetSprite().get()))
                changed.push_back(thing.picture + " gone");
        EXPECT_TRUE(changed.empty()) << "the pointer over upgrade " << id << " ("
                                     << TSHUpgrades::msXmlTag[id].get_utf8() << ") changes "
                                     << testing::PrintToString(changed);
        // The look stays where it stood, and a thing the preview showed does not vanish under it.
        const auto lookIn = [&look](const std::vector<TShownThing>& things) -> const TShownThing* {
            for (const TShownThing& thing : things)
                if (look && thing.sprite == look->GetSprite().get())
                    return &thing;
            return nullptr;
        };
        const TShownThing* before = lookIn(resting);
        const TShownThing* after = lookIn(hovered);
        if (before)
        {
            EXPECT_NE(nullptr, after) << "the pointer over upgrade " << id << " takes its " << before->picture
                                      << " away";
            if (after)
                EXPECT_EQ(before->at, after->at) << "the pointer over upgrade " << id << " moves its look";
        }
        list.OnMouseLeave();
        list.Update(0.0f);
    }
}

std::vector<std::string> PackFiles(int world)
{
    const std::string folder = world <= 3 ? "config/levels/version1/" : "config/levels/version2/";
    const std::string number = std::to_string(world);
    return {folder + "pack" + number + ".xml", folder + "pack_expert" + number + ".xml",
            folder + "path" + number + ".xml", "config/levels/version1/tutorial.xml",
            "config/pirate_ship/interior.xml"};
}

struct TShopVisit
{
    int mode;
    unsigned level; // the level the shop leads to
};

// The shops of a world: in the story from the world's first shop (the pirate ship's before its
// fourth level), in the expert mode before every level but the first.
std::vector<TShopVisit> ShopsOf(int world)
{
    std::vector<TShopVisit> shops;
    for (int mode : {0, 1})
        for (unsigned inWorld = mode == 0 && world == 1 ? 4 : 2; inWorld <= 10; ++inWorld)
            shops.push_back({mode, 10 * unsigned(world - 1) + inWorld});
    return shops;
}

// Enough to pay for every upgrade: no entry is greyed out, so every look shows the room as it is.
constexpr unsigned kPlentyOfCash = 100000;

class PreviewObjects : public restaurant_test::RestaurantTest, public ::testing::WithParamInterface<int>
{
protected:
    PreviewObjects() : RestaurantTest(GetParam(), PackFiles(GetParam())) {}

    void SetUp() override
    {
        RestaurantTest::SetUp();
        mPrefs = std::make_unique<TPrefsDB>(false);
        TDataContainer::Create(mPrefs.get());
        mKept.Keep();
    }

    void TearDown() override
    {
        mKept.PutBack();
        TDataContainer::Delete();
        mPrefs.reset();
        RestaurantTest::TearDown();
    }

    // The shop before the level, as a player who won the levels before it without buying: the
    // record of the level before is the one that level played with (what the levels before it
    // supplied, and what it supplied itself), and the cash pays for everything.
    static void OpenShopBefore(const TShopVisit& visit, const TLevelData& levelBefore)
    {
        TUserData* progress = TUserData::GetInstance();
        progress->mModeIndex = progress->mGameMode = visit.mode;
        progress->SetCurrLevelNum(visit.level);
        const unsigned first = 10 * unsigned(progress->mWorld - 1) + 1;
        progress->Mode().mLevels[visit.level - 1] = levelBefore;
        for (unsigned level = first; level < visit.level; ++level)
            progress->Mode().mLevels[level].mLevelHighScore = level == first ? kPlentyOfCash : 0;
        progress->SetCurrLevelNum(visit.level);
        TSHUpgrades::Init();
    }

    // The current level built from the working record as the game builds it; the frame painted
    // when one is given. Answers the record the level played with.
    static TLevelData BuildLevel(int world, TPaintedFrame* frame)
    {
        TLRScoreSys::Create();
        TLevelData played;
        {
            std::unique_ptr<TPSLevel> ship = world == 1 ? std::make_unique<TPSLevel>() : nullptr;
            std::unique_ptr<TLRLevel> restaurant = world == 1 ? nullptr : std::make_unique<TLRLevel>();
            if (frame)
                frame->Paint();
            played = TUserData::GetInstance()->mLevelData;
        }
        TLRScoreSys::Delete();
        TSpriteHolder::GetInstance()->RemoveChildren();
        return played;
    }

    // The record the level before a shop played with, from a fresh start there.
    static TLevelData PlayedBefore(const TShopVisit& visit)
    {
        TUserData* progress = TUserData::GetInstance();
        progress->mModeIndex = progress->mGameMode = visit.mode;
        progress->SetCurrLevelNum(visit.level - 1);
        progress->mLevelData = TLevelData();
        return BuildLevel(progress->mWorld, nullptr);
    }

    shop_test::TKeptLevelElements mKept;
    std::unique_ptr<TPrefsDB> mPrefs;
    // Painted anew for every shop, in the same memory.
    TPaintedFrame mShop;
    TPaintedFrame mLevel;
};

TEST_P(PreviewObjects, EveryShopPicturesTheLevelItLeadsToAndAHoveredUpgradeChangesOnlyItsLook)
{
    const int world = GetParam();
    TUserData* progress = TUserData::GetInstance();
    TLevelData levelBefore;
    std::set<const TKnownGap*> seen;
    for (const TShopVisit& visit : ShopsOf(world))
    {
        if (visit.level % 10 == (visit.mode == 0 && world == 1 ? 4u : 2u))
            levelBefore = PlayedBefore(visit);
        SCOPED_TRACE(testing::Message() << (visit.mode == 1 ? "expert" : "story") << " shop before level "
                                        << visit.level);
        OpenShopBefore(visit, levelBefore);
        TPaintedFrame* shop = &mShop;
        TLevelData bought;
        {
            std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
            ASSERT_NE(nullptr, preview);
            TSHUpgradesList list;
            list.Update(0.0f);
            shop->Paint();
            ExpectEachHoverLightsOnlyItsOwnLook(list);
            bought = progress->mLevelData;
        }
        TSpriteHolder::GetInstance()->RemoveChildren();

        progress->mLevelData = bought;
        TPaintedFrame* level = &mLevel;
        levelBefore = BuildLevel(world, level);

        const auto hiddenInShop = [](const TDrawnThing& thing) {
            return IsShopFrame(*thing.sprite) || IsPersonOrIndicator(thing.picture);
        };
        const auto hiddenInLevel = [](const TDrawnThing& thing) { return IsPersonOrIndicator(thing.picture); };
        for (size_t i = 0; i < level->things.size(); ++i)
        {
            const TDrawnThing& thing = level->things[i];
            if (IsPersonOrIndicator(thing.picture))
                continue;
            const TLikeness likeness = Likeness(*level, int(i) + 1, *shop, hiddenInShop);
            if (likeness.share < 0.0 || likeness.share >= kPictured)
                continue;
            if (const TKnownGap* gap = KnownGap(world, kLevel, thing.picture))
                seen.insert(gap);
            else
                ADD_FAILURE() << "the level draws " << Describe(thing) << "; the shop draws " << likeness.mostlyThere
                              << " there";
        }
        for (size_t i = 0; i < shop->things.size(); ++i)
        {
            const TDrawnThing& thing = shop->things[i];
            if (hiddenInShop(thing))
                continue;
            const TLikeness likeness = Likeness(*shop, int(i) + 1, *level, hiddenInLevel);
            if (likeness.share < 0.0 || likeness.share >= kPictured)
                continue;
            if (const TKnownGap* gap = KnownGap(world, kShop, thing.picture))
                seen.insert(gap);
            else
                ADD_FAILURE() << "the shop draws " << Describe(thing) << "; the level draws " << likeness.mostlyThere
                              << " there";
        }
    }
    for (const TKnownGap& gap : kKnownGaps)
        if (std::string(gap.worlds).find(char('0' + world)) != std::string::npos)
            EXPECT_TRUE(seen.count(&gap)) << (gap.side == kLevel ? "the level's " : "the shop's ") << gap.picture
                                          << " is pictured right now (" << gap.what << "): its row goes";
}

INSTANTIATE_TEST_SUITE_P(Worlds, PreviewObjects, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "World" + std::to_string(info.param);
                         });

} // namespace
} // namespace shop_test
