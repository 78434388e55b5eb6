/*
 * Runs the kitchen's cook, who queues orders for two dishes, prepares the front one, carries it to
 * a free linked place and walks back for the next. Each stage is a state: SetState performs what
 * happens on entry, and Update waits for the timer, the free place or the end of the walk that
 * leads on. An order stays at the front of the queue until its dish is put down, so the icons, the
 * carried picture and the order limit count it all that time. The dish itself travels in mItem.
 */
#include "pirateship/sim/cook.h"

#include <algorithm>

#include "ox/oxos.h"
#include "ox/xml.h"
#include "pirateship/sim/itemplace.h"
#include "pirateship/sim/objectfile.h"
#include "progress/userdata.h"
#include "toolkit/fxsupport.h"
#include "toolkit/geometry.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace {

constexpr const char* kCookingSound = "audio/sfx/game/cook_salad";
constexpr const char* kReadySound = "audio/sfx/game/ready_salad";
// The cook works fast from this upgrade level on.
constexpr int kUpgradedLevel = 2;
// Her queue and check marks stand above her.
constexpr int kQueueLayerStep = 20;
constexpr int kCheckMarkLayerStep = 1;

// Other methods test only for the first code and treat anything else as the second dish, so no
// third code may enter the queue. SetItem uses this test to keep it out.
bool IsCentrePart(int code)
{
    return code == TPSCook::kFirstCode || code == TPSCook::kSecondCode;
}

} // namespace

TPSCook::TPSCook()
    : mFirstWork(TAnimatedSprite::Create(0)), mSecondWork(TAnimatedSprite::Create(0)), mCarriedDish(TSprite::Create(0)),
      mOrderQueue(TSprite::Create(0))
{
    // Init sets up the work and dish sprites, which therefore exist already, and creates the
    // cook's own sprite, which is why the children are attached only afterwards.
    Init();
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
    {
        holder->AddChild(mCookSprite);
        holder->AddChild(mOrderQueue);
    }
    // As children of the cook's sprite these move with her, and their offsets count from her
    // position.
    mCookSprite->AddChild(mFirstWork);
    mCookSprite->AddChild(mSecondWork);
    mCookSprite->AddChild(mCarriedDish);
    SetState(kStateIdle);
}

TPSCook::~TPSCook()
{
    mOrders.clear();
    fx::RemoveFromOverlay(mCookSprite);
    fx::RemoveFromOverlay(mOrderQueue);
}

