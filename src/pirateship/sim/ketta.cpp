// The heroine as a figure: construction, configuration, the frame step, the tap queue and its
// check marks, the hands-full label. Walking and paths are in kettawalk.cpp.
#include "pirateship/sim/ketta.h"

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/item.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr const char* kConfigFile = "config/{world}/c_ketta.xml";
constexpr const char* kBonusTexture = "restaurants/common/ketta_speed_bonus";
// Picture rows by state; walking left shows the walking-right pictures mirrored.
constexpr const char* kKettaPictures[TPSKetta::kStates] = {"ketta/stand", "ketta/run_u", "ketta/run_d", "ketta/run_r",
                                                           "ketta/run_r"};
// Children holding the hand offsets of states 0 to 4.
constexpr const char* kHandStates[TPSKetta::kStates] = {"stand", "up", "down", "left", "right"};

constexpr TPoint kStartCell(23, 15);

// The hands-full label's centre lies this far above her feet, and further up while the
// speed-bonus effect shows.
constexpr float kLabelAbove = 120.0f;
constexpr float kLabelAboveBonus = 35.0f;

} // namespace

// The order matters. Init ends in SetLayer, which also layers the hand items, so both items must
// exist by then. Init, SetPosition and SetLayer are virtual, but inside a constructor the versions
// of this class run, not those of a derived class.
TPSKetta::TPSKetta()
{
    InitPathPoints();
    mRightHand = new TPSItem();
    mLeftHand = new TPSItem();
    Init();
    SetPosition(TWalkGrid::CalcNetToScreen(kStartCell));
    SetState(kStateStand);
    if (TSpriteHolder* overlay = TSpriteHolder::GetInstance())
    {
        // These are the sprites Init has just made, so joining the overlay has to come after it.
        overlay->AddChild(mSprite);
        overlay->AddChild(mBonusSprite);
    }
}

TPSKetta::~TPSKetta()
{
    delete mRightHand;
    delete mLeftHand;
    // The queue holds borrowed pointers: clearing it forgets the tapped objects without deleting
    // them. Only the two hand items are hers to delete.
    mQueue.clear();
    fx::RemoveFromOverlay(mSprite);
    fx::RemoveFromOverlay(mBonusSprite);
    mFullLabel.Release();
    mRefusal.Release();
}

// ---- configuration ----

void TPSKetta::Init()
{
    mFullLabel.Create();
    mRefusal.Create();
    TResourceManager* resources = TResourceManager::GetInstance();
    ReadConfiguration(xmlattr::ConfigRoot(kConfigFile, "ketta", "heroine"));

    for (int state = 0; state < kStates; ++state)
        for (int hands = 0; hands < kHandCounts; ++hands)
        {
            // Empty hands use the bare name, otherwise the count is appended. Row 1 with two items
            // gives "ketta/run_u2" in slot 1 * 3 + 2 = 5.
            const str name =
                hands == 0 ? str(kKettaPictures[state]) : str::getFormatted("%s%d", kKettaPictures[state], hands);
            mAnims[state * kHandCounts + hands] = resources ? resources->GetAnimTexture(name) : nullptr;
        }

    mBonusSprite = TAnimatedSprite::Create(0);
    fx::RunOnGameClock(*mBonusSprite);
    mBonusSprite->SetTexture(fx::Texture(kBonusTexture));
    mBonusSprite->SetVisible(false);
    mSprite = TAnimatedSprite::Create(0);
    fx::RunOnGameClock(*mSprite);
    mSprite->mDrawSpec = TDrawSpec(GetPosition());
    mBonusSprite->mDrawSpec = TDrawSpec(GetPosition());
    SetLayer(0);
}

void TPSKetta::ReadConfiguration(const TiXmlElement* root)
{
    using xmlattr::AttributeFloat;
    using xmlattr::ChildElement;
    mSpeed = AttributeFloat(root, "speed");
    mUpgradedSpeed = AttributeFloat(root, "upg_speed_increase");
    // Must follow both speed reads: at level 3 Upgrade copies mUpgradedSpeed into mSpeed, and a
    // later read of "speed" would undo that.
    if (const TUserData* progress = TUserData::GetInstance(); progress && progress->mLevelData.mUpgKetta > 1)
        Upgrade();
    mBonusTime = AttributeFloat(root, "speed_bonus_time");
    mBonusModifier = AttributeFloat(root, "speed_bonus_modifier");
    mApprenticeModifier = AttributeFloat(root, "speed_apprentice_modifier");
    mFullLabel.DisplayTime().load(ChildElement(root, "full_hands_display"));
    mFullLabel.DisplayTime().Reset();
    // Read before the loop below, which multiplies by it. A hand's x is its own factor times this
    // x, so 0.5 with a scale of 40 gives 20; y is the same for both hands in every state.
    mHandScale = TVec2(AttributeFloat(root, "hand_pos_off_x"), AttributeFloat(root, "hand_pos_off_y"));
    mSpriteOffset = TVec2(0.0f, AttributeFloat(root, "center_pos_off_y"));

    for (int state = 0; state < kStates; ++state)
    {
        const TiXmlElement* hands = ChildElement(root, kHandStates[state]);
        mHandOffsets[state][kRight] = TVec2(AttributeFloat(hands, "right_hand_pos_off_x") * mHandScale.x, mHandScale.y);
        mHandOffsets[state][kLeft] = TVec2(AttributeFloat(hands, "left_hand_pos_off_x") * mHandScale.x, mHandScale.y);
    }

    mWalker.ReadLayers(ChildElement(root, "layers"));
}

