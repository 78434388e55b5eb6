// The apprentice's configuration, walking, pictures and shift.
#include "pirateship/sim/apprentice.h"

#include <algorithm>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/item.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

// This table and the next are indexed by state number, so their rows must keep the order of the
// eState values.
constexpr const char* kStateChildren[TPSKettaApprentice::kStates] = {"stand", "up", "down", "left", "right"};
// Per state the picture without and with one item in hand; he has none for two.
constexpr const char* kPictures[TPSKettaApprentice::kStates][2] = {
    {"helper1/stand", "helper1/stand1"}, {"helper1/run_u", "helper1/run_u1"}, {"helper1/run_d", "helper1/run_d1"},
    {"helper1/run_r", "helper1/run_r1"}, {"helper1/run_r", "helper1/run_r1"}, // walking left: drawn mirrored
};
// Both are subtracted from his layer: at layer 50 the picture gets 44 and the hand items 45, which
// keeps the two apart.
constexpr int kPictureBelowLayer = 6;
constexpr int kHandsBelowLayer = 5;

// Null when there is no user data, so callers must check the result.
TLevelData* Record()
{
    TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

} // namespace

// The order matters. The hand items exist before Init, whose SetLayer call passes the layer on to
// them, and Init makes the sprite that the position, the first picture and the sprite holder then
// need.
TPSKettaApprentice::TPSKettaApprentice()
{
    InitPathPoints();
    mQueue.reserve(kMostErrandsPlanned);
    mRightHand = new TPSItem();
    mLeftHand = new TPSItem();
    Init();
    SetPosition(TWalkGrid::CalcNetToScreen(kOutsideCell));
    SetState(kStateStand);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mSprite);
}

TPSKettaApprentice::~TPSKettaApprentice()
{
    // The two hand items are his own; the kitchen objects he points to are not and are left alone.
    delete mRightHand;
    delete mLeftHand;
    fx::RemoveFromOverlay(mSprite);
}

// ---- configuration ----

void TPSKettaApprentice::Init()
{
    const TiXmlElement* root = ConfigRoot(kConfigFile, "ketta", "apprentice");
    ReadConfiguration(root);

    // Entries for two occupied hands stay empty: SetState shows the one-hand picture then.
    TResourceManager* resources = TResourceManager::GetInstance();
    // Each state has three entries, of which the first two are filled: state 2 fills 6 and 7 and
    // leaves 8 empty.
    for (int state = 0; state < kStates; ++state)
        for (int hands = 0; hands < 2; ++hands)
            mAnims[size_t(state * kHandCounts + hands)] =
                resources ? resources->GetAnimTexture(kPictures[state][hands]) : nullptr;

    mSprite = TAnimatedSprite::Create(0);
    fx::RunOnGameClock(*mSprite);
    mSprite->mDrawSpec = TDrawSpec(GetPosition());

    mWalker.ReadLayers(ChildElement(root, "layers"));
    // Comes after the sprite is made, as SetLayer skips a missing sprite.
    SetLayer(mStartLayer);
}

void TPSKettaApprentice::ReadConfiguration(const TiXmlElement* root)
{
    mSpeed = AttributeFloat(root, "speed");
    mShiftLength = mShiftLeft = AttributeFloat(root, "apprentice_time");
    mShiftUpgraded = AttributeFloat(root, "upg_apprentice_time");
    if (root && mShiftLength <= 0.0f)
        oxWriteDbg("Warning: apprentice: \"apprentice_time\" is not above 0: his shift ends at once");
    mStartLayer = AttributeInt(root, "layer");
    // The x value is a factor for each state's own offset, while the y value is used as it stands
    // for both hands in every state. With a factor of 2, a right hand offset of 10 becomes 20. It
    // has to be read before the loop below.
    mHandScale = TVec2(AttributeFloat(root, "hand_pos_off_x"), AttributeFloat(root, "hand_pos_off_y"));
    mSpriteOffset = TVec2(0.0f, AttributeFloat(root, "center_pos_off_y"));
    for (int state = 0; state < kStates; ++state)
    {
        const TiXmlElement* child = ChildElement(root, kStateChildren[state]);
        mHandOffsets[size_t(state)][0] =
            TVec2(AttributeFloat(child, "right_hand_pos_off_x") * mHandScale.x, mHandScale.y);
        mHandOffsets[size_t(state)][1] =
            TVec2(AttributeFloat(child, "left_hand_pos_off_x") * mHandScale.x, mHandScale.y);
    }
}

// Refills the time left as well, so a call during a shift gives him the whole upgraded length from
// that moment.
void TPSKettaApprentice::UpgradeShift()
{
    mShiftLength = mShiftLeft = mShiftUpgraded;
}

void TPSKettaApprentice::InitPathPoints()
{
    TUserData* progress = TUserData::GetInstance();
    mWalker.Grid().Load(progress ? progress->mPathElement : nullptr);
}

// ---- walking ----

bool TPSKettaApprentice::CalcPath(const TPoint& cell)
{
    return mWalker.CalcPath(GetPosition(), cell);
}

