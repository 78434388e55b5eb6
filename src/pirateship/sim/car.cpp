// The car guest's construction, configuration, pictures, placing and drive.
#include "pirateship/sim/car.h"

#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/xml.h"
#include "pirateship/sim/carcloud.h"
#include "pirateship/sim/carwindow.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/gamerandom.h"
#include "toolkit/guestsprites.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr const char* kCustomersFile = "config/{world}/c_customers.xml";
constexpr int kBodyLayer = -2;
constexpr int kCarMaskLayer = 1;
constexpr int kCarMoodLayer = 2;
constexpr int kCarSteamLayer = 4;
// The cloud is not a child of the car sprite, so SetLayer and SetPosition have to move it
// separately, using this distance.
constexpr int kCloudLayer = 5;
// The wait is configured for the whole mood and kept per heart lost: ten steps empty a full mood.
constexpr float kMoodSteps = 11.0f;
// The first gong at the window comes after a fifth of the gong interval.
constexpr float kFirstGongAdvance = 0.8f;
constexpr int kKindsWithOffsets = 9;

// Gives null when the resource manager, the document or the element is missing. LoadConfiguration
// carries on with that null after the debug line.
const TiXmlElement* CustomersElement()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(str(kCustomersFile)) : nullptr;
    const TiXmlElement* element = document ? document->FirstChildElement(str("customers")) : nullptr;
    if (!element)
        oxWriteDbg(str::getFormatted("Warning: TPSCar: no element customers in %s: its values read 0", kCustomersFile));
    return element;
}

// The guest kind's element and texture folder: kinds 0 to 8 are "01" to "09", then "10" on.
str KindNumber(int kind)
{
    return str::getFormatted(kind + 1 <= 9 ? "0%d" : "%d", kind + 1);
}

} // namespace

TPSCar::TPSCar()
    : mCurves(fx::StartCurves("config/curves/fx_car.xml")), mBody(TAnimatedSprite::Create(kBodyLayer)),
      mMask(TSynchroAnimatedSprite::Create(kCarMaskLayer)), mSteam1(TAnimatedSprite::Create(kCarSteamLayer)),
      mSteam2(TAnimatedSprite::Create(kCarSteamLayer)),
      mCarSprite(TSprite::Create(0)), mPaymentOffsets{TVec2(10, 40), TVec2(10, 110)},
      mMoodSprite(TAnimatedSprite::Create(kCarMoodLayer)), mCloud(std::make_unique<TPSCarCloud>(false))
{
    mRandom.Seed(PlatformSeed());
    // The mask is also made a child of the body below. The two then hold each other, which is why
    // the destructor has to clear the leader.
    mMask->mLeader = mBody;
    for (TSprite* sprite :
         {static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mSteam1.get()),
          static_cast<TSprite*>(mSteam2.get()), static_cast<TSprite*>(mMoodSprite.get()), mCarSprite.get()})
        sprite->mDrawSpec.mBlendMode = 0;
    mMask->mDrawSpec.mBlendMode = 2; // additive alpha: the colour lies over the figure
    for (TAnimatedSprite* sprite :
         {mBody.get(), static_cast<TAnimatedSprite*>(mMask.get()), mSteam1.get(), mSteam2.get(), mMoodSprite.get()})
        fx::RunOnGameClock(*sprite);
    SetPartsVisible(false);
    // SetPartsVisible leaves the steam out, so both are hidden by hand.
    mSteam1->SetVisible(false);
    mSteam2->SetVisible(false);
    mBody->AddChild(mMask);
    mBody->AddChild(mSteam1);
    mBody->AddChild(mSteam2);
    mCarSprite->AddChild(mMoodSprite);
    mCarSprite->AddChild(mBody);
    guests::SetMirrored(*mBody, true);
    // Both steams share one picture; mirroring the second makes it fit the other side of the head.
    guests::SetMirrored(*mSteam2, true);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        // Only the car sprite is handed over, as the figure, mask, steam and mood hang below it.
        // The sync list keeps a plain pointer to this car, so the destructor must take it out
        // again.
        holder->AddChild(mCarSprite);
        holder->mGraphSync.push_back(this);
    }
    // The guest is counted on construction, before it has arrived or been given an order.
    if (TUserData* progress = TUserData::GetInstance())
        ++progress->mLevelData.mCustomersTotal;
}

TPSCar::~TPSCar()
{
    mMask->mLeader.reset(); // the body holds the mask as a child: no cycle may outlive the car
    mCloud.reset();
    fx::ReleaseSprite(mCarSprite);
    // Without this the holder would go on calling a deleted car. The cast is needed because the
    // list stores the base class pointer, whose address can differ from that of the car.
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        std::erase(holder->mGraphSync, static_cast<TGraphSyncObject*>(this));
    mOrders.clear();
}

void TPSCar::SetCustomerType(int kind)
{
    // Nothing is reloaded here: the kind takes effect in Init, which reads the configuration and
    // builds the texture names from it.
    mKind = kind;
}

