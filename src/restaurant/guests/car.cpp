// The car's construction, configuration, pictures, placing and drive.
#include "restaurant/guests/car.h"

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/guests/carcloud.h"
#include "restaurant/guests/guestfiles.h"
#include "toolkit/gamerandom.h"
#include "toolkit/guestsprites.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/strutils.h"

using namespace VT51;
using guests::HiddenSprite;
using guests::Picture;

namespace {

// The first three are the layers the sprites are created with; kCloudLayer is instead an offset
// that SetLayer adds to the car's own layer.
constexpr int kBodyLayer = -2;
constexpr int kBackLayer = -4;
constexpr int kCarSteamLayer = 4;
constexpr int kCloudLayer = 5;
// The wait is read for the whole mood range and kept per mood step.
constexpr float kCarMoodSteps = 11.0f;
// The first ring at the window comes after a fifth of the gong interval.
constexpr float kFirstGongAdvance = 0.8f;
constexpr int kKindsWithOffsets = 9;

// Returns null, with a logged warning, when the resource manager, the file or the element is
// absent; LoadConfiguration carries on with that null.
const TiXmlElement* Root(const char* file, const char* element)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(file) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement(str(element)) : nullptr;
    if (!root)
        oxWriteDbg(str::getFormatted("Warning: TLRCar: no element %s in %s: its values read 0", element, file));
    return root;
}

} // namespace

// Builds one sprite tree: the car sprite holds the back, the body and the mood, and the body holds
// the mask and both steams, so moving or scaling the car carries them along. The cloud is outside
// the tree and is placed and layered separately.
TLRCar::TLRCar()
    : mBody(HiddenSprite(kBodyLayer)), mMask(TSynchroAnimatedSprite::Create(guestfiles::kMaskLayer)),
      mSteam1(HiddenSprite(kCarSteamLayer)), mSteam2(HiddenSprite(kCarSteamLayer)), mCarSprite(TSprite::Create(0)),
      mCarBack(TSprite::Create(kBackLayer)), mMoodSprite(HiddenSprite(guestfiles::kMoodLayer)),
      mCloud(std::make_unique<TLRCarCloud>())
{
    kitchen::RunOnGameClock(*mMask);
    mMask->mLeader = mBody;
    for (TSprite* sprite : {static_cast<TSprite*>(mMask.get()), mCarSprite.get(), mCarBack.get()})
        sprite->SetVisible(false);
    mCarSprite->AddChild(mCarBack);
    mCarSprite->AddChild(mBody);
    mCarSprite->AddChild(mMoodSprite);
    mBody->AddChild(mMask);
    mBody->AddChild(mSteam1);
    mBody->AddChild(mSteam2);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mCarSprite);
    guests::SetMirrored(*mBody, true);
    guests::SetMirrored(*mSteam2, true);
    mRandom.Seed(PlatformSeed());
    // The guest is counted on construction, before the car has orders or has driven in.
    if (TUserData* progress = TUserData::GetInstance())
        ++progress->mLevelData.mCustomersTotal;
    // Registers the car for GraphicsSync; the destructor must take it off the list again, or the
    // holder would keep a pointer to a deleted car.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->mGraphSync.push_back(this);
}

TLRCar::~TLRCar()
{
    mMask->mLeader.reset(); // the body holds the mask as a child: no cycle may outlive the car
    mCloud.reset();
    fx::ReleaseSprite(mCarSprite);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        std::erase(holder->mGraphSync, static_cast<TGraphSyncObject*>(this));
}

// Before Init the picture names are empty, so this shows nothing yet. After Init it does not
// reload names or settings: a new kind needs Init again.
void TLRCar::SetCustomerType(int kind)
{
    mKind = kind;
    ChangeTexture();
}

void TLRCar::SetColor(eCustomerColor color)
{
    mColor = color;
    ChangeTexture();
}

void TLRCar::SetOrder(const TLROrder& order)
{
    if (order.empty())
        return;
    if (mOrders.size() >= size_t(kMaxOrders))
    {
        oxWriteDbg(str::getFormatted(
            "Warning: TLRCar: more than %d orders: the bubble shows three, the rest is dropped", kMaxOrders));
        return;
    }
    mOrders.push_back(order);
}

// Settings are read first, and the names are filled before ChangeTexture, which looks them up. The
// mood picture's frame number is the mood itself, 10 for a new car.
void TLRCar::Init()
{
    LoadConfiguration();
    TResourceManager* resources = TResourceManager::GetInstance();
    if (resources)
    {
        mCarSprite->SetTexture(resources->GetTexture("restaurants/{world}/car", false));
        mCarBack->SetTexture(resources->GetTexture("restaurants/{world}/car_back", false));
    }
    for (const TAnimatedSpritePtr& steam : {mSteam1, mSteam2})
        steam->SetTexture(Picture(guestfiles::kSteamPicture));
    FillPictureNames();
    mMoodSprite->SetTexture(Picture(guestfiles::kMoodPicture));
    mMoodSprite->SetCurrentFrame(mMood);
    ChangeTexture();
}

