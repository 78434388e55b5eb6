// The apprentice's configuration, walking, drawing and working cycle.
#include "restaurant/play/apprentice.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "toolkit/guestsprites.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kHelperConfigFile = "config/{world}/c_ketta.xml";
constexpr const char* kHelperBodyTextures[TLRApprentice::kStates] = {"helper1/stand", "helper1/run_u", "helper1/run_d",
                                                                     "helper1/run_r", "helper1/run_r"};
constexpr const char* kHelperHandStates[TLRApprentice::kStates] = {"stand", "up", "down", "left", "right"};
// The body lies this far below his layer, the hand dish one above the body.
constexpr int kBodyBelowLayer = 6;
constexpr int kHandBelowLayer = 5;

TLevelData* Record()
{
    TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

} // namespace

TLRApprentice::TLRApprentice() : mHomePoint(TWalkGrid::CalcNetToScreen(kHomeCell))
{
    InitPathPoints();
    Init();
    SetPosition(TWalkGrid::CalcNetToScreen(kInactiveCell));
    SetState(kStateStand);
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
        overlay->AddChild(mBody);
}

TLRApprentice::~TLRApprentice()
{
    fx::RemoveFromOverlay(mBody);
}

// ---- configuration ----

void TLRApprentice::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(kHelperConfigFile) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement(str("ketta")) : nullptr;
    if (!root)
        oxWriteDbg(
            str::getFormatted("Warning: apprentice: no \"ketta\" element in %s: every value 0", kHelperConfigFile));
    ReadConfiguration(root);

    for (int state = 0; state < kStates; ++state)
        for (int full = 0; full < 2; ++full)
        {
            const str name =
                full ? str::getFormatted("%s1", kHelperBodyTextures[state]) : str(kHelperBodyTextures[state]);
            mBodyTextures[state][full] = resources ? resources->GetAnimTexture(name) : nullptr;
        }
    mBody = TAnimatedSprite::Create(0);
    kitchen::RunOnGameClock(*mBody);
    mBody->mDrawSpec = TDrawSpec(GetPosition());

    mWalker.ReadLayers(kitchen::ChildElement(root, "helper_layers"));
    SetLayer(mConfiguredLayer);
}

void TLRApprentice::ReadConfiguration(const TiXmlElement* root)
{
    using kitchen::AttributeFloat;
    // He walks at her configured speed, without her upgrade or power-ups.
    mSpeed = AttributeFloat(root, "speed");
    mWorkingTimeLeft = mWorkingTime = AttributeFloat(root, "apprentice_time");
    if (mWorkingTime <= 0.0f)
        oxWriteDbg("Warning: apprentice: no \"apprentice_time\" above 0: the phone calls him for no time");
    mConfiguredLayer = kitchen::AttributeInt(root, "layer");
    mHandBaseOffset = TVec2(AttributeFloat(root, "hand_pos_off_x"), AttributeFloat(root, "hand_pos_off_y"));
    mCenterOffset = TVec2(0.0f, AttributeFloat(root, "center_pos_off_y"));
    for (int state = 0; state < kStates; ++state)
        mHandOffsets[state] =
            TVec2(AttributeFloat(kitchen::ChildElement(root, kHelperHandStates[state]), "right_hand_pos_off_x") *
                      mHandBaseOffset.x,
                  mHandBaseOffset.y);
}

void TLRApprentice::InitPathPoints()
{
    mWalker.LoadGrid();
}

// ---- walking ----

bool TLRApprentice::CalcPath(const TPoint& target)
{
    return mWalker.CalcPath(GetPosition(), target);
}

void TLRApprentice::MoveToHome()
{
    CalcPath(kHomeCell);
    mHomePoint = TWalkGrid::CalcNetToScreen(kHomeCell);
}

void TLRApprentice::MoveToInactive()
{
    CalcPath(kInactiveCell);
}

