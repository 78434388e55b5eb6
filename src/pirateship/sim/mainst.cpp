// The main station's construction, configuration and layout: the side's file, the upgrade level
// taken from the working level record, the pictures and where they stand.
#include "pirateship/sim/mainst.h"

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/objectfile.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/picturehit.h"
#include "toolkit/quality.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

// The pictures shared with the other kitchens.
constexpr const char* kPreBurnTimer = "restaurants/common/pre_burn_timer";
constexpr const char* kBurnIcon = "restaurants/common/burn_icon";
constexpr const char* kGreenBar = "progress/progress_green";
constexpr const char* kRedBar = "progress/progress_red";
constexpr const char* kCookEffect = "restaurants/cook_effect";
constexpr const char* kSteam = "restaurants/steam";
constexpr const char* kSteamBad = "restaurants/steam_bad";
constexpr const char* kTurboEffect = "restaurants/effect_turbo";
constexpr const char* kOvenGlow = "restaurants/oven_effect";
constexpr const char* kStoveGlow = "restaurants/pirate_ship/objects/main_right/stove_bright";
constexpr const char* kOilBubbles = "restaurants/pirate_ship/objects/main_left/oil_bubbles";
constexpr const char* kOil = "restaurants/pirate_ship/objects/main_left/oil";
// The safe-flame timer and burn icon float over the station on this layer until SetLayer.
constexpr int kSafeFlameLayer = 4;

// The attribute pairs of the station element, in the order of the offsets.
constexpr const char* kOffsetAttributes[TPSMainSt::kOffsetCount][2] = {
    {"bakeware_pos_off_x", "bakeware_pos_off_y"},
    {"item_pos_off_x", "item_pos_off_y"},
    {"progress_pos_off_x", "progress_pos_off_y"},
    {"cook_effect_pos_off_x", "cook_effect_pos_off_y"},
    {"steam_pos_off_x", "steam_pos_off_y"},
    {"steam_bad_pos_off_x", "steam_bad_pos_off_y"},
    {"lid_pos_off_x", "lid_pos_off_y"},
    {"turbo_effect_off_x", "turbo_effect_off_y"},
    {"flame_effect_off_x", "flame_effect_off_y"},
    {"quality_off_x", "quality_off_y"},
    {"cloud_off_x", "cloud_off_y"},
    {"safe_flame_off_x", "safe_flame_off_y"},
    {"stove_cook_effect_off_x", "stove_cook_effect_off_y"},
};

// Points into the user data itself, not at a copy, and is null while there is no user data;
// callers then take the level as 0 and the safe flame as not owned.
const TLevelData* LevelRecord()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

TSpritePtr HiddenSprite(const str& texture, int layer = 0)
{
    TSpritePtr sprite = TSprite::Create(layer, fx::Texture(texture));
    sprite->SetVisible(false);
    return sprite;
}

// Animated pictures play on the game clock, so they stand while the game is paused.
TAnimatedSpritePtr HiddenAnimation(const str& texture, int layer = 0)
{
    TAnimatedSpritePtr sprite = TAnimatedSprite::Create(layer);
    fx::RunOnGameClock(*sprite);
    // Without a resource manager the sprite is still created, only without a texture, so the
    // placing code can dereference it unchecked.
    if (TResourceManager* resources = TResourceManager::GetInstance())
        sprite->SetTexture(resources->GetAnimTexture(texture));
    sprite->SetVisible(false);
    return sprite;
}

} // namespace

TPSMainSt::TPSMainSt(int stationId, bool side) : TPSMainSt(stationId, side, nullptr) {}

// The record is needed only while the constructor runs; no pointer to it is kept afterwards.
TPSMainSt::TPSMainSt(int stationId, bool side, const TLevelData& record) : TPSMainSt(stationId, side, &record) {}

TPSMainSt::TPSMainSt(int stationId, bool side, const TLevelData* record)
    : mSide(side), mStationId(stationId), mCloud(std::make_unique<TPSCloud>(true))
{
    // Init takes no record argument and finds it through this member. Null makes it ask the user
    // data instead. It is cleared right after Init so that the station never points at a caller's
    // record that may be gone.
    mBuildRecord = record;
    mRandom.Seed(PlatformSeed());
    Init();
    mBuildRecord = nullptr;
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        for (const TSpritePtr& sprite : OverlaySprites())
            if (sprite)
                holder->AddChild(sprite);
    SetState(kStateEmpty);
    // The glow is not among the pictures created hidden; zero alpha keeps it from showing at the
    // start.
    mOvenGlow->mDrawSpec.mAlpha = 0.0f;
}

