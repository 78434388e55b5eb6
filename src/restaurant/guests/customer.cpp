// The guest's construction, configuration, pictures and placing.
#include "restaurant/guests/customer.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/guests/cloud.h"
#include "restaurant/guests/customeritem.h"
#include "restaurant/guests/guestfiles.h"
#include "toolkit/gamerandom.h"
#include "toolkit/guestsprites.h"
#include "toolkit/picturehit.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;
using guests::HiddenSprite;
using guests::Picture;

namespace {

constexpr const char* kBoxesFile = "config/c_customers_boxes.xml";
constexpr int kSteamLayer = 30;
// Stand and sit waits are read for the whole mood range and kept per mood step.
constexpr float kMoodSteps = 11.0f;

// Without a sprite holder this does nothing: the sprite is made but joins no overlay, and the
// guest goes on without it.
void AddToOverlay(const TSpritePtr& sprite)
{
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(sprite);
}

// The seated pictures stand by the chair offset from the guest's place.
bool IsSeatedState(int state)
{
    // The test is only a lower bound, so kStateNotStarted (30) counts as seated too: a guest
    // placed before its first state gets the chair offset. Place it again after a change between
    // line and table.
    return state >= TLRCustomer::kStateOverTable;
}

// Fully there and not yet leaving the table: from the wait in line to waiting to pay.
bool IsTouchable(int state)
{
    // Covers 2 to 25, the reactions and the photo included. Appearing (0), leaving the line (1)
    // and everything from kStateLeavingHappy (26) on fall outside.
    return state >= TLRCustomer::kStateWaitingInLine && state <= TLRCustomer::kStateWaitingToPay;
}

} // namespace

// A colour without a tint of its own gets the gray one, so callers need not check for failure.
TColor CustomerColorTint(eCustomerColor color)
{
    TColor tint;
    if (!guests::ColorTint(color, tint))
        guests::ColorTint(kColorGray, tint);
    return tint;
}

// The guest is complete but blank here: kind, colour and orders come later, and Init reads files
// and textures by the kind. The file-dependent values stay at their defaults until then.
TLRCustomer::TLRCustomer()
    : mBody(HiddenSprite(0)), mMask(TSynchroAnimatedSprite::Create(guestfiles::kMaskLayer)), mLegs(HiddenSprite(0)),
      mLegsMask(HiddenSprite(guestfiles::kMaskLayer)), mSteam1(HiddenSprite(kSteamLayer)),
      mSteam2(HiddenSprite(kSteamLayer)), mBonusSprite(HiddenSprite(0)), mMoney(HiddenSprite(0)),
      mMoodSprite(HiddenSprite(guestfiles::kMoodLayer)), mCloud(std::make_unique<TLRCloud>()),
      mPlate(std::make_unique<TLRDishVisual>()), mItem(std::make_unique<TLRCustomerItem>()),
      mBonusCurve(fx::StartCurves("config/curves/fx_bonus.xml")),
      mBigBonusCurve(fx::StartCurves("config/curves/fx_bonus_big.xml"))
{
    kitchen::RunOnGameClock(*mMask);
    // The mask takes its lead from the body, so that the tinted layer stays on the body's frame.
    // This is a second link between the two beside the parent one, and the destructor has to cut
    // it.
    mMask->mLeader = mBody;
    mMask->SetVisible(false);
    mMoney->SetTexture(Picture("restaurants/common/money"));
    // As children of the body, mask, mood sign and steam are placed relative to it: their
    // translations are offsets, never world positions.
    mBody->AddChild(mMask);
    mBody->AddChild(mMoodSprite);
    mBody->AddChild(mSteam1);
    mBody->AddChild(mSteam2);
    mLegs->AddChild(mLegsMask);
    // Only these four are added to the overlay themselves; the other sprites come along through a
    // parent. The destructor releases the same four, so a new top-level sprite has to go into both
    // lists.
    for (const TSpritePtr& sprite :
         {TSpritePtr(mBody), TSpritePtr(mLegs), TSpritePtr(mBonusSprite), TSpritePtr(mMoney)})
        AddToOverlay(sprite);
    mRandom.Seed(PlatformSeed());
    if (TUserData* progress = TUserData::GetInstance())
        ++progress->mLevelData.mCustomersTotal;
    // The holder keeps a bare pointer to the guest, so the destructor must take it out again.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->mGraphSync.push_back(this);
}

