/*
 * Builds the shop's list and turns touches on it into a selection and a buy request. Construction
 * takes the cash and the working record from the progress, then reads the layout, creates the room
 * objects and prepares the entries, and last publishes the getters to the window script. A touch
 * runs through the entries' hit tests to Select, which stores the texts and the id those getters
 * hand out; a release over a pressed button also fixes the id that may be bought. Rolling reorders
 * the entries and lays them out again.
 */
#include "shop/upgradeslist.h"

#include <algorithm>

#include "ox/oxos.h"
#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shop/buttonsgroup.h"
#include "shop/counters.h"
#include "shop/freshboxes.h"
#include "shop/lookwithpiece.h"
#include "shop/preview.h"
#include "shop/shopbutton.h"
#include "shop/shopfile.h"
#include "shop/shopobject.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

constexpr const char* kReader = "shop list";
constexpr const char* kUpgradePriceFormat = "<b><outline color='000000' size='1'>%d</b>";
constexpr const char* kOpenBuyPanel = "DoModal('scripts/sh_panel_buy.lua')";
constexpr const char* kEnableContinueCall = "EnableContinue();";

constexpr const char* kGetUpgradeImage = "GetUpgradeImage";
constexpr const char* kGetFrameImage = "GetFrameImage";
constexpr const char* kGetUpgradeCost = "GetUpgradeCost";
constexpr const char* kGetUpgradeDescription = "GetUpgradeDescription";
constexpr const char* kGetLastSelectedDescription = "GetLastSelectedUpgradeDescription";
constexpr const char* kGetUpgradeId = "GetUpgradeId";
constexpr const char* kOnMouseLeave = "OnMouseLeave";
// The destructor withdraws exactly these names, so a function published in the constructor has to
// be listed here too, or the script would keep a binding to a destroyed list.
constexpr const char* kUpgradeScriptFunctions[] = {
    kGetUpgradeImage, kGetFrameImage, kGetUpgradeCost, kGetUpgradeDescription, kGetLastSelectedDescription,
    kGetUpgradeId,    kOnMouseLeave};

// A hit test here touches no button, which is how OnMouseLeave clears the hovers.
const TPoint kUpgradeNowhere(-1000, -1000);

// Ids whose room object the world has none of: never, or not in these worlds.
bool HasShopObject(int id, int world)
{
    if (id == 30 || id == 35)
        return false;
    // The common rows of 27 and 28 name no looks, and only worlds 2 and 5 write some over them.
    if ((id == 27 || id == 28) && (world == 1 || world == 3 || world == 4))
        return false;
    if ((id == 6 || id == 8) && world == 1)
        return false;
    return true;
}

// The counters, the ship's fresh boxes, the restaurants' second cola, the burners of the log ride
// and the gold mine and the submarine's second place have looks of their own kind.
std::unique_ptr<TSHShopObject> NewShopObject(int id, int world)
{
    // The tests run from special to plain, and the world decides as much as the id: id 3 gets the
    // wide table in worlds 2 and 6, the blender in world 4 and a plain object in 1, 3 and 5.
    constexpr int kCounters = 9, kFreshBox = 32, kHeartKeep = 33, kSecondCola = 37, kSecondPlace = 3;
    if (id == kCounters)
        return std::make_unique<TSHCounters>(id);
    if (world == 1 && (id == kFreshBox || id == kHeartKeep))
        return std::make_unique<TSHFreshBoxes>(id);
    if (world >= 2 && id == kSecondCola)
        return std::make_unique<TSHLookWithPiece>(id, shop_pieces::SecondColaBack);
    // Their burners come with the second place, and with it the wider centre table.
    if ((world == 2 || world == 6) && id == kSecondPlace)
        return std::make_unique<TSHLookWithPiece>(id, shop_pieces::WideCentreTable);
    // The submarine's cook gets a second blender on the wider table.
    if (world == 4 && id == kSecondPlace)
        return std::make_unique<TSHLookWithPiece>(id, shop_pieces::SecondBlender);
    return std::make_unique<TSHShopObject>(id);
}

// Ids 13 to 24 are the floor and wall rows, 38 to 46 the interior ones, headers included; Select
// gives them the decoration frame.
bool IsDecorFrame(int id)
{
    return (id >= 13 && id <= 24) || (id >= 38 && id <= 46);
}

} // namespace