TPSMainSt::~TPSMainSt()
{
    // Walks the same list the constructor handed to the sprite holder, so what was added there is
    // taken off the overlay here.
    for (const TSpritePtr& sprite : OverlaySprites())
        if (sprite)
            fx::RemoveFromOverlay(sprite);
}

// The one list behind both adding and removing the pictures: a new sprite must be entered here, or
// neither the constructor nor the destructor handles it. An entry can be null, as mOil is on the
// right side, so users of the list check each one. The cloud and the quality sign are not in it.
std::array<TSpritePtr, 16> TPSMainSt::OverlaySprites() const
{
    return {mStation,  mItemSprite,  mBakeware, mLid,          mGreenBar, mRedBar,    mCookEffect, mSteam,
            mSteamBad, mTurboEffect, mOvenGlow, mPreBurnTimer, mBurnIcon, mStoveGlow, mOilBubbles, mOil};
}

// The order matters. The file is read into members and locals first, then the sprites are created,
// and only then is the station placed, because SetPosition and SetLayer need both the offsets and
// the sprites.
void TPSMainSt::Init()
{
    mProgressBlink = fx::StartCurves(kProgressBlinkCurves);
    mFlameBlink = fx::StartCurves(kFlameBlinkCurves);
    mStoveGlowCurve = fx::StartCurves(kStoveGlowCurves);

    // True stands for the left side, here and in every other test of mSide.
    const char* file = mSide ? kLeftFile : kRightFile;
    const char* sectionName = mSide ? kLeftElement : kRightElement;
    const TiXmlElement* section = psfile::Section(file, sectionName);
    // The element name carries the whole id, so the layout depends on how many stations the side
    // has as well as on which one this is: the second of two reads "station202", the second of
    // three "station302".
    const str stationName = str::getFormatted("station%d", mStationId);
    const TiXmlElement* station = psfile::Child(section, stationName.get_utf8());
    if (!section || !station)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"%s\" element with \"%s\"; the station stands at (0, 0) "
                                     "and cooks nothing in no time",
                                     file, sectionName, stationName.get_utf8()));
    // A missing element does not end the construction. After the warning the null pointers simply
    // go on to the readers below.
    const TiXmlElement* common = psfile::Child(section, "common");
    InitPointers(common);
    InitBBox(psfile::Child(section, "bbox_station"), mTouchBox);
    ReadTimes(common);
    TVec2 position;
    TPoint controlPoint;
    int layer = 0;
    ReadStation(station, position, controlPoint, layer);

    // Must come before the placing at the end, which dereferences these sprites and checks only
    // mOil for null.
    CreatePictures();
    // The level has to be known before the picture name, which depends on it. A record given to
    // the constructor takes precedence over the user data, here and for the safe flame below.
    mUpgradeLevel = mBuildRecord ? StationUpgradeLevel(*mBuildRecord, mStationId) : StationUpgradeLevel(mStationId);
    mStationPicture = StationPictureName(mStationId, mUpgradeLevel);
    mStation = TSprite::Create(0, fx::Texture(str(Folder()) + mStationPicture));
    if (mUpgradeLevel >= kUpgradedLevel)
        Upgrade();
    RecomputeSteps();
    LoadItemPictures();

    mSafeFlame = mBuildRecord ? SafeFlameOwned(*mBuildRecord) : SafeFlameOwned();
    mQuality->SetVisible(false);
    SetPosition(position);
    SetControlPoint(controlPoint);
    SetLayer(layer);
}