TLRCustomer::~TLRCustomer()
{
    FreeDishDayOrder();     // a guest deleted unserved gives its reservation back
    mMask->mLeader.reset(); // the body holds the mask as a child: no cycle may outlive the guest
    for (TAnimatedSpritePtr* sprite : {&mBody, &mLegs, &mBonusSprite, &mMoney})
        fx::ReleaseSprite(*sprite);
    // Removes the pointer the constructor registered; left in, the holder would keep the address
    // of a deleted guest.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        std::erase(holder->mGraphSync, static_cast<TGraphSyncObject*>(this));
}

// Only stores the kind. Init derives the configuration element, picture folder and mask use from
// it, so a later change has no effect on them until Init runs again.
void TLRCustomer::SetCustomerType(int kind)
{
    mKind = kind;
    mLoudNoise = kind == kKindFemaleCelebrity;
}

// The order matters: the configuration gives the offset used for the mood sign at the end, and the
// name tables must be filled before TGuestPictures::Of turns them into textures.
void TLRCustomer::Init()
{
    LoadConfiguration();
    const str folder = guestfiles::PictureFolder(mKind);
    for (const TAnimatedSpritePtr& steam : {mSteam1, mSteam2})
        steam->SetTexture(Picture(guestfiles::kSteamPicture));
    FillPictureNames(folder);
    // Both classes index their picture tables by state number, so their sizes must agree; a state
    // added on one side alone stops the build.
    static_assert(TGuestPictures::kStates == kStates);
    mTextures = TGuestPictures::Of(folder, mPictures, mMasks);
    mLegs->SetTexture(Picture(folder + "legs"));
    if (mKind != kKindGenerous)
        mLegsMask->SetTexture(Picture(folder + "legs_mask"));
    mMoodSprite->SetTexture(Picture(guestfiles::kMoodPicture));
    mMoodSprite->SetCurrentFrame(mMood);
    fx::SetTranslation(*mMoodSprite, mOffsets.standMood);
}

