// The customer's construction, configuration and types.
#include "pirateship/sim/customer.h"

#include "ox/effect.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"
#include "pirateship/sim/cloud.h"
#include "pirateship/sim/customeritem.h"
#include "pirateship/sim/plate.h"
#include "progress/userdata.h"
#include "toolkit/bezierunion.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/guestpictures.h"
#include "toolkit/guestsprites.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/synchrosprite.h"

using namespace VT51;
using guests::HiddenSprite;
using guests::Picture;

namespace {

// Layers of the body's and legs' children: the masks take 1, the mood hearts 2 and the steam 30,
// so the hearts rank above the mask and the steam above both.
constexpr int kMaskLayer = 1;
constexpr int kMoodLayer = 2;
constexpr int kSteamLayer = 30;
// The stand and sit waits are given for eleven hearts and kept per heart.
constexpr float kHeartsPerWait = 11.0f;
// One table of pictures per type folder for this world's guests; world 2's guests share the
// folders with other names per state.
constexpr const char* kPicturesKey = "pirate_ship:";

// The body mask follows the body's frame; it runs on the game clock like every other sprite.
std::shared_ptr<TSynchroAnimatedSprite> HiddenMask()
{
    std::shared_ptr<TSynchroAnimatedSprite> mask = TSynchroAnimatedSprite::Create(kMaskLayer);
    fx::RunOnGameClock(*mask);
    mask->SetVisible(false);
    return mask;
}

// A null parent gives null, so lookups can be nested without checks: Child(Child(document, a), b)
// is null as soon as the document, a or b is missing.
const TiXmlElement* Child(const TiXmlNode* parent, const str& name)
{
    return parent ? parent->FirstChildElement(name) : nullptr;
}

// Attributes are text converted to the type; a missing one (or element) reads 0.
float Float(const TiXmlElement* element, const char* name)
{
    float value = 0.0f;
    if (element)
        element->QueryFloatAttribute(str(name), &value);
    return value;
}

int Int(const TiXmlElement* element, const char* name)
{
    int value = 0;
    if (element)
        element->QueryIntAttribute(str(name), &value);
    return value;
}

// The two attributes are read independently: if only one is missing, that coordinate is 0 and the
// other keeps its configured value.
TVec2 Pair(const TiXmlElement* element, const char* x, const char* y)
{
    return TVec2(Float(element, x), Float(element, y));
}

// "customer01" for type 0; the texture folder "customers/01/".
str TypeName(int type)
{
    return str::getFormatted("customer%02d", type + 1);
}

} // namespace

// Builds only what does not depend on the customer type. Offsets, waits and the type's pictures
// come in Init, which has to run after SetCustomerType.
TPSCustomer::TPSCustomer()
    : mBody(HiddenSprite(0)), mBodyMask(HiddenMask()), mLegs(HiddenSprite(0)), mLegsMask(HiddenSprite(kMaskLayer)),
      mSteamLeft(HiddenSprite(kSteamLayer)), mSteamRight(HiddenSprite(kSteamLayer)), mBonusSprite(HiddenSprite(0)),
      mMoney(HiddenSprite(0)), mMoodSprite(HiddenSprite(kMoodLayer)), mCloud(std::make_unique<TPSCloud>(false)),
      mPlate(std::make_unique<TPSPlate>()), mCustomerItem(std::make_unique<TPSCustomerItem>()),
      mBonusCurve(fx::StartCurves("config/curves/fx_bonus.xml")),
      mBigBonusCurve(fx::StartCurves("config/curves/fx_bonus_big.xml"))
{
    // The mask refers to the body as its leader while the body holds the mask as a child. The
    // destructor has to undo this link.
    mBodyMask->mLeader = mBody;
    mBodyMask->mDrawSpec.mBlendMode = TEffect::kBlendAdditiveAlpha;
    mLegsMask->mDrawSpec.mBlendMode = TEffect::kBlendAdditiveAlpha;
    mMoney->SetTexture(Picture(str("restaurants/common/money")));
    mBody->AddChild(mBodyMask);
    mBody->AddChild(mMoodSprite);
    mBody->AddChild(mSteamLeft);
    mBody->AddChild(mSteamRight);
    mLegs->AddChild(mLegsMask);
    // Only the four top-level sprites join the holder; masks, hearts and steam come along as
    // children of the body or legs. The synchronisation list stores a plain pointer to this guest,
    // so the destructor must take it out again.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        for (const TSpritePtr& sprite :
             {TSpritePtr(mBody), TSpritePtr(mLegs), TSpritePtr(mBonusSprite), TSpritePtr(mMoney)})
            holder->AddChild(sprite);
        holder->mGraphSync.push_back(this);
    }
    mRandom.Seed(PlatformSeed());
    // The guest counts from construction on, even if Init or the first SetState never follows.
    if (TUserData* progress = TUserData::GetInstance())
        ++progress->mLevelData.mCustomersTotal;
}