void TLRCar::LoadConfiguration()
{
    using kitchen::AttributeFloat;
    using kitchen::AttributeInt;
    const TiXmlElement* shared = Root(guestfiles::kCustomersFile, "customers");
    // Kinds count from 0 and elements from 1 with two digits: kind 0 reads customer01, kind 8
    // customer09, kind 9 customer10.
    const str name = str::getFormatted(mKind + 1 <= 9 ? "customer0%d" : "customer%d", mKind + 1);
    const TiXmlElement* own = kitchen::ChildElement(shared, name.get_utf8());
    mWait.load(kitchen::ChildElement(own, "time_sit_wait"));
    mGong.load(kitchen::ChildElement(own, "time_gong"));
    mGong.Reset();
    // Follows the reset because it uses the interval's length: for a length of 20 the timer is
    // moved on by 16, leaving 4 until the first ring.
    mGong.Advance(kFirstGongAdvance * mGong.length);
    // A wait of 55 in the file becomes 5 per mood step. The division precedes the reset so that
    // the timer starts with the per-step limits.
    mWait.minimum /= kCarMoodSteps;
    mWait.maximum /= kCarMoodSteps;
    mWait.Reset();

    const TiXmlElement* window = Root(guestfiles::kCarWindowFile, guestfiles::kCarWindowElement);
    const auto pair = [](const TiXmlElement* element, const str& x, const str& y) {
        return TVec2(AttributeFloat(element, x.get_utf8()), AttributeFloat(element, y.get_utf8()));
    };
    mTouchArea.Load(kitchen::ChildElement(window, "bbox"));
    // Kinds 0 to 8 read customer1_off_x to customer9_off_x with their y values; another kind keeps
    // the offset it already had.
    if (mKind >= 0 && mKind < kKindsWithOffsets)
        mBodyOffset = pair(window, str::getFormatted("customer%d_off_x", mKind + 1),
                           str::getFormatted("customer%d_off_y", mKind + 1));
    const char* back = window ? window->Attribute("back_off") : nullptr;
    mBackOffset = back ? str_utils::strToVec2(str(back)) : TVec2();
    mMoodOffset = pair(window, "mood_off_x", "mood_off_y");
    mCloudOffset = pair(window, "cloud_off_x", "cloud_off_y");
    mSteamOffset = pair(window, "steam_off_x", "steam_off_y");
    mSteamRotation = AttributeFloat(window, "steam_rotation");

    mSteamFrames[0] = AttributeInt(own, "sit_angry_steam_frame");
    mSteamFrames[1] = AttributeInt(own, "sit_very_angry_steam_frame");
    mServeBonusTime = AttributeFloat(own, "deliver_inc_mood_time");
    mPayBonusTime = AttributeFloat(own, "pay_inc_mood_time");
    mCoffeeStep1 = AttributeInt(shared, "coffee_inc_mood_points1");
    mCoffeeStep2 = AttributeInt(shared, "coffee_inc_mood_points2");
    mJukeboxStep = AttributeInt(shared, "jukebox_inc_mood_points");
    mPoweredJukeboxStep = AttributeInt(shared, "powered_jukebox_inc_mood_points");
    mFastServiceStep = AttributeInt(shared, "fast_service_inc_mood_points");

    // Must be read before the SetPosition call below, which adds it to the position given.
    mCarPosition = pair(window, "car_pos_x", "car_pos_y");
    const int layer = AttributeInt(window, "layer");
    const float scale = AttributeFloat(window, "customer_scale");
    // The car and all drawn in it (its back, its guest, the guest's mood) at the window file's
    // "car_scale", whole without it: a car small enough to stop in the wall's window band stays
    // clear of the first table's guests and their bubbles.
    const float carScale = AttributeFloat(window, "car_scale");
    // A missing, zero or negative car_scale falls back to 1, so the car does not shrink to
    // nothing.
    guests::SetUniformScale(*mCarSprite, carScale > 0.0f ? carScale : 1.0f);
    PlaceParts();
    fx::Place(*mBody, mBodyOffset, scale, scale, 0.0f);
    TResourceManager* resources = TResourceManager::GetInstance();
    const char* curve = window ? window->Attribute("curve") : nullptr;
    // With no resource manager or no curve attribute, an empty union takes its place. mCurve is
    // null until here, so Appear and Disappear may be called only after Init.
    mCurve.reset(resources && curve ? resources->GetBezierUnion(str(curve))
                                    : new TBezierFunctionUnion(static_cast<const TBezierFunctionSet*>(nullptr)));
    mCurve->Start(false);
    SetPosition(TVec2(0, 0));
    SetLayer(layer);
}

void TLRCar::PlaceParts()
{
    fx::SetTranslation(*mCarBack, mBackOffset);
    fx::SetTranslation(*mMoodSprite, mMoodOffset);
    // The two steams mirror each other: for an offset x of 12 and a rotation of 30, the first sits
    // at -12 turned by 30, the second at 12 turned by -30.
    fx::Place(*mSteam1, TVec2(-mSteamOffset.x, mSteamOffset.y), 1, 1, mSteamRotation);
    fx::Place(*mSteam2, TVec2(mSteamOffset.x, mSteamOffset.y), 1, 1, -mSteamRotation);
}