void TPSMainSt::ReadTimes(const TiXmlElement* common)
{
    // item01 is the side's first raw code, item02 the left side's second; the others land in the
    // entry of code 0, which no raw code uses.
    const int lastItem = mSide ? 3 : 4;
    // On the right side items 02 to 04 all write entry 0, each over the one before, so the times
    // of item 04 are what remains there. On the left only item 03 goes to that entry.
    for (int item = 1; item <= lastItem; ++item)
    {
        const int code = item == 1 ? FirstRawCode() : (item == 2 && mSide ? kLeftRaw2 : 0);
        mCookTimes[code] = psfile::Float(common, str::getFormatted("cook_time_item%02d", item).get_utf8());
        mBadTimes[code] = psfile::Float(common, str::getFormatted("bad_time_item%02d", item).get_utf8());
        mReadyTimes[code] = psfile::Float(common, str::getFormatted("ready_wait_time_item%02d", item).get_utf8());
    }
    mUpgradedWait = psfile::Float(common, "upg_operation_wait_time");
    mOperationDelay.minimum = psfile::Float(common, "operation_delay_time_min");
    mOperationDelay.maximum = psfile::Float(common, "operation_delay_time_max");
    // Both ends take the same attribute, so this range holds a single value, unlike the delay
    // above with its own minimum and maximum.
    mOperationWait.minimum = mOperationWait.maximum = psfile::Float(common, "operation_wait_time");
    mWarningDelay = psfile::Float(common, "sound_to_bad_delay");
    mTimeDecrease = psfile::Float(common, "upg_time_decrease");
    mSuperFlameSpeed = psfile::Float(common, "super_flame_speed");
    mApprenticeModifier = psfile::Float(common, "apprentice_modifier");
    mFastCookTime = psfile::Float(common, "fast_cook_time");
    mFastCookModifier = psfile::Float(common, "fast_cook_modifier");
}

// Fills the offsets directly but hands position, control point and layer back to Init, which
// applies them once the sprites exist.
void TPSMainSt::ReadStation(const TiXmlElement* station, TVec2& position, TPoint& controlPoint, int& layer)
{
    // The enum value picks the row of attribute names, so a new offset needs its row at the same
    // place in the table. A row left out would be a pair of null names.
    for (int offset = 0; offset < kOffsetCount; ++offset)
        mOffsets[offset] = psfile::Pair(station, kOffsetAttributes[offset][0], kOffsetAttributes[offset][1]);
    position = psfile::Pair(station, "pos_x", "pos_y");
    controlPoint = TPoint(psfile::Int(station, "control_pnt_x"), psfile::Int(station, "control_pnt_y"));
    layer = psfile::Int(station, "layer");
}

void TPSMainSt::CreatePictures()
{
    const str folder(Folder());
    mGreenBar = HiddenAnimation(kGreenBar);
    mRedBar = HiddenAnimation(kRedBar);
    mBakeware = TSprite::Create(0, fx::Texture(folder + "bakeware01"));
    mLid = TSprite::Create(0, fx::Texture(folder + "lid"));
    mCookEffect = HiddenAnimation(kCookEffect);
    mSteam = HiddenAnimation(kSteam);
    mSteamBad = HiddenAnimation(kSteamBad);
    mTurboEffect = HiddenAnimation(kTurboEffect);
    mStoveGlow = HiddenSprite(kStoveGlow);
    mOilBubbles = HiddenAnimation(kOilBubbles);
    // Neighbouring pots bubble in opposite directions.
    fx::SetMirrored(*mOilBubbles, mStationId % 2 == 0);
    // Only the left side has oil. On the right mOil stays null, which is why placing, layering and
    // the overlay list all allow for that.
    if (mSide)
        mOil = HiddenAnimation(kOil);
    // SetSelfItem gives this sprite its texture and shows it once the station holds an item that
    // has a picture.
    mItemSprite = HiddenSprite("");
    mOvenGlow = TSprite::Create(0, fx::Texture(kOvenGlow));
    mBurnIcon = HiddenSprite(kBurnIcon, kSafeFlameLayer);
    mPreBurnTimer = HiddenAnimation(kPreBurnTimer, kSafeFlameLayer);
}

void TPSMainSt::LoadItemPictures()
{
    const str left(kLeftFolder);
    const str right(kRightFolder);
    const std::pair<int, str> pictures[] = {
        {kLeftRaw1, left + "item_raw01"},  {kLeftBurnt1, left + "item_bad01"},  {kLeftCooked1, left + "item01"},
        {kLeftRaw2, right + "item_raw02"}, {kLeftBurnt2, right + "item_bad02"}, {kLeftCooked2, right + "item02"},
        {kRightRaw, right + "item_raw01"}, {kRightBurnt, right + "item_bad01"}, {kRightCooked, right + "item01"},
    };
    // The second raw food (16) and what becomes of it have their pictures in the right folder
    // and show on either side; each side's own first raw food only on that side.
    for (const auto& [code, name] : pictures)
    {
        // The left side skips the three right-hand codes and the right side the three codes of the
        // left's first food, so each loads six of the nine pictures. A code that was skipped has
        // no map entry and counts as having no picture.
        const bool leftCode = code == kLeftRaw1 || code == kLeftBurnt1 || code == kLeftCooked1;
        const bool rightCode = code == kRightRaw || code == kRightBurnt || code == kRightCooked;
        if ((mSide && !rightCode) || (!mSide && !leftCode))
            mItemPictures[code] = fx::Texture(name);
    }
}