TPSCustomer::~TPSCustomer()
{
    // A photo partner deleted first must not leave the other guest pointing at it.
    if (mPhotoPartner && mPhotoPartner->mPhotoPartner == this)
        mPhotoPartner->mPhotoPartner = nullptr;
    mBodyMask->mLeader.reset(); // the body holds the mask as a child: no cycle may outlive us
    // The same four sprites that the constructor gave to the holder.
    for (TAnimatedSpritePtr* sprite : {&mBody, &mLegs, &mBonusSprite, &mMoney})
        fx::ReleaseSprite(*sprite);
    // The holder is looked up again because it may not exist at this point. The cast yields the
    // base-class address that the constructor stored in the list.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        std::erase(holder->mGraphSync, static_cast<TGraphSyncObject*>(this));
}

// Only records the type; nothing is loaded here. Init derives the element name, folder and special
// intervals from it, so a change after Init does not reach them until Init runs again.
void TPSCustomer::SetCustomerType(int type)
{
    mCustomerType = type;
    mBigNoise = type == kFemaleCelebrity;
}

// The order matters: the configuration supplies the offsets placed below, the names must be filled
// before the pictures are requested, and ChangeTexture comes last because it draws on the results.
void TPSCustomer::Init()
{
    ReadConfiguration();
    ReadBoxes();
    // Folder numbers start at 1 and have at least two digits: type 0 gives "customers/01/" and
    // type 9 gives "customers/10/".
    const str folder =
        str::getFormatted(mCustomerType + 1 <= 9 ? "customers/0%d/" : "customers/%d/", mCustomerType + 1);
    FillTextureNames(folder);
    // The name tables passed on the next line are indexed by state, so both classes must agree on
    // the number of rows.
    static_assert(TGuestPictures::kStates == kStates);
    // The key joins the world prefix and the folder, for example "pirate_ship:customers/01/", so
    // guests of one type share a set while another world's guests get their own.
    mPictures = TGuestPictures::Of(str(kPicturesKey) + folder, mTextureNames, mMaskNames);

    mLegs->SetTexture(Picture(folder + "legs"));
    mLegsMask->SetTexture(Picture(folder + "legs_mask"));
    for (const TAnimatedSpritePtr& steam : {mSteamLeft, mSteamRight})
        steam->SetTexture(Picture(str("customers/ear_steam")));
    mMoodSprite->SetTexture(Picture(str("customers/mood")));
    // The frame number is the heart count, so a new guest with its initial mood of 10 shows frame
    // 10.
    mMoodSprite->SetCurrentFrame(mMood);
    fx::SetTranslation(*mMoodSprite, mStandHeartsOffset);
    // The configured offset is that of the right ear. The left one negates x and mirrors the
    // picture: an offset of (30, -80) would put the left steam at (-30, -80).
    fx::SetTranslation(*mSteamLeft, TVec2(-mSteamOffset.x, mSteamOffset.y));
    fx::SetTranslation(*mSteamRight, mSteamOffset);
    guests::SetMirrored(*mSteamLeft, true);
    // The hearts are a child of the body and inherit its scale, so theirs is the inverse: 1.28 *
    // 0.78125 = 1. The legs are a separate top-level sprite and need the enlargement themselves;
    // the steam gets no correction and grows with the body.
    if (mCustomerType == kBigGuest)
    {
        guests::SetUniformScale(*mBody, kBigGuestScale);
        fx::SetUniformScale(*mLegs, kBigGuestScale);
        fx::SetUniformScale(*mMoodSprite, kBigGuestHeartsScale);
    }
    ChangeTexture();
}