// A missing file or element is logged and leaves the values at 0 instead of failing. Offsets are
// stored unmirrored, and SetLeftDir flips them only when the direction changes, so this has to run
// before the guest is turned left.
void TLRCustomer::LoadConfiguration()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(guestfiles::kCustomersFile) : nullptr;
    const TiXmlElement* shared = document ? document->FirstChildElement(str("customers")) : nullptr;
    // Element names count from 1 and kinds from 0: kind 3, the cell guy, reads "customer04". The
    // touch areas below use the same name.
    const str name = str::getFormatted("customer%02d", mKind + 1);
    const TiXmlElement* own = kitchen::ChildElement(shared, name.get_utf8());
    if (!own)
        oxWriteDbg(str::getFormatted("Warning: guest kind %d: no element %s in %s: waits, offsets and steps read 0",
                                     mKind, name.get_utf8(), guestfiles::kCustomersFile));

    // The warning needs the guest's own element to exist; when that is missing, one message has
    // already covered all its intervals.
    const auto interval = [&](TTimeInterval& target, const char* key) {
        const TiXmlElement* element = kitchen::ChildElement(own, key);
        if (own && !element)
            oxWriteDbg(str::getFormatted("Warning: guest kind %d: no interval %s: it reads 0", mKind, key));
        target.load(element);
        target.Reset();
    };
    interval(mStandWait, "time_stand_wait");
    interval(mSitWait, "time_sit_wait");
    interval(mReadTime, "time_sit_read");
    interval(mDessertWait, "time_sit_wait_dessert");
    interval(mEatDessert, "time_eat_dessert");
    interval(mEatDish, "time_eat_dish");
    interval(mEatDrink, "time_eat_drink");
    interval(mEatSnack, "time_eat_donut");
    interval(mEatChili, "time_eat_chili");
    // Mood 0 to 10 makes eleven steps, and each step uses up one interval. A configured range of
    // 33 to 55 becomes 3 to 5 per step. The second Reset is needed because the first one ran on
    // the undivided range.
    for (TTimeInterval* wait : {&mStandWait, &mSitWait})
    {
        wait->minimum /= kMoodSteps;
        wait->maximum /= kMoodSteps;
        wait->Reset();
    }
    // Only these kinds have a special act, so only they look for its intervals; asking for them
    // with other kinds would log needless warnings.
    if (mKind == kKindCellGuy || mKind == kKindFemaleCelebrity)
    {
        interval(mSpecialDelay, "time_noise_delay");
        interval(mNoiseTime, "time_noise_active");
    }
    else if (mKind == kKindCelebrity)
    {
        interval(mSpecialDelay, "time_photo_delay");
        interval(mPhotoTime, "time_photo_active");
    }

    const TiXmlDocument* boxes = resources ? resources->GetXml(kBoxesFile) : nullptr;
    const TiXmlElement* box =
        kitchen::ChildElement(boxes ? boxes->FirstChildElement(str("customers_boxes")) : nullptr, name.get_utf8());
    if (!box)
        oxWriteDbg(str::getFormatted("Warning: guest kind %d: no touch areas %s in %s: never hit", mKind,
                                     name.get_utf8(), kBoxesFile));
    mStandArea.Load(kitchen::ChildElement(box, "bbox_stand"));
    mSitArea.Load(kitchen::ChildElement(box, "bbox_sit"));

    using kitchen::AttributeFloat;
    using kitchen::AttributeInt;
    const auto pair = [&](const char* x, const char* y) {
        return TVec2(AttributeFloat(own, x), AttributeFloat(own, y));
    };
    // From here to the angry sound delay the values come from the shared element and are the same
    // for every kind; those read from the guest's own element follow.
    mApprenticeReadFactor = AttributeFloat(shared, "apprentice_read_menu");
    mApprenticeEatFactor = AttributeFloat(shared, "apprentice_eat");
    // The two sides differ only in x; both take their height from the one attribute photo_off_y.
    mPhotoLeft = TVec2(AttributeFloat(shared, "photo_left_off_x"), AttributeFloat(shared, "photo_off_y"));
    mPhotoRight = TVec2(AttributeFloat(shared, "photo_right_off_x"), AttributeFloat(shared, "photo_off_y"));
    mPhotoLayer = AttributeInt(shared, "photo_layer");
    mBonusThreshold = AttributeInt(shared, "mood_for_bonus");
    mDessertThreshold = AttributeInt(shared, "mood_to_order_dessert");
    mCoffeeStep1 = AttributeInt(shared, "coffee_inc_mood_points1");
    mCoffeeStep2 = AttributeInt(shared, "coffee_inc_mood_points2");
    mJukeboxStep = AttributeInt(shared, "jukebox_inc_mood_points");
    mHeartStep = AttributeInt(shared, "heart_inc_mood_points");
    mPoweredJukeboxStep = AttributeInt(shared, "powered_jukebox_inc_mood_points");
    mFastServiceStep = AttributeInt(shared, "fast_service_inc_mood_points");
    mAngrySoundDelay = AttributeFloat(shared, "sound_angry_delay");

    mItemLayerOffset = AttributeInt(own, "donut_layer_off");
    mOffsets.standHead = pair("stand_head_off_x", "stand_head_off_y");
    mOffsets.sitHead = pair("sit_head_off_x", "sit_head_off_y");
    mOffsets.standMood = pair("stand_mood_off_x", "stand_mood_off_y");
    mOffsets.sitMood = pair("sit_mood_off_x", "sit_mood_off_y");
    mOffsets.cloud = pair("cloud_off_x", "cloud_off_y");
    mCloud->SetSize(AttributeFloat(shared, "cloud_scale"));
    mOffsets.plate = pair("plate_off_x", "plate_off_y");
    mOffsets.money = pair("money_off_x", "money_off_y");
    mOffsets.legs = pair("legs_off_x", "legs_off_y");
    mOffsets.chair = pair("off_from_chair_x", "off_from_chair_y");
    mOffsets.steam = pair("steam_off_x", "steam_off_y");
    mOffsets.sitSteam = pair("sit_steam_off_x", "sit_steam_off_y");
    mSteamRotation = AttributeFloat(own, "steam_rotation");
    mNoiseReaction = AttributeInt(own, "noise_reaction");
    mHappyNoiseReaction = AttributeInt(own, "happy_noise_reaction");
    mSteamFrames[0] = AttributeInt(own, "sit_angry_steam_frame");
    mSteamFrames[1] = AttributeInt(own, "sit_very_angry_steam_frame");
    mSteamFrames[2] = AttributeInt(own, "stand_angry_steam_frame");
    mSteamFrames[3] = AttributeInt(own, "stand_very_angry_steam_frame");
    mServeBonusTime = AttributeFloat(own, "deliver_inc_mood_time");
    mPayBonusTime = AttributeFloat(own, "pay_inc_mood_time");
    mDoubleOrder = AttributeInt(own, "double_order");
}