void TPSKettaApprentice::Move(float dt)
{
    // His own speed: the heroine's bonus and duty factors do not apply to him.
    mWalker.WalkFrame(*this, mSpeed * dt);
}

// ---- pictures ----

void TPSKettaApprentice::SetState(int state)
{
    // A hand counts as occupied when its item code is not 0.
    int hands = 0;
    for (TPSItem* hand : {mRightHand, mLeftHand})
        hands += hand && hand->GetItem().code != 0 ? 1 : 0;
    // No pictures exist for two items in hand: he shows the one-hand picture rather than vanish.
    hands = std::min(hands, 1);
    // Stored before the sprite check, because SetPosition picks the hand offsets by it even
    // without a picture. The hands move to the new offsets at the next SetPosition.
    mState = state;
    if (!mSprite)
        return;
    mSprite->Stop();
    mSprite->SetTexture(mAnims[size_t(state * kHandCounts + hands)]);
    // Set on every change, so that turning away from the left also takes the mirroring off.
    fx::SetMirrored(*mSprite, state == kStateLeft);
    mSprite->Play("main");
}

// The picture is drawn at the position plus the configured vertical shift, while the hand items
// are placed from the unshifted position with the offsets of the current state.
void TPSKettaApprentice::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    const TVec2 picture = position + mSpriteOffset;
    if (mSprite)
        fx::SetTranslation(*mSprite, picture);
    if (mRightHand)
        mRightHand->SetPosition(position + mHandOffsets[size_t(mState)][0]);
    if (mLeftHand)
        mLeftHand->SetPosition(position + mHandOffsets[size_t(mState)][1]);
    if (const TLayer* band = mWalker.LayerBelow(picture.y); band && mSprite && mSprite->GetLayer() != band->layer)
        SetLayer(band->layer);
    // He grows as he comes down the screen: the scale is 0.98 at y 0, 1.1 at y 200 and 1.22 at y
    // 400.
    if (mSprite)
        fx::SetUniformScale(*mSprite, 1.1f + (position.y - 200.0f) * 0.0006f);
}

// The object itself keeps the full layer; only the picture and the items get the reduced ones.
void TPSKettaApprentice::SetLayer(int layer)
{
    if (mSprite)
        mSprite->SetLayer(layer - kPictureBelowLayer);
    if (mRightHand)
        mRightHand->SetLayer(layer - kHandsBelowLayer);
    if (mLeftHand)
        mLeftHand->SetLayer(layer - kHandsBelowLayer);
    TPSGameObject::SetLayer(layer);
}

TPSItemInfo TPSKettaApprentice::GetItem(int index)
{
    if (index == 0 && mRightHand)
        return mRightHand->GetItem();
    if (index == 1 && mLeftHand)
        return mLeftHand->GetItem();
    return TPSItemInfo();
}

// ---- the shift ----

void TPSKettaApprentice::Update(float dt)
{
    // Walking comes before the check of the active flag, because EndShift clears that flag as he
    // sets off; otherwise he would never walk out.
    if (!GetPath().empty())
        Move(dt);
    TLevelData* record = Record();
    if (!record || !record->mApprenticeActive)
        return;

    // The time also runs while he walks, including his way in. With 30 of 40 seconds left the
    // record shows 0.75.
    mShiftLeft -= dt;
    if (mShiftLeft > 0.0f)
        mOnDuty = true;
    // A shift length of 0 (a missing key) would divide by zero: the progress shows 0.
    record->mApprenticeTime = mShiftLength > 0.0f ? mShiftLeft / mShiftLength : 0.0f;

    // Time running out is not enough: a current target or a planned errand keeps the shift going
    // until both are gone.
    if (mShiftLeft <= 0.0f && !mTarget && mQueue.empty())
    {
        EndShift();
        return;
    }
    if (!GetPath().empty())
        return;
    // One step per frame once he stands still: act on the target, else take the next errand, else
    // plan new ones.
    if (mTarget)
        Action();
    else if (!mQueue.empty())
    {
        mTarget = mQueue.front();
        // From here only mTarget holds the errand, which is why the end-of-shift test looks at
        // both the target and the queue.
        mQueue.erase(mQueue.begin());
        // No path: he acts where he stands on the next frame.
        CalcPath(mTarget->GetControlPoint());
    }
    else
        PrepareQueue();
}

// Can run on several frames in a row. If he is still walking, the first call only plays the sound;
// a later one, with the path empty, sends him out and resets the shift.
void TPSKettaApprentice::EndShift()
{
    // He leaves only once his last walk is over; the shift stays over until then.
    if (GetPath().empty())
    {
        MoveToInactive();
        // Refilled for the next time he is called, which would otherwise begin with a used-up
        // shift.
        mShiftLeft = mShiftLength;
        if (TLevelData* record = Record())
        {
            record->mApprenticePointsCollected = 0;
            record->mApprenticeTime = 0.0f;
            record->mApprenticeActive = false;
        }
    }
    // mOnDuty is set only while shift time is left, so clearing it here makes the sound play once
    // per shift, however often this runs.
    if (mOnDuty)
    {
        fx::PlaySound(kShiftOverSound);
        mOnDuty = false;
    }
}
