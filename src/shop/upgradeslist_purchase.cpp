// A purchase and what the visit leaves behind: the charged price, the metrics records, the raised
// values of the working record, and the record stored on continue.
#include "shop/upgradeslist.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "progress/metrics.h"
#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/levelthinglooks.h"
#include "shop/purchaserecord.h"
#include "shop/shopbutton.h"
#include "shop/shopobject.h"
#include "toolkit/audiomanager.h"

using namespace VT51;

namespace {

constexpr const char* kNoName = "error name";

// A purchase record's item name for one upgrade id.
struct TMetricName
{
    int id;
    const char* name;
};

// The names by id; the ids left out (the decoration headers among them) have none.
constexpr TMetricName kMetricNames[] = {
    {0, "ketta speed"},
    {1, "grandma speed"},
    {2, "coffee power-up"},
    {3, "grandma double place"},
    {4, "second fryer"},
    {5, "stove speed"},
    {6, "second stove"},
    {7, "third stove"},
    {8, "stove speed"},
    {10, "jukebox"},
    {11, "chili"},
    {12, "coffee"},
    {14, "floor"},
    {15, "floor"},
    {17, "wall"},
    {18, "wall"},
    {20, "kitchen floor"},
    {21, "kitchen floor"},
    {23, "decor floor"},
    {24, "decor floor"},
    {25, "chili power-up"},
    {26, "jukebox power-up"},
    {27, "meat grinder speed"},
    {28, "meat grinder capacity"},
    {29, "double heater"},
    {30, "helper time"},
    {31, "heater"},
    {33, "fresh box for grandma"},
    {34, "stove safe flames"},
    {36, "ketta juggler"},
    {37, "double cola"},
    {39, "interior 1"},
    {40, "interior 1"},
    {42, "interior 2"},
    {43, "interior 2"},
    {45, "interior 3"},
    {46, "interior 3"},
    {47, "cola speed"},
};

// Worlds 2 and 6 cook on primus stoves where the others have the grandma: these names replace
// the ones above there.
constexpr TMetricName kPrimusNames[] = {
    {1, "primus speed"},
    {3, "second primus"},
    {33, "primus safe flames"},
};

template <size_t N>
const char* FindName(const TMetricName (&names)[N], int id)
{
    for (const TMetricName& entry : names)
        if (entry.id == id)
            return entry.name;
    return nullptr;
}

const char* MetricName(int id, int world)
{
    if (world == 2 || world == 6)
        if (const char* name = FindName(kPrimusNames, id))
            return name;
    const char* name = FindName(kMetricNames, id);
    return name ? name : kNoName;
}

} // namespace

TSHUpgradesList::eRefusal TSHUpgradesList::Refusal(int id) const
{
    const TSHButtonsGroup* entry = FindEntry(id);
    const TSHShopButton* button = entry ? entry->GetButtonByUpgradeId(id) : nullptr;
    if (!button)
        return kNotOffered;
    if (entry->IsHeader(button))
        return kHeader;
    // The cash first: a step the lesson holds back may still cost more than the player has.
    if (unsigned(button->GetPrice()) > mCash)
        return kCashShort;
    // Only the lesson disables a step the cash pays for.
    if (mSwitchedOff || button->IsDisabled())
        return kLessonFirst;
    return kBuyable;
}

void TSHUpgradesList::Upgrade()
{
    const int id = mPressedId;
    mPressedId = kNoUpgrade;
    ClearParams();
    if (Refusal(id) != kBuyable)
        return;
    TSHButtonsGroup* entry = FindEntry(id);
    TSHShopButton* button = entry->GetButtonByUpgradeId(id);
    const unsigned price = unsigned(button->GetPrice());

    if (TSHShopObject* object = button->GetShopObject())
        object->SetState(2);
    mCash -= price;
    TUserData* progress = TUserData::GetInstance();
    const int world = progress ? progress->mWorld : 0;
    const int level = progress ? int(progress->GetCurrLevelNum()) : 0;
    TMetrics::PurchaseItem(str(MetricName(id, world)), level, int(mCash), int(price));
    std::erase_if(mEntries, [entry](const TEntryPtr& held) { return held.get() == entry; });
    UpdateButtonsList();
    UpdateUpgradesParams(id);
    if (mPreview)
        mPreview->RecordRaised();
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(str("audio/sfx/shop/click_buy_button"));
    mUpgradeBought = true;
}

void TSHUpgradesList::UpdateUpgradesParams(int id)
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    purchase_record::Raise(progress->mLevelData, id);
}

void TSHUpgradesList::SaveChanges()
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    progress->UpdateLevelData(true);
    progress->SetCurrLevelNum(progress->GetCurrLevelNum());
    progress->SetShopCashLeft(int(std::min<unsigned>(mCash, INT_MAX)));
}

void TSHUpgradesList::DumpMetrics()
{
    mLowestPrice = mLowestDecorPrice = 999999;
    mRemaining = mDecorRemaining = 0;
    for (const TEntryPtr& entry : mEntries)
    {
        const TSHShopButton* lead = entry->GetLead();
        const bool decor = lead->IsDecorative();
        ++(decor ? mDecorRemaining : mRemaining);
        unsigned& lowest = decor ? mLowestDecorPrice : mLowestPrice;
        lowest = std::min(lowest, unsigned(lead->GetPrice()));
    }
    TMetrics::InventoryExit(int(mOpeningCash), int(mCash), mOffered, mRemaining, mDecorOffered, mDecorRemaining,
                            mCash > mLowestPrice ? 1 : 0, mCash > mLowestDecorPrice ? 1 : 0);
}