// Fills names by state and mood case. States without a call here, such as the unused and gone
// ones, get no picture name, nor does noise for ordinary kinds or disturbance for the male
// celebrity.
void TLRCustomer::FillPictureNames(const str& folder)
{
    // The three names go to mood cases 0, 1 and 2 in that order. With "stand_angry" as the second,
    // case 1 gets folder + "stand_angry" and its mask the same name with "_mask" added.
    const auto set = [&](int state, const char* happy, const char* angry, const char* veryAngry) {
        const char* names[] = {happy, angry, veryAngry};
        for (int moodCase = 0; moodCase < 3; ++moodCase)
        {
            mPictures[state][moodCase] = folder + names[moodCase];
            if (mKind != kKindGenerous) // its own colours: never tinted
                mMasks[state][moodCase] = folder + names[moodCase] + "_mask";
        }
    };
    const auto setAll = [&](std::initializer_list<int> states, const char* name) {
        for (int state : states)
            set(state, name, name, name);
    };
    setAll({kStateAppearing, kStatePhoto}, "stand_happy");
    setAll({kStateLeavingLine}, "stand_very_angry");
    set(kStateWaitingInLine, "stand_happy", "stand_angry", "stand_very_angry");
    // Both states share one picture file; ChangeTexture tells them apart by the sequence it plays,
    // "main" for the greeting and "handdown" for lowering. The two dish-eating states differ the
    // same way, by "eat" and "eatfast".
    setAll({kStateGreeting, kStateLoweringHand}, "stand_hello");
    setAll({kStateGladInLine}, "stand_glad");
    set(kStateOverTable, "sit_happy", "sit_happy", "sit_very_angry");
    setAll({kStateGladAtTable, kStateDelighted, kStateLeavingHappy}, "sit_glad");
    setAll({kStateReadingMenu}, "sit_read_menu");
    set(kStateWaitingForDish, "sit_happy", "sit_angry", "sit_very_angry");
    set(kStateWaitingForDessert, "sit_happy", "sit_angry", "sit_very_angry");
    setAll({kStateEatingDessert, kStateEatingSnack}, "sit_eat_donut");
    setAll({kStateEatingDish, kStateEatingSpicedDish}, "sit_eat_from_plate");
    setAll({kStateDrinking}, "sit_drink");
    setAll({kStateWaitingToPay}, "sit_ready_to_pay");
    setAll({kStateLeavingTable}, "sit_very_angry");
    if (mKind != kKindCelebrity)
        setAll({kStateDisturbed}, "sit_very_angry");
    if (mKind == kKindCellGuy)
        setAll({kStateMakingNoise}, "noise");
    else if (mKind == kKindFemaleCelebrity)
        setAll({kStateMakingNoise}, "sit_glad");
}

// May be called before Init: with no texture table yet, ChangeTexture sets the tint and leaves the
// pictures empty.
void TLRCustomer::SetColor(eCustomerColor color)
{
    mColor = color;
    ChangeTexture();
}

// Rebuilds the whole look from state, mood case, kind and colour: textures, tint, legs and
// sequence. It restarts the animation each time, so call it on a change and not every frame.
void TLRCustomer::ChangeTexture()
{
    mBody->Stop();
    mMask->Stop();
    // Looked up once per kind: a state switch only picks from the table.
    const bool named = mTextures && unsigned(mState) < unsigned(kStates);
    // The unsigned comparison catches negative values as well: -1 turns into a huge number and
    // falls back to case 0. The state test above works alike, and kStateNotStarted (30) fails it
    // because the table ends at 29.
    const int moodCase = unsigned(mMoodCase) < 3u ? mMoodCase : 0;
    mBody->SetTexture(named ? mTextures->Body(mState, moodCase) : nullptr);
    if (mKind != kKindGenerous)
        mMask->SetTexture(named ? mTextures->Mask(mState, moodCase) : nullptr);
    const TColor tint = CustomerColorTint(mColor);
    mMask->mDrawSpec.mTint = tint;
    mLegsMask->mDrawSpec.mTint = tint;
    // Legs are drawn from state 8 to 27. The photo (23) lies in that range but shows a standing
    // picture, so it is left out.
    const bool legs = mState >= kStateOverTable && mState <= kStateLeavingTable && mState != kStatePhoto;
    mLegs->SetVisible(legs);
    mLegsMask->SetVisible(legs);

    static const str sMain("main"), sEat("eat"), sEatFast("eatfast"), sExit("exit"), sHandDown("handdown");
    switch (mState)
    {
    case kStateEatingDessert:
    case kStateEatingDish:
    case kStateEatingSnack:
    case kStateDrinking: mBody->Play(sEat); break;
    case kStateEatingSpicedDish: mBody->Play(sEatFast); break;
    // A disturbed guest plays the exit sequence although it stays at the table and returns to its
    // earlier state.
    case kStateLeavingLine:
    case kStateDisturbed:
    case kStateLeavingTable: mBody->Play(sExit); break;
    case kStateLoweringHand: mBody->Play(sHandDown); break;
    default: mBody->Play(sMain); break;
    }
}