TSHUpgradesList::TSHUpgradesList()
{
    if (TUserData* progress = TUserData::GetInstance())
    {
        // The cash is unsigned, so a negative balance has to be raised to 0 first: -5 would
        // otherwise turn into more than four billion. It is set before Init because the layout
        // disables entries by it.
        mCash = unsigned(std::max(0, progress->GetCash()));
        // Each visit starts again from the record of the level before, so purchases of a visit
        // that was left without SaveChanges are dropped.
        progress->mLevelData = progress->mPrevLevelData;
    }
    Init();
    ClearParams();
    if (lua_State* L = GetWindowScriptState())
    {
        PublishMethod(L, kGetUpgradeImage, this, &TSHUpgradesList::GetUpgradeImage);
        PublishMethod(L, kGetFrameImage, this, &TSHUpgradesList::GetFrameImage);
        PublishMethod(L, kGetUpgradeCost, this, &TSHUpgradesList::GetUpgradeCost);
        PublishMethod(L, kGetUpgradeDescription, this, &TSHUpgradesList::GetUpgradeDescription);
        PublishMethod(L, kGetLastSelectedDescription, this, &TSHUpgradesList::GetLastSelectedUpgradeDescription);
        PublishMethod(L, kGetUpgradeId, this, &TSHUpgradesList::GetUpgradeId);
        PublishMethod(L, kOnMouseLeave, this, &TSHUpgradesList::OnMouseLeave);
    }
}

TSHUpgradesList::~TSHUpgradesList()
{
    lua_State* L = GetWindowScriptState();
    for (const char* name : kUpgradeScriptFunctions)
        WithdrawMethod(L, name, this);
    mShopObjects.clear();
    mEntries.clear();
}

void TSHUpgradesList::Init()
{
    // The order matters: ReadHeader makes the slots that BuildShopObjects fills, and FinishOffer
    // filters and counts the entries, so it comes last.
    ReadHeader();
    BuildShopObjects();
    BuildOffer();
    FinishOffer();
}

void TSHUpgradesList::ReadHeader()
{
    const TiXmlElement* shop = shop_file::ShopElement(kReader);
    mMaxVisible = AttributeInt(shop, "max_num_buttons_in_list");
    mFirstPosition = TVec2(AttributeFloat(shop, "first_button_pos_x"), AttributeFloat(shop, "first_button_pos_y"));
    mStep = TVec2(AttributeFloat(shop, "buttons_off_x"), AttributeFloat(shop, "buttons_off_y"));
    mRollSpeed = AttributeFloat(shop, "roll_speed");
    // Clearing before resizing leaves a null slot for each id, so no object of an earlier Init
    // survives. Slots stay null for ids without a room object, which is why the loops over them
    // test the pointer.
    mShopObjects.clear();
    mShopObjects.resize(kUpgradeCount);
}

void TSHUpgradesList::BuildShopObjects()
{
    const TUserData* progress = TUserData::GetInstance();
    // Without progress the world is 0, which matches none of the world rules, so only ids 30 and
    // 35 are skipped.
    const int world = progress ? progress->mWorld : 0;
    for (int id = 0; id < kUpgradeCount; ++id)
    {
        if (!HasShopObject(id, world))
            continue;
        auto& object = mShopObjects[size_t(id)];
        object = NewShopObject(id, world);
        object->Init();
        if (shop_preview::StandsLevelThingOf(world, id))
            object->LeaveRestingLookToPreview();
        object->SetState(0);
    }
}

void TSHUpgradesList::FinishOffer()
{
    // Steps priced 99999 go first, so that they count neither as new nor as offered and take no
    // place in the layout. Only the lead button's price decides for the whole entry.
    std::erase_if(mEntries, [](const TEntryPtr& entry) { return entry->GetLead()->GetPrice() == kNotForSale; });
    mAnyNew =
        std::any_of(mEntries.begin(), mEntries.end(), [](const TEntryPtr& entry) { return entry->GetLead()->IsNew(); });
    mOpeningCash = mCash;
    mOffered = mDecorOffered = 0;
    for (const TEntryPtr& entry : mEntries)
        ++(entry->GetLead()->IsDecorative() ? mDecorOffered : mOffered);
    UpdateButtonsList();
}

void TSHUpgradesList::Update(float dt)
{
    for (auto& object : mShopObjects)
        if (object)
            object->Update(dt);
    for (auto& entry : mEntries)
        entry->Update(dt);
}

void TSHUpgradesList::ShowLevelThingsIn(TSHLevelThingLooks* preview)
{
    mPreview = preview;
    for (auto& object : mShopObjects)
        if (object)
            object->ShowLevelThingIn(preview);
}

// ---- touches ----

void TSHUpgradesList::OnMouseMove(const TPoint& point)
{
    ClearParams();
    TSHButtonsGroup* hit = nullptr;
    // The loop does not stop at a hit, because HitTest also updates the hover and the entries
    // passed over must lose theirs. If two entries overlap at the point, the later one wins.
    for (auto& entry : mEntries)
        if (entry->HitTest(point))
        {
            hit = entry.get();
            Select(*entry->GetHitButton());
        }
    if (!hit)
        return;
    for (auto& entry : mEntries)
        if (entry.get() != hit)
            entry->ClearVariantTimer();
}

