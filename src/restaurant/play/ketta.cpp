// The heroine as a walking figure: construction, configuration, walking, drawing and states.
// Her visits on arrival are in ketta_service.cpp.
#include "restaurant/play/ketta.h"

#include "ox/oxos.h"
#include "ox/textgraphic.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "toolkit/guestsprites.h"
#include "restaurant/kitchen/cookingmanager.h"
#include "restaurant/kitchen/services.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kConfigFile = "config/{world}/c_ketta.xml";
constexpr const char* kSpeedBonusTexture = "restaurants/common/ketta_speed_bonus";
// Body textures by state row (walking left mirrors walking right).
constexpr const char* kBodyTextures[TLRKetta::kStates] = {"ketta/stand", "ketta/run_u", "ketta/run_d", "ketta/run_r",
                                                          "ketta/run_r"};
// Children holding the hand offsets of states 0 to 4.
constexpr const char* kHandStates[TLRKetta::kStates] = {"stand", "up", "down", "left", "right"};

constexpr TPoint kStartCell(23, 15);
constexpr TPoint kStartCellWorld4(26, 15);
constexpr int kWorldSubmarine = 4;
// Pixels from the body up to the speed mark; SetPosition subtracts them, as y grows downwards.
constexpr float kSpeedBonusAbove = 70.0f;

TSpriteHolder* OverlaySprites()
{
    return TSpriteHolder::GetInstance();
}

// A missing element, a missing attribute and an empty value all count as absent.
bool HasAttribute(const TiXmlElement* element, const str& name)
{
    const char* value = element ? element->Attribute(name.get_utf8()) : nullptr;
    return value && *value;
}

} // namespace

// The order matters: Init makes the sprites that SetPosition moves and SetState uses without a
// null check. During SetPosition the state is still kStateNotPlaced, which has no hand offsets, so
// the standing ones are used.
TLRKetta::TLRKetta()
{
    InitPathPoints();
    Init();
    const TUserData* progress = TUserData::GetInstance();
    const bool submarine = progress && progress->mWorld == kWorldSubmarine;
    SetPosition(TWalkGrid::CalcNetToScreen(submarine ? kStartCellWorld4 : kStartCell));
    SetState(kStateStand);
    if (TSpriteHolder* overlay = OverlaySprites())
    {
        overlay->AddChild(mBody);
        overlay->AddChild(mSpeedBonus);
    }
    // The level deletes the cooking manager right after its objects, so the event never fires
    // into a deleted heroine.
    if (TLRCookingManager* cooking = TLRCookingManager::m_this)
        cooking->mOrdersChanged.Subscribe(MakeDelegate(this, &TLRKetta::UpdateOrdersBlink));
}

// The sprites were added to the overlay by the constructor, so they are taken out of it here.
TLRKetta::~TLRKetta()
{
    mServingPlaces.clear();
    fx::RemoveFromOverlay(mBody);
    fx::RemoveFromOverlay(mSpeedBonus);
    mHandsFull.Release();
    mRefusal.Release();
}

// ---- configuration ----

void TLRKetta::Init()
{
    mHandsFull.Create();
    mRefusal.Create();
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(kConfigFile) : nullptr;
    const TiXmlElement* root = document ? document->FirstChildElement(str("ketta")) : nullptr;
    // A missing configuration is only logged. Setup goes on with a null root, because the sprites
    // made further down are needed in any case.
    if (!root)
        oxWriteDbg(str::getFormatted("Warning: heroine: no \"ketta\" element in %s: every value 0", kConfigFile));
    ReadConfiguration(root);

    // The number of full hands is appended to the name, except for none: walking up uses
    // "ketta/run_u", "ketta/run_u1" and "ketta/run_u2". Without a resource manager the entries are
    // null.
    for (int state = 0; state < kStates; ++state)
        for (int hands = 0; hands < kHandCounts; ++hands)
        {
            const str name =
                hands == 0 ? str(kBodyTextures[state]) : str::getFormatted("%s%d", kBodyTextures[state], hands);
            mBodyTextures[state][hands] = resources ? resources->GetAnimTexture(name) : nullptr;
        }

    mSpeedBonus = TAnimatedSprite::Create(0);
    kitchen::RunOnGameClock(*mSpeedBonus);
    mSpeedBonus->SetTexture(fx::Texture(kSpeedBonusTexture));
    mSpeedBonus->SetVisible(false);
    mBody = TAnimatedSprite::Create(0);
    kitchen::RunOnGameClock(*mBody);
    mBody->mDrawSpec = TDrawSpec(GetPosition());
    mSpeedBonus->mDrawSpec = TDrawSpec(GetPosition());
    SetLayer(0);
}