// Swaps the wanted values in, redraws and swaps back. After the first pair of swaps the parameters
// hold the guest's real state and mood case, so the second pair restores them. SetState is
// bypassed, so no entry work runs.
void TLRCustomer::ChangeTextureToState(int state, int moodCase)
{
    std::swap(mState, state);
    std::swap(mMoodCase, moodCase);
    ChangeTexture();
    std::swap(mState, state);
    std::swap(mMoodCase, moodCase);
}

// Money, bonus, plate and bubble are not touched here; they do not take part in the guest's fade.
void TLRCustomer::SetFadeAlpha(float alpha, bool withSteam)
{
    for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                            static_cast<TSprite*>(mMoodSprite.get()), static_cast<TSprite*>(mLegs.get()),
                            static_cast<TSprite*>(mLegsMask.get())})
        sprite->mDrawSpec.mAlpha = alpha;
    if (withSteam)
        for (TSprite* sprite : {mSteam1.get(), mSteam2.get()})
            sprite->mDrawSpec.mAlpha = alpha;
}

// The body's alpha is the only record of the fade's progress. At 60 frames a second each call adds
// 0.085, so a fade from 0 reaches 1 on the twelfth call, which returns false.
bool TLRCustomer::Appear(float seconds)
{
    const float alpha = std::min(1.0f, mBody->mDrawSpec.mAlpha + TLRCloud::kFadeSpeed * seconds);
    SetFadeAlpha(alpha, false);
    return alpha < 1.0f;
}

bool TLRCustomer::Disappear(float seconds)
{
    const float alpha = std::max(0.0f, mBody->mDrawSpec.mAlpha - TLRCloud::kFadeSpeed * seconds);
    // The first steam sprite answers for both: steam joins the fade only while it is playing.
    SetFadeAlpha(alpha, mSteam1->IsPlaying(0));
    return alpha > 0.0f;
}

// Places all parts from one point, the guest's place, with the chair offset added to body and legs
// when seated. The offsets depend on state and facing, so call it again after either changes, even
// at the same position.
void TLRCustomer::SetPosition(const TVec2& position)
{
    TLRObject::SetPosition(position);
    const bool seated = IsSeatedState(mState);
    const TVec2 offset = seated ? mOffsets.chair : TVec2(0, 0);
    if (seated)
    {
        fx::SetTranslation(*mMoney, position + mOffsets.money);
        // The chair offset counts twice here. With position x 100, chair 20 and plate 30 the bonus
        // stands at 100 + 40 + 30 + 10 = 180.
        fx::SetTranslation(*mBonusSprite, TVec2(position.x + 2 * mOffsets.chair.x + mOffsets.plate.x + 10,
                                                position.y + 2 * mOffsets.chair.y + mOffsets.plate.y - 22));
    }
    fx::SetTranslation(*mBody, position + offset);
    fx::SetTranslation(*mLegs, position + offset + mOffsets.legs);
    mCloud->SetPosition(position + mOffsets.cloud);
    mPlate->SetPosition(position + mOffsets.plate);
    PlaceSteam();
}

// The two puffs stand symmetrically around a base point, which is why SetLeftDir leaves
// mOffsets.steam unmirrored. With base x 10 and steam x 15 they land at -5 and 25, turned by
// opposite angles when seated.
void TLRCustomer::PlaceSteam()
{
    if (IsSeatedState(mState))
    {
        const TVec2 base = mOffsets.chair + mOffsets.sitSteam;
        fx::Place(*mSteam1, TVec2(base.x - mOffsets.steam.x, base.y + mOffsets.steam.y), 1, 1, mSteamRotation);
        fx::Place(*mSteam2, TVec2(base.x + mOffsets.steam.x, base.y + mOffsets.steam.y), 1, 1, -mSteamRotation);
        guests::SetMirrored(*mSteam1, !mLeft);
        guests::SetMirrored(*mSteam2, mLeft);
        fx::SetTranslation(*mMoodSprite, mOffsets.sitMood);
    }
    else
    {
        fx::Place(*mSteam1, TVec2(-mOffsets.steam.x, mOffsets.steam.y), 1, 1, 0);
        fx::Place(*mSteam2, TVec2(mOffsets.steam.x, mOffsets.steam.y), 1, 1, 0);
        guests::SetMirrored(*mSteam1, true);
        guests::SetMirrored(*mSteam2, false);
        fx::SetTranslation(*mMoodSprite, mOffsets.standMood);
    }
}