void TSHUpgradesList::Select(TSHShopButton& button)
{
    // ClearParams empties mDescription but not mLastDescription, so the script can still read the
    // last text after the pointer has left the buttons.
    mDescription = mLastDescription = button.GetDescription();
    mCostText = str::getFormatted(kUpgradePriceFormat, button.GetPrice());
    mIconTexture = button.GetIconTexture();
    mSelectedId = button.GetId();
    mFrameTexture = IsDecorFrame(mSelectedId) ? "ui/buttons/shop_frame_dec" : "ui/buttons/shop_frame";
}

void TSHUpgradesList::OnMouseDown()
{
    // A new press: whatever the buy panel was opened for before is no longer on offer.
    mPressedId = kNoUpgrade;
    for (auto& entry : mEntries)
        entry->MouseDown();
}

void TSHUpgradesList::OnMouseUp()
{
    TSHShopButton* released = nullptr;
    // MouseUp stands first in the condition so that it is called on every entry, even once a
    // released button is found; swapping the operands would leave later entries pressed. The first
    // released button is kept.
    for (auto& entry : mEntries)
        if (entry->MouseUp() && !released)
            released = entry->GetReleasedButton();
    if (released)
    {
        // The buy panel shows, and Upgrade buys, this button whatever the release point selects.
        mPressedId = released->GetId();
        Select(*released);
        RunScriptCommand(str(kEnableContinueCall));
        RunScriptCommand(str(kOpenBuyPanel));
    }
    // This clears the hovers but not the selection, so the texts set by Select stay readable for
    // the buy panel.
    OnMouseLeave();
}

bool TSHUpgradesList::OnMouseLeave()
{
    for (auto& entry : mEntries)
        entry->HitTest(kUpgradeNowhere);
    return true;
}

// This is more than a read: HitTest moves the hover to the point as well. The selection stays as
// it is.
int TSHUpgradesList::GetUpgradeIdentifier(const TPoint& point)
{
    int id = kNoUpgrade;
    for (auto& entry : mEntries)
        if (entry->HitTest(point))
            id = entry->GetHitButton()->GetId();
    return id;
}

// ---- rolling and layout ----

void TSHUpgradesList::RollLeft()
{
    OnMouseLeave();
    // An empty list has no second element to rotate to, hence the test. Entries A B C become B C
    // A.
    if (!mEntries.empty())
        std::rotate(mEntries.begin(), mEntries.begin() + 1, mEntries.end());
    UpdateButtonsList();
}

void TSHUpgradesList::RollRight()
{
    OnMouseLeave();
    // Reverse iterators turn the rotation round, so the last entry comes to the front: A B C
    // becomes C A B.
    if (!mEntries.empty())
        std::rotate(mEntries.rbegin(), mEntries.rbegin() + 1, mEntries.rend());
    UpdateButtonsList();
}

void TSHUpgradesList::UpdateButtonsList()
{
    TVec2 position = mFirstPosition;
    int index = 0;
    for (auto& entry : mEntries)
    {
        // The index counts from 1, so with a maximum of 6 the sixth entry is shown and the seventh
        // hidden. Hidden entries still get a position.
        ++index;
        entry->DisableAbove(mCash);
        entry->SetPosition(position);
        if (index > mMaxVisible)
            entry->Hide();
        else
            entry->Show();
        position.x += mStep.x;
    }
}

void TSHUpgradesList::SetEnableUpgrades(bool enable)
{
    mSwitchedOff = !enable;
    // A price equal to the cash can be paid, as UpdateButtonsList and Upgrade agree.
    for (auto& entry : mEntries)
        if (enable)
            entry->EnableWithin(mCash);
        else
            entry->SetState(TSHShopButton::kDisabled);
}

void TSHUpgradesList::ClearParams()
{
    mCostText = "";
    mDescription = "";
    mIconTexture = "";
    mSelectedId = kNoUpgrade;
}

// ---- reads ----

std::vector<int> TSHUpgradesList::GetEntryIds() const
{
    std::vector<int> ids;
    ids.reserve(mEntries.size());
    for (const auto& entry : mEntries)
        ids.push_back(entry->GetLead()->GetId());
    return ids;
}

TSHButtonsGroup* TSHUpgradesList::FindEntry(int id) const
{
    // Searches all buttons of an entry, not just the lead, so a decoration's option id finds the
    // entry of its header.
    for (const auto& entry : mEntries)
        if (entry->GetButtonByUpgradeId(id))
            return entry.get();
    return nullptr;
}

TSHShopObject* TSHUpgradesList::GetShopObject(int id) const
{
    // Rejects kNoUpgrade (48) too, as the slots end at 47. A valid id can still give null when the
    // world has no object for it.
    if (id < 0 || id >= int(mShopObjects.size()))
        return nullptr;
    return mShopObjects[size_t(id)].get();
}