void TPSCook::Init()
{
    const TiXmlElement* cook = psfile::Child(psfile::Section(kFile, "main_center"), "cook");
    if (!cook)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"main_center\" element \"cook\"; the cook stands at (0, 0) and "
                                     "takes no order",
                                     kFile));
    InitPointers(cook);

    mIdlePos = psfile::Pair(cook, "idle_pos_x", "idle_pos_y");
    mWorkPos = psfile::Pair(cook, "work_pos_x", "work_pos_y");
    // This is only the starting value: RecomputeSetDownPosition replaces it with a spot in line
    // with a free place.
    mSetDownPos = psfile::Pair(cook, "setup_pos_x", "setup_pos_y");
    mSpeed = psfile::Float(cook, "speed");
    mSetDownTime = psfile::Float(cook, "setup_time");
    const TPoint controlPoint(psfile::Int(cook, "control_pnt_x"), psfile::Int(cook, "control_pnt_y"));
    const int layer = psfile::Int(cook, "layer");
    mQueuePos = psfile::Pair(cook, "order_queue_pos_x", "order_queue_pos_y");
    mIconStep = psfile::Float(cook, "order_off_x");
    mWorkSpriteOffset = psfile::Vec2(cook, "cooked_prod_off");
    mCarriedDishOffset = psfile::Vec2(cook, "moved_prod_off");
    mWorkSpriteLayer = psfile::Int(cook, "cooked_prod_layer");
    mCarriedDishLayer = psfile::Int(cook, "moved_prod_layer");
    mMaxOrders = std::max(0, psfile::Int(cook, "max_num_orders")); // a negative maximum refuses all, as 0 does
    mCookTimes[kFirstCode] = psfile::Float(cook, "cook_time_item01");
    mCookTimes[kSecondCode] = psfile::Float(cook, "cook_time_item02");
    mUpgradeTimeDecrease = psfile::Float(cook, "upg_time_decrease");
    mApprenticeFactor = psfile::Float(cook, "apprentice_modifier");
    // The cooking times must have been read by now, because the upgrade subtracts from them.
    if (IsUpgraded())
        Upgrade();

    TResourceManager* resources = TResourceManager::GetInstance();
    if (resources)
    {
        mStateTextures[kStateIdle] = resources->GetAnimTexture(str("chef/stand"));
        mStateTextures[kStateCooking] = resources->GetAnimTexture(str("chef/cut"));
        // All states from the finished dish onwards share one texture and differ in the animation
        // played. The loop relies on their numbers following the cooking state.
        for (int state = kStateDishReady; state < kStateCount; ++state)
            mStateTextures[size_t(state)] = resources->GetAnimTexture(str("chef/move"));
        mFirstIcon = resources->GetTexture(str("chef/pirate_ship/item01"), true);
        mSecondIcon = resources->GetTexture(str("chef/pirate_ship/item02"), true);
        mFirstCarried = resources->GetTexture(str("restaurants/{world}/objects/main_center/station01"), true);
        mSecondCarried = resources->GetTexture(str("restaurants/{world}/objects/main_center/station02"), true);
    }
    mCookSprite = TAnimatedSprite::Create(0);
    mCookSprite->mDrawSpec.mBlendMode = 0;
    fx::RunOnGameClock(*mCookSprite);
    fx::RunOnGameClock(*mFirstWork);
    fx::RunOnGameClock(*mSecondWork);
    fx::SetUniformScale(*mCookSprite, psfile::Float(cook, "granny_scale"));
    for (const TAnimatedSpritePtr& work : {mFirstWork, mSecondWork})
    {
        work->SetLayer(mWorkSpriteLayer);
        fx::SetTranslation(*work, mWorkSpriteOffset);
    }
    mCarriedDish->SetLayer(mCarriedDishLayer);
    fx::SetTranslation(*mCarriedDish, mCarriedDishOffset);
    if (resources)
    {
        mFirstWork->SetTexture(resources->GetAnimTexture(str("restaurants/{world}/objects/main_center/salad1_anim")));
        mSecondWork->SetTexture(resources->GetAnimTexture(str("restaurants/{world}/objects/main_center/salad2_anim")));
    }

    // Position and layer are passed on to the cook's sprite and the order queue, so both must
    // exist here.
    SetControlPoint(controlPoint);
    SetPosition(mIdlePos);
    SetLayer(layer);
}

// A code without an entry takes 0 s, so its cooking ends at the next update.
float TPSCook::GetCookTime(int code) const
{
    const auto time = mCookTimes.find(code);
    return time == mCookTimes.end() ? 0.0f : time->second;
}

// The level is looked up on each call. EnterCooking thus chooses the animation afresh for every
// dish, while the shorter times are applied once, in Init.
bool TPSCook::IsUpgraded()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.mUpgMorva >= kUpgradedLevel;
}

bool TPSCook::ApprenticeHelps()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress && progress->mLevelData.ApprenticePointsFull();
}

void TPSCook::Upgrade()
{
    // The times are changed in place, so a second call would shorten them again: 5 s less 1.5 s is
    // 3.5 s, then 2 s. A result of 0 or less makes the dish ready at the next update.
    mCookTimes[kFirstCode] -= mUpgradeTimeDecrease;
    mCookTimes[kSecondCode] -= mUpgradeTimeDecrease;
}

bool TPSCook::SetItem(TPSItemInfo item)
{
    if (!IsCentrePart(item.code))
    {
        // The centre sources hand over only the two centre parts; anything else is a wrongly
        // linked source, and she has neither an icon nor a cooking time for it.
        oxWriteDbg(str::getFormatted("Warning: the cook refuses the order of code %d: she makes only %d and %d",
                                     item.code, kFirstCode, kSecondCode));
        return false;
    }
    // Init keeps the maximum at 0 or more; a negative one would become a huge number in this cast
    // and let everything in. The dish being made counts too, so a maximum of 3 means one in work
    // and two waiting.
    if (mOrders.size() >= unsigned(mMaxOrders))
        return false;
    mOrders.push_back(item.code);
    UpdateOrderQueue();
    return true;
}