void TPSKetta::Upgrade()
{
    const TUserData* progress = TUserData::GetInstance();
    const int level = progress ? progress->mLevelData.mUpgKetta : 0;
    if (level >= 2)
        mAutoDishes = true;
    // The upgraded speed replaces the configured one; it is not a bonus on top of it.
    if (level == 3)
        mSpeed = mUpgradedSpeed;
}

void TPSKetta::InitPathPoints()
{
    const TUserData* progress = TUserData::GetInstance();
    mWalker.Grid().Load(progress ? progress->mPathElement : nullptr);
}

bool TPSKetta::ApprenticeOnDuty() const
{
    // A level that sets no points goal has no apprentice: its points are never enough.
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.ApprenticePointsFull();
}

// ---- tap queue and check marks ----

void TPSKetta::AddObject(TPSGameObject* object)
{
    // The zero point given for a null object is never stored, as the overload queues nothing for
    // null.
    AddObject(object, object ? object->GetPosition() : TVec2());
}

void TPSKetta::AddObject(TPSGameObject* object, const TVec2& tappedAt)
{
    if (object)
    {
        // Both lists grow together, so the front of one belongs to the front of the other. Whoever
        // removes from one must remove from the other.
        mQueue.push_back(object);
        mQueuedAt.push_back(tappedAt);
    }
    ClearCheckMarks();
    ResetCheckMarks();
}

void TPSKetta::AddCustomerPlace(TPSGameObject* place)
{
    if (place)
        mServingTargets.push_back(place);
}

void TPSKetta::ClearCheckMarks()
{
    // Marks are found only through the target and the queue, so this has to run before either is
    // changed; an object dropped first would keep its mark.
    if (mTarget)
        mTarget->SetPointer(false, 0);
    for (TPSGameObject* object : mQueue)
        if (object)
            object->SetPointer(false, 0);
}

void TPSKetta::ResetCheckMarks()
{
    // With a target A and B, C queued, the numbers are 1, 2, 3. A null entry uses up no number,
    // and an object queued twice is set twice, the later number last.
    int number = 1;
    if (mTarget)
        mTarget->SetPointer(true, number++);
    for (TPSGameObject* object : mQueue)
        if (object)
            object->SetPointer(true, number++);
}

void TPSKetta::FalseCheckpoint()
{
    ClearCheckMarks();
    mQueue.clear();
    mQueuedAt.clear();
}

void TPSKetta::DropChain()
{
    ClearCheckMarks();
    FalseCheckpoint();
    // Cleared only after the marks are hidden. With the queue empty too, the final ResetCheckMarks
    // finds nothing to number.
    mTarget = nullptr;
    mWalker.Stop();
    SetState(kStateStand);
    // The position is unchanged; setting it again places the hand items by the offsets of the
    // standing state.
    SetPosition(GetPosition());
    ResetCheckMarks();
}

// ---- frame ----

void TPSKetta::UpdateBonus(float dt)
{
    if (mBonusLeft <= 0.0f)
        return;
    mBonusLeft -= dt;
    // Reached once per bonus, on the frame that crosses zero: 0.01 left and a dt of 0.03 gives
    // -0.02, which becomes 0, and later frames return at the top.
    if (mBonusLeft <= 0.0f)
    {
        mBonusLeft = 0.0f;
        mBonusSprite->Stop();
        mBonusSprite->SetVisible(false);
    }
}

void TPSKetta::StartNextVisit()
{
    // Snaps her to the centre of her current cell, so that the new path starts from a grid point.
    // The caller has made sure that the queue is not empty.
    SetPosition(TWalkGrid::CalcNetToScreen(TWalkGrid::CalcScreenToNet(GetPosition())));
    // The marks need no renumbering: with no target the queue's front was already number 1, and it
    // stays 1 as the target.
    mTarget = mQueue.front();
    mQueue.pop_front();
    mTargetAt = mQueuedAt.empty() ? mTarget->GetPosition() : mQueuedAt.front();
    if (!mQueuedAt.empty())
        mQueuedAt.pop_front();
    // No path: she serves it from where she stands on the next frame.
    CalcPath(mTarget->GetControlPoint());
}

// At most one of the three steps runs per frame. While a path is left she walks; once it is empty
// a remaining target means she has arrived, and Action serves and clears it. The next queued visit
// therefore starts on a later frame, never over an unfinished one.
void TPSKetta::Update(float dt)
{
    mFullLabel.Update(dt);
    mRefusal.Update(dt);
    SetOrdersBlink();
    UpdateBonus(dt);
    if (!mWalker.GetPath().empty())
        Move(dt);
    else if (mTarget)
        Action();
    else if (!mQueue.empty())
        StartNextVisit();
}

void TPSKetta::ShowFullHandsFeedback()
{
    // Screen y grows downwards, so subtracting moves the label up: with her feet at y 400 it is
    // centred at 280, or at 245 during a bonus.
    TVec2 centre = GetPosition() - TVec2(0.0f, kLabelAbove);
    if (mBonusLeft > 0.0f)
        centre.y -= kLabelAboveBonus;
    mFullLabel.Show(centre);
}