void TLRKetta::ReadConfiguration(const TiXmlElement* root)
{
    using kitchen::AttributeFloat;
    mSpeed = AttributeFloat(root, "speed");
    mUpgradedSpeed = AttributeFloat(root, "upg_speed_increase");
    // Both speeds must be read before this call, since at level 3 Upgrade copies the upgraded
    // speed over the plain one.
    if (const TUserData* progress = TUserData::GetInstance(); progress && progress->mLevelData.mUpgKetta > 1)
        Upgrade();
    mSpeedBonusDuration = AttributeFloat(root, "speed_bonus_time");
    mSpeedBonusFactor = AttributeFloat(root, "speed_bonus_modifier");
    mApprenticeSpeedFactor = AttributeFloat(root, "speed_apprentice_modifier");
    mHandsFull.DisplayTime().load(kitchen::ChildElement(root, "full_hands_display"));
    mHandsFull.DisplayTime().Reset();
    mHandBaseOffset = TVec2(AttributeFloat(root, "hand_pos_off_x"), AttributeFloat(root, "hand_pos_off_y"));
    mCenterOffset = TVec2(0.0f, AttributeFloat(root, "center_pos_off_y"));

    // A state's x value is a multiplier of the common base offset, while y is the same for all
    // states. With a base x of 20, a right hand value of -0.5 puts that hand 10 pixels left of her
    // position.
    for (int state = 0; state < kStates; ++state)
    {
        const TiXmlElement* hands = kitchen::ChildElement(root, kHandStates[state]);
        mHandOffsets[state][kRight] =
            TVec2(AttributeFloat(hands, "right_hand_pos_off_x") * mHandBaseOffset.x, mHandBaseOffset.y);
        mHandOffsets[state][kLeft] =
            TVec2(AttributeFloat(hands, "left_hand_pos_off_x") * mHandBaseOffset.x, mHandBaseOffset.y);
    }

    mStarLevels.clear();
    const TiXmlElement* stars = kitchen::ChildElement(root, "star_levels");
    // The list ends at the first gap: with lvl_1, lvl_2 and lvl_4 present, only two values are
    // kept.
    for (int n = 1;; ++n)
    {
        const str name = str::getFormatted("lvl_%d", n);
        if (!HasAttribute(stars, name))
            break;
        mStarLevels.push_back(kitchen::AttributeInt(stars, name.get_utf8()));
    }

    mWalker.ReadLayers(kitchen::ChildElement(root, "layers"));
}

// Levels other than 2 and 3 change nothing, and missing progress counts as level 1.
void TLRKetta::Upgrade()
{
    const TUserData* progress = TUserData::GetInstance();
    const int level = progress ? progress->mLevelData.mUpgKetta : 1;
    if (level == 2 || level == 3)
        mAutoTrash = true;
    // The upgraded speed replaces the configured one; it is not a bonus on top of it.
    if (level == 3)
        mSpeed = mUpgradedSpeed;
}

void TLRKetta::InitPathPoints()
{
    mWalker.LoadGrid();
}

// ---- walking ----

bool TLRKetta::CalcPath(const TPoint& target)
{
    return mWalker.CalcPath(GetPosition(), target);
}

bool TLRKetta::ApprenticePointsFull() const
{
    // A level that needs no points has no apprentice (the phone stays hidden): its points are
    // never full, or she would walk faster all level long.
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.ApprenticePointsFull();
}

// The factors multiply: a speed of 100 with a power-up factor of 1.5 and an apprentice factor of
// 1.2 gives 180. Neither changes mSpeed, so nothing has to be restored when they end.
float TLRKetta::GetStepSpeed() const
{
    float speed = mSpeed;
    if (mSpeedBonusTimeLeft > 0.0f)
        speed *= mSpeedBonusFactor;
    if (ApprenticePointsFull())
        speed *= mApprenticeSpeedFactor;
    return speed;
}

void TLRKetta::Move(float seconds)
{
    if (mWalker.IsStepping())
    {
        TVec2 next = GetPosition();
        mWalker.Step(next, GetStepSpeed() * seconds);
        SetPosition(next);
        // An empty path after a step means the last waypoint was reached. The jukebox state is
        // kept, as it is not a walking state.
        if (mWalker.GetPath().empty() && mState != kStateJukebox)
            SetState(kStateStand);
        return;
    }
    if (mWalker.GetPath().empty())
        return;
    // Turning takes a frame of its own: the first step follows on the next one. At the jukebox
    // she keeps her state when the waypoint is under her feet.
    int wanted = mWalker.Turn(GetPosition());
    if (wanted == kStateStand && mState == kStateJukebox)
        wanted = kStateJukebox;
    if (wanted != mState)
        SetState(wanted);
}

// ---- drawing ----

void TLRKetta::SetPosition(const TVec2& position)
{
    TLRObject::SetPosition(position);
    const TVec2 body = position + mCenterOffset;
    if (mBody)
        fx::SetTranslation(*mBody, body);
    if (mSpeedBonus)
        fx::SetTranslation(*mSpeedBonus, body - TVec2(0.0f, kSpeedBonusAbove));
    // States 5 and 6 have no row in the offset table, so they borrow the standing one.
    PlaceHandVisuals(mState < kStates ? mState : kStateStand);

    // The layer is looked up with the body's y, which includes the centre offset, while the scale
    // below uses the plain position. SetLayer is called only when the layer really changes.
    if (const TLayer* layer = mWalker.LayerBelow(body.y); layer && mBody && mBody->GetLayer() != layer->layer)
        SetLayer(layer->layer);
    if (mBody)
        guests::SetUniformScale(*mBody, TLRWalker::DepthScale(position.y));
}