void TLRCustomer::SetLayer(int layer)
{
    // The body's layer tells whether anything changed, so repeated calls cost no resort. For layer
    // 100 the parts get: legs 85, plate 96, money 101, body 103, bubble 107.
    if (mBody->GetLayer() != layer + 3)
    {
        // Only the sign of the configured offset counts: a positive one puts the item at layer +
        // 6, past the body's + 3, any other at + 2, short of it.
        mItem->SetLayer(mItemLayerOffset > 0 ? layer + 6 : layer + 2);
        mBody->SetLayer(layer + 3, true);
        mLegs->SetLayer(layer - 15, true);
        mPlate->SetLayer(layer - 4);
        mCloud->SetLayer(layer + 7);
        mMoney->SetLayer(layer + 1, true);
        if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
            holder->SetResort();
        TLRObject::SetLayer(layer);
    }
    // Stands outside the check above, so the layer is remembered even when nothing moved. Skipping
    // the photo layer keeps the value to which the guest returns after a photo.
    if (layer != mPhotoLayer)
        mSavedLayer = layer;
}

void TLRCustomer::SetScale(float scale)
{
    guests::SetUniformScale(*mBody, scale);
}

// Stores the direction and turns sprites and offsets. Body, legs, plate and steam move to the
// mirrored offsets only with the next SetPosition.
void TLRCustomer::SetLeftDir(bool left)
{
    for (TSprite* sprite : {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mLegs.get()),
                            static_cast<TSprite*>(mMoodSprite.get())})
        guests::SetMirrored(*sprite, left);
    // Negating twice would undo the mirroring, so the offsets flip only on a real change, while
    // the sprites above can be set every time.
    if (left != mLeft)
    {
        for (TVec2* offset : {&mOffsets.sitMood, &mOffsets.sitHead, &mOffsets.cloud, &mOffsets.plate, &mOffsets.money,
                              &mOffsets.legs, &mOffsets.chair, &mOffsets.sitSteam})
            offset->x = -offset->x;
        // The bubble also shifts by 40 in y: an offset of (30, -100) becomes (-30, -140) facing
        // left, and turning back restores it exactly.
        mOffsets.cloud.y += left ? -40.0f : 40.0f;
    }
    mCloud->SetLeftDir(left);
    mLeft = left;
}

// More than a query: it reports the result to SetOver, misses included, so that a raised hand can
// come down again. The early return skips that call.
bool TLRCustomer::HitTest(const TPoint& point)
{
    if (mLocked || !IsTouchable(mState))
        return false;
    const bool seated = IsSeatedState(mState);
    // The areas are stored relative to the guest, so the point is moved into that frame: with the
    // origin at (200, 300), a touch at (210, 280) is tested as (10, -20).
    const TVec2 origin = seated ? GetPosition() + mOffsets.chair : GetPosition();
    const bool hit =
        math::PointInPolygon(TVec2(float(point.x), float(point.y)) - origin, seated ? mSitArea : mStandArea);
    SetOver(hit);
    return hit;
}

// Unlike HitTest this changes nothing on the guest. A bubble fading in from 0 passes the alpha
// limit after about 0.1 s.
bool TLRCustomer::OrderBubbleCovers(const TPoint& point) const
{
    constexpr float kDrawnAlpha = 0.5f;
    return !mLocked && IsSeatedState(mState) && mCloud->GetAlpha() >= kDrawnAlpha &&
           PictureCovers(*mCloud->GetBubbleSprite(), point);
}

// Picks area and origin by the same rule as HitTest; keep the two in step, or the centre would
// belong to another area than the one tested. It does not ask whether the guest is touchable.
TPoint TLRCustomer::GetTouchCentre() const
{
    const bool seated = IsSeatedState(mState);
    return BoxCentre(seated ? mSitArea : mStandArea, seated ? GetPosition() + mOffsets.chair : GetPosition());
}

void TLRCustomer::DrawTouchAreas()
{
    if (!IsTouchable(mState))
        return;
    const bool seated = IsSeatedState(mState);
    DrawBBox(seated ? GetPosition() + mOffsets.chair : GetPosition(), seated ? mSitArea : mStandArea);
}