void TPSCar::SetColor(int color)
{
    TPSGameObject::SetColor(color);
    // The tint is applied in ChangeTexture. Before Init the names are still empty, but the state
    // is kStateNotArrived then, so the placeholder picture is used anyway.
    ChangeTexture();
}

void TPSCar::AddOrder(int code)
{
    if (code == 0)
    {
        // No item has code 0: such an order could never be served and the car would never
        // leave happy (an empty hand would even pay for it).
        oxWriteDbg("Warning: TPSCar: an order without an item code is dropped");
        return;
    }
    if (mOrders.size() >= size_t(kMaxOrders))
    {
        oxWriteDbg(str::getFormatted("Warning: TPSCar: order %d dropped: a car guest orders at most %d items", code,
                                     kMaxOrders));
        return;
    }
    mOrders.push_back(code);
}

void TPSCar::Init()
{
    // The order matters: the configuration supplies the car's place that SetPosition adds at the
    // end, and the texture names must exist before ChangeTexture looks them up.
    LoadConfiguration();
    mCarSprite->SetTexture(fx::Texture("restaurants/pirate_ship/car"));
    for (const TAnimatedSpritePtr& steam : {mSteam1, mSteam2})
        steam->SetTexture(guests::Picture("customers/ear_steam"));
    FillTextureNames();
    mMoodSprite->SetTexture(guests::Picture("customers/mood"));
    // The mood value is used directly as the frame number, so a new guest starts on frame 10.
    mMoodSprite->SetCurrentFrame(mMood);
    ChangeTexture();
    SetPosition(TVec2(0, 0));
}

void TPSCar::LoadConfiguration()
{
    const TiXmlElement* customers = CustomersElement();
    const TiXmlElement* own = xmlattr::ChildElement(customers, ("customer" + KindNumber(mKind)).get_utf8());
    if (customers && !own)
        oxWriteDbg(str::getFormatted("Warning: TPSCar: no element customer%s in %s: its values read 0",
                                     KindNumber(mKind).get_utf8(), kCustomersFile));
    mCoffeePoints1 = xmlattr::AttributeInt(customers, "coffee_inc_mood_points1");
    mCoffeePoints2 = xmlattr::AttributeInt(customers, "coffee_inc_mood_points2");
    mFastServicePoints = xmlattr::AttributeInt(customers, "fast_service_inc_mood_points");
    mSitWait.load(xmlattr::ChildElement(own, "time_sit_wait"));
    // A configured wait of 22 becomes 2 for each heart.
    mSitWait.minimum /= kMoodSteps;
    mSitWait.maximum /= kMoodSteps;
    mGong.load(xmlattr::ChildElement(own, "time_gong"));
    mGong.Reset();
    // With a gong length of 10 the timer starts at 8, so the first ring is due after 2.
    mGong.Advance(kFirstGongAdvance * mGong.length);
    mAngrySteamFrame = xmlattr::AttributeInt(own, "sit_angry_steam_frame");
    mVeryAngrySteamFrame = xmlattr::AttributeInt(own, "sit_very_angry_steam_frame");
    mFastServiceTime = xmlattr::AttributeFloat(own, "deliver_inc_mood_time");

    const TiXmlElement* window = carwindow::Element("TPSCar");
    // Kind 3 reads customer4_off_x and customer4_off_y, without the leading zero of KindNumber.
    // Kinds outside 0 to 8 keep the offset they had.
    if (mKind >= 0 && mKind < kKindsWithOffsets)
        mGuestOffset = carwindow::Pair(window, str::getFormatted("customer%d_off_x", mKind + 1),
                                       str::getFormatted("customer%d_off_y", mKind + 1));
    mMoodOffset = carwindow::Pair(window, "mood_off_x", "mood_off_y");
    mCloudOffset = carwindow::Pair(window, "cloud_off_x", "cloud_off_y");
    mSteamOffset = carwindow::Pair(window, "steam_off_x", "steam_off_y");
    mSteamRotation = xmlattr::AttributeFloat(window, "steam_rotation");
    mCarPosition = carwindow::Pair(window, "car_pos_x", "car_pos_y");
    const float scale = xmlattr::AttributeFloat(window, "customer_scale");
    fx::Place(*mBody, mGuestOffset, scale, scale, 0.0f);
    fx::SetTranslation(*mMoodSprite, mMoodOffset);
    // One offset and one angle serve both sides. Offset (20, -30) with angle 15 puts the first
    // steam at (-20, -30) turned by 15 and the second at (20, -30) turned by -15.
    fx::Place(*mSteam1, TVec2(-mSteamOffset.x, mSteamOffset.y), 1.0f, 1.0f, mSteamRotation);
    fx::Place(*mSteam2, TVec2(mSteamOffset.x, mSteamOffset.y), 1.0f, 1.0f, -mSteamRotation);
    SetLayer(xmlattr::AttributeInt(window, "layer"));
}