// Values come from two levels: "customers" holds those common to all types, its child such as
// "customer01" those of one type. Either may be null, since the helpers then read 0 and the method
// still runs to its end.
void TPSCustomer::ReadConfiguration()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(str(kConfigFile)) : nullptr;
    const TiXmlElement* shared = Child(document, str("customers"));
    const str name = TypeName(mCustomerType);
    const TiXmlElement* own = Child(shared, name);
    // Without the shared element the type's own element is missing too, so one warning covers
    // both. If only the own element is missing, the shared values are still read.
    if (!shared)
        oxWriteDbg(str::getFormatted("Warning: customer type %d: no element customers in %s: every value reads 0",
                                     mCustomerType, kConfigFile));
    else if (!own)
        oxWriteDbg(
            str::getFormatted("Warning: customer type %d: no element %s in %s: its waits, offsets and reactions read 0",
                              mCustomerType, name.get_utf8(), kConfigFile));

    const auto interval = [&](TTimeInterval& target, const char* key) {
        target.load(Child(own, str(key))); // a missing element leaves a zero-length interval
        target.Reset();
    };
    interval(mStandWait, "time_stand_wait");
    interval(mSitWait, "time_sit_wait");
    // The first reset drew a length from the undivided range, so another is needed after the
    // division. A configured wait of 110 to 132 becomes 10 to 12 per heart.
    for (TTimeInterval* wait : {&mStandWait, &mSitWait})
    {
        wait->minimum /= kHeartsPerWait;
        wait->maximum /= kHeartsPerWait;
        wait->Reset();
    }
    // From here on the intervals are whole durations and are not divided per heart.
    interval(mMenuReading, "time_sit_read");
    interval(mDessertWait, "time_sit_wait_dessert");
    interval(mEatDessert, "time_eat_dessert");
    interval(mEatDish, "time_eat_dish");
    interval(mEatYoghurt, "time_eat_yoghurt");
    interval(mEatDrink, "time_eat_drink");
    interval(mEatSnack, "time_eat_donut");
    interval(mEatChili, "time_eat_chili");
    interval(mEatSuperChili, "time_eat_super_chili");
    // The special delay has one field but two sources: the noise delay for types 3 and 8, the
    // photo delay for type 7. Other types load none of these intervals, so they keep their
    // constructed values.
    if (mCustomerType == kCellGuy || mCustomerType == kFemaleCelebrity)
    {
        interval(mSpecialDelay, "time_noise_delay");
        interval(mNoiseDuration, "time_noise_active");
    }
    else if (mCustomerType == kMaleCelebrity)
    {
        interval(mSpecialDelay, "time_photo_delay");
        interval(mPhotoDuration, "time_photo_active");
    }

    // A missing attribute replaces the initial -1 with 0. Neither is positive, so both select the
    // smaller layer distance.
    mSnackLayerOffset = Int(own, "donut_layer_off");
    mStandHeadOffset = Pair(own, "stand_head_off_x", "stand_head_off_y");
    mSitHeadOffset = Pair(own, "sit_head_off_x", "sit_head_off_y");
    mStandHeartsOffset = Pair(own, "stand_mood_off_x", "stand_mood_off_y");
    mSitHeartsOffset = Pair(own, "sit_mood_off_x", "sit_mood_off_y");
    mCloudOffset = Pair(own, "cloud_off_x", "cloud_off_y");
    // The bubble size is common to all types and goes straight to the cloud; no copy is kept here.
    mCloud->SetSize(Float(shared, "cloud_scale"));
    mPlateOffset = Pair(own, "plate_off_x", "plate_off_y");
    mMoneyOffset = Pair(own, "money_off_x", "money_off_y");
    mLegsOffset = Pair(own, "legs_off_x", "legs_off_y");
    mChairOffset = Pair(own, "off_from_chair_x", "off_from_chair_y");
    mSteamOffset = Pair(own, "steam_off_x", "steam_off_y");
    mSitSteamOffset = Pair(own, "sit_steam_off_x", "sit_steam_off_y");
    mSteamRotation = Float(own, "steam_rotation");
    mNoiseReaction = Int(own, "noise_reaction");
    mHappyNoiseReaction = Int(own, "happy_noise_reaction");
    mSitAngrySteamFrame = Int(own, "sit_angry_steam_frame");
    mSitVeryAngrySteamFrame = Int(own, "sit_very_angry_steam_frame");
    mStandAngrySteamFrame = Int(own, "stand_angry_steam_frame");
    mStandVeryAngrySteamFrame = Int(own, "stand_very_angry_steam_frame");
    mDeliveryWindow = Float(own, "deliver_inc_mood_time");
    mPaymentWindow = Float(own, "pay_inc_mood_time");
    mDirectorNoiseReaction = Int(own, "director_noise_reaction");
    // The assignment is unconditional, so a missing attribute gives 0 and not the field's initial
    // 10.
    mSecondOrderMood = Int(own, "double_order");

    mApprenticeMenuFactor = Float(shared, "apprentice_read_menu");
    mApprenticeEatFactor = Float(shared, "apprentice_eat");
    // Both sides use the same photo_off_y, so the two places of a photo differ only in x.
    mPhotoLeftOffset = Pair(shared, "photo_left_off_x", "photo_off_y");
    mPhotoRightOffset = Pair(shared, "photo_right_off_x", "photo_off_y");
    mPhotoLayer = Int(shared, "photo_layer");
    mBonusMood = Int(shared, "mood_for_bonus");
    mDessertMood = Int(shared, "mood_to_order_dessert");
    mCoffeePoints1 = Int(shared, "coffee_inc_mood_points1");
    mCoffeePoints2 = Int(shared, "coffee_inc_mood_points2");
    mHeartPoints = Int(shared, "heart_inc_mood_points");
    mFastServicePoints = Int(shared, "fast_service_inc_mood_points");
    mAngrySoundDelay = Float(shared, "sound_angry_delay");
}