void TLRApprentice::Move(float seconds)
{
    if (mWalker.IsStepping())
    {
        TVec2 next = GetPosition();
        // Standing first, so the hand dish lands at the standing offset.
        if (mWalker.Step(next, mSpeed * seconds) && mWalker.GetPath().empty())
            SetState(kStateStand);
        SetPosition(next);
        return;
    }
    if (mWalker.GetPath().empty())
        return;
    // Turning takes a frame of its own: the first step follows on the next one.
    const int wanted = mWalker.Turn(GetPosition());
    if (wanted != mState)
        SetState(wanted);
}

// ---- drawing ----

void TLRApprentice::SetState(int state)
{
    const int full = mHand.empty() ? 0 : 1;
    mState = state;
    mBody->Stop();
    if (state < kStates)
        mBody->SetTexture(mBodyTextures[state][full]);
    // Walking left is walking right mirrored; every other state draws unflagged.
    if (state == kStateWalkLeft)
        guests::SetMirrored(*mBody, true);
    else
        mBody->mDrawSpec.mFlags = 0;
    mBody->Play("main");
}

void TLRApprentice::SetPosition(const TVec2& position)
{
    TLRObject::SetPosition(position);
    const TVec2 body = position + mCenterOffset;
    if (mBody)
        fx::SetTranslation(*mBody, body);
    // No hand offset exists before he is placed: the dish waits at his feet.
    mHandVisual.SetPosition(position + (mState < kStates ? mHandOffsets[mState] : TVec2()));
    // His body lies 6 below his layer: a record sets his layer again on every placement unless
    // its layer is his body's.
    if (const TLayer* layer = mWalker.LayerBelow(body.y); layer && mBody && mBody->GetLayer() != layer->layer)
        SetLayer(layer->layer);
    if (mBody)
        guests::SetUniformScale(*mBody, TLRWalker::DepthScale(position.y));
}

void TLRApprentice::SetLayer(int layer)
{
    if (mBody)
        mBody->SetLayer(layer - kBodyBelowLayer);
    mHandVisual.SetLayer(layer - kHandBelowLayer);
    TLRObject::SetLayer(layer);
}

void TLRApprentice::UpdateDishes()
{
    mHandVisual.Setup(mHand);
}

// ---- frame ----

void TLRApprentice::TakeNextTarget()
{
    mTarget = mQueue.front();
    mQueue.pop_front();
    // No path: he acts from where he stands on the next idle frame.
    CalcPath(mTarget->GetControlPoint());
}

void TLRApprentice::Leave()
{
    MoveToInactive();
    mWorkingTimeLeft = mWorkingTime;
    if (TLevelData* record = Record())
    {
        record->mApprenticePointsCollected = 0;
        record->mApprenticeTime = 0.0f;
        record->mApprenticeActive = false;
    }
}

void TLRApprentice::Update(float seconds)
{
    if (!mWalker.GetPath().empty())
        Move(seconds);
    TLevelData* record = Record();
    if (!record || !record->mApprenticeActive)
        return;
    if (!mLocked)
        mWorkingTimeLeft -= seconds;
    else if (mWalker.GetPath().empty())
        MoveToHome();
    if (mWorkingTimeLeft > 0.0f)
        mWorking = true;
    // A working time of 0 (a missing key) would divide by zero: no progress to show.
    record->mApprenticeTime = mWorkingTime > 0.0f ? mWorkingTimeLeft / mWorkingTime : 0.0f;

    if (mWorkingTimeLeft > 0.0f || mTarget || !mQueue.empty())
    {
        if (!mWalker.GetPath().empty() || mLocked)
            return;
        if (mTarget)
            Action();
        else if (!mQueue.empty())
            TakeNextTarget();
        else
            PrepareQueue();
        return;
    }
    if (mWalker.GetPath().empty())
        Leave();
    if (mWorking)
    {
        kitchen::PlaySound(kEndSound);
        mWorking = false;
    }
}