void TLRKetta::PlaceHandVisuals(int state)
{
    for (int hand : {kRight, kLeft})
        mHandVisuals[hand].SetPosition(GetPosition() + mHandOffsets[state][hand]);
}

void TLRKetta::SetLayer(int layer)
{
    if (mBody)
        mBody->SetLayer(layer);
    if (mSpeedBonus)
        mSpeedBonus->SetLayer(layer + 1);
    for (TLRDishVisual& visual : mHandVisuals)
        visual.SetLayer(layer + 1);
    TLRObject::SetLayer(layer);
}

// Entering any state restarts the body's timeline, even the state she is already in. Move
// therefore calls this only for a new heading, or the walking animation would start over at each
// waypoint.
void TLRKetta::SetState(int state)
{
    if (state != kStateStand)
        mHandsFull.StartFade();
    if (state == kStateJukebox && mState != kStateJukebox)
    {
        // Only the pictures are emptied; the dishes stay in mHands.
        for (TLRDishVisual& visual : mHandVisuals)
            visual.Setup(TLRDish());
    }
    else if (state != kStateJukebox && mState == kStateJukebox)
    {
        // The hands show again; they were drawn empty at the jukebox.
        mState = state;
        UpdateDishes();
    }

    // Gives 0, 1 or 2, the column of the body texture table.
    const int fullHands = int(!mHands[kRight].empty()) + int(!mHands[kLeft].empty());
    mState = state;
    // The dishes go where the new pose's hands are (a stop would leave them at the walking place).
    PlaceHandVisuals(state < kStates ? state : kStateStand);
    mBody->Stop();
    // The jukebox state has no texture row, so the body keeps the texture it had.
    if (state != kStateJukebox && state < kStates)
    {
        mBody->SetTexture(mBodyTextures[state][fullHands]);
        // Walking left is walking right mirrored; every other state draws unflagged.
        if (state == kStateWalkLeft)
            guests::SetMirrored(*mBody, true);
        else
            mBody->mDrawSpec.mFlags = 0;
    }
    else
    {
        mBody->mDrawSpec.mFlags = 0;
    }
    // The timeline is picked on entering the state, with the same two conditions that make
    // GetStepSpeed faster.
    if (state == kStateStand || state == kStateJukebox)
        mBody->Play("main");
    else
        mBody->Play(mSpeedBonusTimeLeft > 0.0f || ApprenticePointsFull() ? "accelerated" : "normal");
}

// ---- frame ----

void TLRKetta::UpdateSpeedBonus(float seconds)
{
    // This early return lets the hiding below run once, on the frame the time runs out. With 0.01
    // s left and a frame of 0.03 s, the remainder of -0.02 is set to 0.
    if (mSpeedBonusTimeLeft <= 0.0f)
        return;
    mSpeedBonusTimeLeft -= seconds;
    if (mSpeedBonusTimeLeft <= 0.0f)
    {
        mSpeedBonusTimeLeft = 0.0f;
        mSpeedBonus->Stop();
        mSpeedBonus->SetVisible(false);
    }
}

// The queue must not be empty. She is first put on the centre of her cell, because DropChain can
// stop her between two cells and the new path is counted from cells.
void TLRKetta::TakeNextTarget()
{
    SetPosition(TWalkGrid::CalcNetToScreen(TWalkGrid::CalcScreenToNet(GetPosition())));
    mTarget = mQueue.front();
    mQueue.pop_front();
    // mQueuedAt runs parallel to mQueue, so both lose their front together. When no tap point is
    // stored, the middle of the touch area stands in for it.
    if (mQueuedAt.empty())
    {
        const TPoint centre = mTarget->GetTouchCentre();
        mTargetAt = TVec2(float(centre.x), float(centre.y));
    }
    else
    {
        mTargetAt = mQueuedAt.front();
        mQueuedAt.pop_front();
    }
    // No path: she acts from where she stands on the next frame.
    CalcPath(mTarget->GetControlPoint());
}

// Each frame does one thing at most: walk, act, or take the next object. A target is thus taken on
// one frame, walked to on later ones, and acted on in the frame after the path has emptied. Taps
// made meanwhile wait in the queue. The power-up is counted down first, so a bonus that ends on
// this frame no longer speeds up its step.
void TLRKetta::Update(float seconds)
{
    mHandsFull.Update(seconds);
    mRefusal.Update(seconds);
    UpdateSpeedBonus(seconds);
    if (!mWalker.GetPath().empty())
        Move(seconds);
    else if (mTarget)
        Action();
    else if (!mQueue.empty())
        TakeNextTarget();
}