// The touch polygons have their own file, whose path has no world part, unlike that of the
// configuration. Standing and sitting are read separately, so one can be present without the
// other.
void TPSCustomer::ReadBoxes()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(str(kBoxesFile)) : nullptr;
    const str name = TypeName(mCustomerType);
    const TiXmlElement* box = Child(Child(document, str("customers_boxes")), name);
    if (!box)
        oxWriteDbg(str::getFormatted("Warning: customer type %d: no element %s in %s: its touch areas are empty",
                                     mCustomerType, name.get_utf8(), kBoxesFile));
    // Cleared before reading, so that a repeated Init keeps no polygon of an earlier type and a
    // missing element leaves an empty one.
    mStandBounds = TBounds();
    mSitBounds = TBounds();
    if (const TiXmlElement* stand = Child(box, str("bbox_stand")))
        InitBBox(stand, mStandBounds);
    if (const TiXmlElement* sit = Child(box, str("bbox_sit")))
        InitBBox(sit, mSitBounds);
}

// Fills one picture name and one mask name per state and anger level. States 7, 24, 28 and 29 get
// no names and keep empty strings, as do the noise states of some types.
void TPSCustomer::FillTextureNames(const str& folder)
{
    // With folder "customers/01/", the row for waiting in the row gets "customers/01/stand_angry"
    // at anger level 1, and its mask name is the same with "_mask" added.
    const auto set = [&](int state, const char* happy, const char* angry, const char* veryAngry) {
        const char* names[kAngerLevels] = {happy, angry, veryAngry};
        for (int anger = 0; anger < kAngerLevels; ++anger)
        {
            mTextureNames[state][anger] = folder + names[anger];
            mMaskNames[state][anger] = folder + names[anger] + "_mask";
        }
    };
    // Used for states whose picture does not depend on the mood. All three levels are still
    // filled, so a lookup by the current anger level finds a name.
    const auto setAll = [&](std::initializer_list<int> states, const char* name) {
        for (int state : states)
            set(state, name, name, name);
    };
    setAll({kStateAppearing, kStatePhotoWish}, "stand_happy");
    setAll({kStateLeavingRowAngry, kStateUpsetStanding}, "stand_very_angry");
    set(kStateWaitingInRow, "stand_happy", "stand_angry", "stand_very_angry");
    setAll({kStateGreeting, kStateLoweringHand}, "stand_hello");
    setAll({kStateGladStanding}, "stand_glad");
    set(kStateHeld, "sit_happy", "sit_happy", "sit_very_angry");
    setAll({kStateGladSeated, kStatePleasedByNoise, kStateLeavingHappy}, "sit_glad");
    setAll({kStateReadingMenu}, "sit_read_menu");
    set(kStateWaitingForOrder, "sit_happy", "sit_angry", "sit_very_angry");
    set(kStateWaitingForDessert, "sit_happy", "sit_angry", "sit_very_angry");
    setAll({kStateEatingDessert, kStateEatingSnack, kStateEatingYoghurt}, "sit_eat_donut");
    setAll({kStateEating, kStateEatingFast, kStateEatingVeryFast}, "sit_eat_from_plate");
    setAll({kStateDrinking}, "sit_drink");
    setAll({kStateReadyToPay}, "sit_ready_to_pay");
    setAll({kStateLeavingTableAngry}, "sit_very_angry");
    // Type 7 gets no picture name for being annoyed by noise; its row stays empty.
    if (mCustomerType != kMaleCelebrity)
        setAll({kStateAnnoyedByNoise}, "sit_very_angry");
    // Only types 3 and 8 make noise, each with its own picture: the first has a special one, the
    // second reuses the glad seated one. For other types this row stays empty.
    if (mCustomerType == kCellGuy)
        setAll({kStateMakingNoise}, "noise");
    else if (mCustomerType == kFemaleCelebrity)
        setAll({kStateMakingNoise}, "sit_glad");
}