// The result points into the station's own map, so it must not be kept longer than the station.
// Null means the code has no picture on this side.
const TTexturePtr* TPSMainSt::GetItemPicture(int code) const
{
    const auto found = mItemPictures.find(code);
    return found == mItemPictures.end() ? nullptr : &found->second;
}

// Searches instead of indexing, so asking for an unknown code adds no entry. Such a code yields 0,
// the same as having no time set.
float TPSMainSt::Lookup(const std::map<int, float>& table, int code)
{
    const auto found = table.find(code);
    return found == table.end() ? 0.0f : found->second;
}

// Several ids share a picture, so the name cannot be built from the id alone. A lone station
// always gets 101, even as number 102; of two stations, the first gets 201 and any other 202; of
// three, each has its own. An upgraded 102 thus becomes "station101upg".
str TPSMainSt::StationPictureName(int stationId, int upgradeLevel)
{
    int picture = 303;
    if (stationId < 200)
        picture = 101;
    else if (stationId == 201)
        picture = 201;
    else if (stationId < 300)
        picture = 202;
    else if (stationId == 301 || stationId == 302)
        picture = stationId;
    return str::getFormatted("station%d%s", picture, upgradeLevel >= kUpgradedLevel ? "upg" : "");
}

int TPSMainSt::StationUpgradeLevel(int stationId)
{
    const TLevelData* record = LevelRecord();
    // Without user data the station counts as not upgraded.
    return record ? StationUpgradeLevel(*record, stationId) : 0;
}

int TPSMainSt::StationUpgradeLevel(const TLevelData& record, int stationId)
{
    return stationId % 100 == 1 ? record.mUpgGarnishSt1 : record.mUpgGarnishSt2;
}

// Gives 0 when the side has no such station: the index is outside 1 to 3, or its upgrade level is
// 0 or less.
int TPSMainSt::StationId(const TLevelData& record, bool side, int index)
{
    // The left side has two stations at most. The fixed 0 in third place lets both sides share the
    // checks and the loop below.
    const int left[] = {record.mUpgGarnishSt1, record.mUpgGarnishSt2, 0};
    const int right[] = {record.mUpgMeatSt1, record.mUpgMeatSt2, record.mUpgMeatSt3};
    const int* upgrades = side ? left : right;
    // The range tests must stay in front, since they keep the array access at the end from running
    // out of bounds.
    if (index < 1 || index > 3 || upgrades[index - 1] <= 0)
        return 0;
    // The hundreds count the side's stations present, the units the station.
    int present = 0;
    for (int i = 0; i < 3; ++i)
        present += upgrades[i] > 0 ? 1 : 0;
    // With right-side levels 1, 0 and 2, two stations are present, so index 3 gives 203 while
    // index 2 has already returned 0. Buying another station therefore changes the ids of those
    // already there.
    return 100 * present + index;
}

bool TPSMainSt::SafeFlameOwned()
{
    const TLevelData* record = LevelRecord();
    return record && SafeFlameOwned(*record);
}

bool TPSMainSt::SafeFlameOwned(const TLevelData& record)
{
    return record.mUpgStoveSafeFlames == 1;
}

void TPSMainSt::SetSelfItem(TPSItemInfo item)
{
    // The item is stored before the picture is looked up, so the station also holds an item it
    // cannot show; a missing picture only hides the sprite.
    mItem = item;
    const auto found = mItemPictures.find(item.code);
    if (found == mItemPictures.end())
    {
        mItemSprite->SetVisible(false);
        return;
    }
    mItemSprite->SetTexture(found->second);
    mItemSprite->SetVisible(true);
}