void TPSCook::UpdateOrderQueue()
{
    // The row is rebuilt from nothing after each change, so the remaining icons move up when the
    // front order is done. With a start of 100 and a step of 30 the third icon stands at 160.
    mOrderQueue->RemoveChildren();
    int index = 0;
    for (int code : mOrders)
    {
        TSpritePtr icon = TSprite::Create(0, code == kFirstCode ? mFirstIcon : mSecondIcon);
        fx::SetTranslation(*icon, TVec2(mQueuePos.x + float(index) * mIconStep, mQueuePos.y));
        icon->mDrawSpec.mBlendMode = 0;
        // Each later icon lies one layer lower, so where they overlap the earlier order is on top:
        // 50, 49, 48 for a cook on layer 50.
        icon->SetLayer(mCookSprite->GetLayer() - index);
        mOrderQueue->AddChild(icon);
        ++index;
    }
}

bool TPSCook::MoveTo(const TVec2& target, float dt)
{
    TVec2 position = GetPosition();
    // The step is at most speed times frame time: a speed of 200 and a frame of 0.05 s move her 10
    // units.
    const bool arrived = math::StepTowards(position, target, dt * mSpeed);
    SetPosition(position);
    return arrived;
}

// The order of the linked list decides which place is filled first; code 0 marks an empty one. The
// result is null when all are taken or none is linked.
TPSGameObject* TPSCook::FirstFreePlace()
{
    for (TPSGameObject* place : mLinked)
        if (place->GetItem().code == 0)
            return place;
    return nullptr;
}

bool TPSCook::PlaceForItemExists()
{
    return FirstFreePlace() != nullptr;
}

void TPSCook::RecomputeSetDownPosition()
{
    // The last free place decides, not the first: she stands there while the dish lands on the
    // first free one.
    for (TPSGameObject* place : mLinked)
        if (place->GetItem().code == 0)
            mSetDownPos = TVec2(place->GetPosition().x, mWorkPos.y);
}

void TPSCook::PutDishDown()
{
    // The order can go first because mItem still holds the dish; it is replaced only on entering
    // the idle or cooking state.
    if (!mOrders.empty())
        mOrders.pop_front();
    UpdateOrderQueue();
    // A place taken meanwhile leaves the part undelivered; the order is done all the same.
    if (TPSGameObject* place = FirstFreePlace())
    {
        place->SetItem(TPSItemInfo{});
        place->SetItem(mItem);
    }
    else
        oxWriteDbg(str::getFormatted("TPSCook: no free place for the finished part %d: it is dropped", mItem.code));
    fx::PlaySound(str(kReadySound));
    SetState(kStateReturning);
}

void TPSCook::FilterApprenticeList(std::vector<int>& codes)
{
    // A dish in her hands is covered here, since its order is still queued. The second loop covers
    // the parts already lying on the places.
    for (int code : mOrders)
        ExcludeItemFromList(code, codes);
    for (TPSGameObject* place : mLinked)
        ExcludeItemFromList(place->GetItem().code, codes);
}

void TPSCook::SetDenyGrandmaHearts(bool deny)
{
    // Linked objects may be of other kinds, so the object's id is checked before the cast.
    for (TPSGameObject* place : mLinked)
        if (place->GetObjectID() == kPsObjectItemPlace)
            static_cast<TPSItemPlace*>(place)->SetDenyHeart(deny);
}

void TPSCook::SetLayer(int layer)
{
    mCookSprite->SetLayer(layer);
    mOrderQueue->SetLayer(layer + kQueueLayerStep);
    TPSGameObject::SetLayer(layer + kCheckMarkLayerStep);
}

void TPSCook::SetPosition(const TVec2& position)
{
    TPSGameObject::SetPosition(position);
    fx::SetTranslation(*mCookSprite, position);
    // The icons stay by her idle position and do not follow her about; the queue offsets from the
    // file count from there.
    fx::SetTranslation(*mOrderQueue, mIdlePos);
}