void TPSCar::FillTextureNames()
{
    const str folder = "customers/" + KindNumber(mKind) + "/";
    // Per state, the figures of anger levels 0, 1 and 2; a gone car shows none.
    static const char* const kNames[kStateGone][kAngerLevels] = {
        {"sit_happy", "sit_happy", "sit_happy"},
        {"sit_happy", "sit_angry", "sit_very_angry"},
        {"sit_glad", "sit_glad", "sit_glad"},
        {"sit_glad", "sit_glad", "sit_glad"},
        {"sit_very_angry", "sit_very_angry", "sit_very_angry"},
    };
    // The rows follow the numbering of eState. Waiting at anger 2 lands at 1 * 3 + 2 = 5, which
    // for kind 0 is customers/01/sit_very_angry, plus the same name with _mask. The three entries
    // of kStateGone are not filled and stay empty.
    for (int state = 0; state < kStateGone; ++state)
        for (int anger = 0; anger < kAngerLevels; ++anger)
        {
            mBodyNames[state * kAngerLevels + anger] = folder + kNames[state][anger];
            mMaskNames[state * kAngerLevels + anger] = folder + kNames[state][anger] + "_mask";
        }
}

void TPSCar::ChangeTexture()
{
    static const str sEmpty("ui/empty_a"), sMain("main"), sExit("exit");
    mBody->Stop();
    mMask->Stop();
    // The unsigned comparison also rejects negative states. kStateNotArrived is 6 and kStates is
    // 6, so a car not yet driving in has no name to look up.
    const bool named = unsigned(mState) < unsigned(kStates);
    // An anger level out of range falls back to 0. For a state without pictures the index may lie
    // past the arrays, so it must not be used unless named is true.
    const int index = mState * kAngerLevels + (unsigned(mAnger) < unsigned(kAngerLevels) ? mAnger : 0);
    const str& body = named ? mBodyNames[index] : sEmpty;
    const str& mask = named ? mMaskNames[index] : sEmpty;
    // An empty name, as for a gone car, also ends in the placeholder picture.
    mBody->SetTexture(guests::Picture(body.empty() ? sEmpty : body));
    mMask->SetTexture(guests::Picture(mask.empty() ? sEmpty : mask));
    guests::ColorTint(GetColor(), mMask->mDrawSpec.mTint);
    // The angry exit has its own animation; all other states play the main one.
    mBody->Play(mState == kStateLeavingAngry ? sExit : sMain);
}

void TPSCar::ChangeTextureToState(int state, int anger)
{
    // ChangeTexture reads the members, so the wanted values are swapped in and the old ones wait
    // in the parameters. The second pair of swaps puts them back, and the state is unchanged
    // afterwards.
    std::swap(mState, state);
    std::swap(mAnger, anger);
    ChangeTexture();
    std::swap(mState, state);
    std::swap(mAnger, anger);
}

void TPSCar::GraphicsSync()
{
    // Called through the holder's sync list. Copying the frame keeps the coloured mask on the same
    // pose as the figure under it.
    mMask->SetCurrentFrame(mBody->GetCurrentFrame());
}

void TPSCar::SetPosition(const TVec2& position)
{
    // The argument is an offset from the place at the window, while GetPosition returns the sum.
    // With a place of (600, 200), offset (-50, 0) gives (550, 200). Passing GetPosition back in
    // would therefore add the place twice.
    TPSGameObject::SetPosition(position + mCarPosition);
    fx::SetTranslation(*mCarSprite, GetPosition());
    mCloud->SetPosition(GetPosition() + mCloudOffset);
}

void TPSCar::SetLayer(int layer)
{
    mCarSprite->SetLayer(layer, true);
    // For layer 10 the cloud lies at 15.
    mCloud->SetLayer(layer + kCloudLayer);
    TPSGameObject::SetLayer(layer);
}

void TPSCar::SetPartsVisible(bool visible)
{
    for (TSprite* sprite : {mCarSprite.get(), static_cast<TSprite*>(mBody.get()), static_cast<TSprite*>(mMask.get()),
                            static_cast<TSprite*>(mMoodSprite.get())})
        sprite->SetVisible(visible);
}

bool TPSCar::FollowCurves(float dt, const str& x, const str& y)
{
    // The curves move on before they are read, so the step that returns false has still placed the
    // car at their end.
    mCurves->Advance(dt);
    SetPosition(TVec2(mCurves->getValue(x, 0.0f), mCurves->getValue(y, 0.0f)));
    return !mCurves->IsComplete();
}

bool TPSCar::Appear(float dt)
{
    // Arrival and departure read different curves of the same set and share its clock, so the set
    // must be restarted before Disappear is used.
    static const str sX("appear_x"), sY("appear_y");
    return FollowCurves(dt, sX, sY);
}

bool TPSCar::Disappear(float dt)
{
    static const str sX("disappear_x"), sY("disappear_y");
    return FollowCurves(dt, sX, sY);
}