void TLRCar::FillPictureNames()
{
    const str folder = guestfiles::PictureFolder(mKind);
    // Per state, the pictures of mood cases 0, 1 and 2; a gone car shows none.
    static const char* const kNames[kStateGone][3] = {
        {"sit_happy", "sit_happy", "sit_happy"},
        {"sit_happy", "sit_angry", "sit_very_angry"},
        {"sit_glad", "sit_glad", "sit_glad"},
        {"sit_glad", "sit_glad", "sit_glad"},
        {"sit_very_angry", "sit_very_angry", "sit_very_angry"},
    };
    // Rows follow the order of eState, and the loop stops before kStateGone, whose row in
    // mPictures and mMasks stays empty.
    for (int state = 0; state < kStateGone; ++state)
        for (int moodCase = 0; moodCase < 3; ++moodCase)
        {
            mPictures[state][moodCase] = folder + kNames[state][moodCase];
            if (mKind != TLRCustomer::kKindGenerous) // its own colours: never tinted
                mMasks[state][moodCase] = folder + kNames[state][moodCase] + "_mask";
        }
}

// Shows the pictures for the current state and mood case. Only the body is played; the mask gets
// its frame from GraphicsSync.
void TLRCar::ChangeTexture()
{
    mBody->Stop();
    mMask->Stop();
    // As unsigned, a negative state turns into a huge number, so one comparison rejects both ends.
    // kStateNotStarted is 6, just past the table, and gets empty names.
    const bool named = unsigned(mState) < unsigned(kStates);
    const int moodCase = unsigned(mMoodCase) < 3u ? mMoodCase : 0;
    const str empty;
    mBody->SetTexture(Picture(named ? mPictures[mState][moodCase] : empty));
    mMask->SetTexture(Picture(named ? mMasks[mState][moodCase] : empty));
    mMask->mDrawSpec.mTint = CustomerColorTint(mColor);
    static const str sMain("main"), sExit("exit");
    mBody->Play(mState == kStateLeavingAngry ? sExit : sMain);
}

// The swaps put the requested values into the members for the length of ChangeTexture while the
// parameters keep the old ones; the second pair puts them back. Both pairs are needed, or the car
// would really change state.
void TLRCar::ChangeTextureToState(int state, int moodCase)
{
    std::swap(mState, state);
    std::swap(mMoodCase, moodCase);
    ChangeTexture();
    std::swap(mState, state);
    std::swap(mMoodCase, moodCase);
}

// Copies the body's frame to the mask so that the tinted areas stay on the moving guest.
void TLRCar::GraphicsSync()
{
    mMask->SetCurrentFrame(mBody->GetCurrentFrame());
}

// Takes an offset from the window's car position: with the car at (300, 200), an offset of (50, 0)
// places it at (350, 200). The cloud has to be moved here too, as it is no child of the car
// sprite.
void TLRCar::SetPosition(const TVec2& position)
{
    TLRObject::SetPosition(mCarPosition + position);
    fx::SetTranslation(*mCarSprite, GetPosition());
    mCloud->SetPosition(GetPosition() + mCloudOffset);
}

void TLRCar::SetLayer(int layer)
{
    mCarSprite->SetLayer(layer, true);
    mCloud->SetLayer(layer + kCloudLayer);
    // The holder is told to sort again because the layers of its sprites have changed.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
    TLRObject::SetLayer(layer);
}

bool TLRCar::HitTest(const TPoint& point)
{
    if (mLocked || mState != kStateAtWindow)
        return false;
    // The touch area is stored relative to the car, so the point is shifted by the car's position
    // before the test.
    return math::PointInPolygon(TVec2(float(point.x), float(point.y)) - GetPosition(), mTouchArea);
}

void TLRCar::DrawTouchAreas()
{
    DrawBBox(GetPosition(), mTouchArea);
}

// Curve values are offsets from the window position, and an axis without a track stays at 0. The
// position is set before completion is tested, so the call that returns false has already placed
// the car at the curve's end.
bool TLRCar::FollowCurve(float seconds, const str& x, const str& y)
{
    mCurve->Advance(seconds);
    SetPosition(TVec2(mCurve->getValue(x, 0.0f), mCurve->getValue(y, 0.0f)));
    return !mCurve->IsComplete();
}

bool TLRCar::Appear(float seconds)
{
    static const str sX("appear_x"), sY("appear_y");
    return FollowCurve(seconds, sX, sY);
}

// Reads other tracks of the same curve object as Appear, so the curve must be restarted between
// driving in and driving off.
bool TLRCar::Disappear(float seconds)
{
    static const str sX("disappear_x"), sY("disappear_y");
    return FollowCurve(seconds, sX, sY);
}

bool TLRCar::IsBodyPlaying() const
{
    return mBody->IsPlaying(0);
}