void TPSCook::SetState(int state)
{
    // Asking for the current state does nothing, so its timer and animation are not restarted. The
    // range check protects the texture lookup below.
    if (state == mState || state < 0 || state >= kStateCount)
        return;
    mState = state;
    mCookSprite->Stop();
    mCookSprite->SetTexture(mStateTextures[size_t(state)]);
    switch (state)
    {
    case kStateIdle: EnterIdle(); break;
    case kStateCooking: EnterCooking(); break;
    case kStateDishReady:
    case kStateCarrying:
        // The same entry runs twice in a row, for waiting with the dish and for setting off with
        // it, so the walk starts at the work position with the animation played anew.
        SetPosition(mWorkPos);
        ShowCarriedDish();
        break;
    case kStateSettingDown:
        // This has to come first, as the next line puts her on the spot it finds.
        RecomputeSetDownPosition();
        SetPosition(mSetDownPos);
        // One timer serves both cooking and setting down; the two states never overlap.
        mTimer = mSetDownTime;
        ShowCarriedDish();
        break;
    case kStateReturning:
        SetPosition(mSetDownPos);
        mCookSprite->Play(str("move_back"));
        mFirstWork->SetVisible(false);
        mSecondWork->SetVisible(false);
        mCarriedDish->SetVisible(false);
        break;
    default: break;
    }
}

void TPSCook::EnterIdle()
{
    SetPosition(mIdlePos);
    mTimer = 0.0f;
    mItem = TPSItemInfo{};
    mCookSprite->Play(str("main"));
    mFirstWork->SetVisible(false);
    mSecondWork->SetVisible(false);
    mCarriedDish->SetVisible(false);
}

void TPSCook::EnterCooking()
{
    SetPosition(mWorkPos);
    const int front = mOrders.empty() ? 0 : mOrders.front();
    // The part is made up when the cooking starts, always at full quality, and carried unchanged
    // until it is put down. An empty queue would give code 0 and no cooking time, but Update
    // enters this state only with an order waiting.
    mItem = TPSItemInfo{};
    mItem.code = front;
    mItem.quality = TPSItemInfo::kMaxQuality;
    mTimer = GetCookTime(front);
    fx::PlaySound(str(kCookingSound));
    mFirstWork->SetVisible(front == kFirstCode);
    mSecondWork->SetVisible(front != kFirstCode);
    const bool fast = IsUpgraded();
    mCookSprite->Play(str(fast ? "work_fast" : "work"));
    for (const TAnimatedSpritePtr& work : {mFirstWork, mSecondWork})
    {
        work->Stop();
        work->Play(str(fast ? "work1" : "work"));
    }
    mCarriedDish->SetVisible(false);
}

void TPSCook::ShowCarriedDish()
{
    mCookSprite->Play(str("bring_dish"));
    mFirstWork->SetVisible(false);
    mSecondWork->SetVisible(false);
    // The picture is chosen by the front order, so this must run before PutDishDown removes it.
    const bool first = !mOrders.empty() && mOrders.front() == kFirstCode;
    mCarriedDish->SetTexture(first ? mFirstCarried : mSecondCarried);
    mCarriedDish->SetVisible(true);
}

void TPSCook::Update(float dt)
{
    // One call makes at most one change of state, and time left over from a stage is not passed to
    // the next.
    switch (mState)
    {
    case kStateIdle:
        if (!mOrders.empty())
            SetState(kStateCooking);
        break;
    case kStateCooking:
        // The apprentice is asked about every frame, so help that starts midway speeds up the rest
        // of the dish. With a factor of 1.5 a dish of 6 s takes 4 s.
        mTimer -= ApprenticeHelps() ? dt * mApprenticeFactor : dt;
        if (mTimer <= 0.0f)
            SetState(kStateDishReady);
        break;
    case kStateDishReady:
        // With every place taken she waits here holding the dish. New orders are still accepted up
        // to the maximum.
        if (PlaceForItemExists())
            SetState(kStateCarrying);
        break;
    case kStateCarrying:
        if (MoveTo(mSetDownPos, dt))
            SetState(kStateSettingDown);
        break;
    case kStateSettingDown:
        mTimer -= dt;
        if (mTimer <= 0.0f)
            PutDishDown();
        break;
    case kStateReturning:
        // She walks back to the work position in either case. With orders waiting she cooks on
        // from there, otherwise EnterIdle puts her at the idle position.
        if (MoveTo(mWorkPos, dt))
            SetState(mOrders.empty() ? kStateIdle : kStateCooking);
        break;
    default: break;
    }
}