// Each sprite gets its own absolute position, as none follows the station picture by itself. A
// picture added to the station needs a line here too.
void TPSMainSt::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    const auto at = [&](eOffset offset) { return position + mOffsets[offset]; };
    fx::SetTranslation(*mStation, position);
    fx::SetTranslation(*mBakeware, at(kOffsetBakeware));
    fx::SetTranslation(*mTurboEffect, at(kOffsetTurbo));
    fx::SetTranslation(*mGreenBar, at(kOffsetProgress));
    // Both bars share one offset and lie exactly on top of each other; the burn icon and its
    // timer, and the stove glow and the bubbles, are paired the same way.
    fx::SetTranslation(*mRedBar, at(kOffsetProgress));
    fx::SetTranslation(*mItemSprite, at(kOffsetItem));
    fx::SetTranslation(*mCookEffect, at(kOffsetCookEffect));
    fx::SetTranslation(*mBurnIcon, at(kOffsetSafeFlame));
    fx::SetTranslation(*mPreBurnTimer, at(kOffsetSafeFlame));
    fx::SetTranslation(*mStoveGlow, at(kOffsetStoveCookEffect));
    fx::SetTranslation(*mOilBubbles, at(kOffsetStoveCookEffect));
    mCloud->SetPosition(at(kOffsetCloud));
    // The oil has no offset of its own and lies where the food lies.
    if (mOil)
        fx::SetTranslation(*mOil, at(kOffsetItem));
    fx::SetTranslation(*mSteam, at(kOffsetSteam));
    fx::SetTranslation(*mSteamBad, at(kOffsetSteamBad));
    fx::SetTranslation(*mLid, at(kOffsetLid));
    fx::SetTranslation(*mOvenGlow, at(kOffsetFlame));
    mQuality->SetPosition(at(kOffsetQuality));
}

// Stacks the pictures from back to front: with layer 10 the station is on 10, the bakeware on 12,
// the food on 14, the bars on 16, the lid on 17 and the steam on 18. The lid thus covers the food,
// and the steam rises in front of both.
void TPSMainSt::SetLayer(int layer)
{
    mStation->SetLayer(layer);
    mOvenGlow->SetLayer(layer + 1);
    mBakeware->SetLayer(layer + 2);
    mOilBubbles->SetLayer(layer + 3);
    mStoveGlow->SetLayer(layer + 3);
    if (mOil)
        mOil->SetLayer(layer + 3);
    mItemSprite->SetLayer(layer + 4);
    mCookEffect->SetLayer(layer + 5);
    mPreBurnTimer->SetLayer(layer + 5);
    mBurnIcon->SetLayer(layer + 5);
    mGreenBar->SetLayer(layer + 6);
    mRedBar->SetLayer(layer + 6);
    mLid->SetLayer(layer + 7);
    mQuality->SetLayer(layer + 7);
    mSteam->SetLayer(layer + 8);
    mSteamBad->SetLayer(layer + 8);
    mTurboEffect->SetLayer(layer + 8);
    // The wide gap lifts the bubble well clear of the station's own pictures, which end at layer +
    // 8.
    mCloud->SetLayer(layer + 20);
    // The base class is given the layer of the frontmost station pictures, not the one passed in.
    TPSGameObject::SetLayer(layer + 8);
}

void TPSMainSt::SetTint(TColor tint)
{
    // Only the fixed parts take the tint; food, bars, effects and the bubble keep their own
    // colours.
    for (TSprite* sprite : {mStation.get(), mBakeware.get(), mLid.get()})
        sprite->mDrawSpec.mTint = tint;
}

// The lock is tested before the areas, so a locked station takes no touch at all, not even on its
// bubble. Otherwise one of the three areas is enough. The draw spec is ignored, since the station
// and its sprites know their own places.
bool TPSMainSt::HitTest(const TPoint& point, const TDrawSpec&)
{
    // Its touch box, wherever its picture is drawn past it, and the tool bubble over it while
    // that shows: a player taps the sign asking for the tool.
    return !mLocked &&
           (HitBBox(point, GetPosition(), mTouchBox) || PictureCovers(*mStation, point) || SignCovers(point));
}

bool TPSMainSt::SignCovers(const TPoint& point) const
{
    return mCloud->DrawnCovers(point);
}

// Outlines only the touch box. The picture and the bubble, which HitTest accepts as well, are not
// drawn here.
void TPSMainSt::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchBox);
}
