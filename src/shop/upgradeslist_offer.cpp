// The offer of a shop visit: which steps the saved progress leaves to buy, in which order, which
// are marked new, and which owned steps the cash pays for (those the world's reference record,
// the record of level 10 x world + 1, does not hold yet).
#include "shop/upgradeslist.h"

#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/nextlevelrecord.h"
#include "shop/shopbutton.h"
#include "shop/shopfile.h"
#include "shop/shopobject.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

constexpr int kFirstShopLevel = 2; // the level within the world that the world's first shop precedes
constexpr int kNoHelper = 999999;  // a record's helper value when its level has no helper
constexpr long long kHelperFromLevel = 15;

// The upgrade values of the decoration choices with their header and two variants, in the
// order the entries are offered.
struct TDecoration
{
    int TLevelData::*value;
    int header, first, second;
};
constexpr TDecoration kDecorations[] = {
    {&TLevelData::mUpgFloorKitchen, 19, 20, 21}, {&TLevelData::mUpgFloorDecor, 22, 23, 24},
    {&TLevelData::mUpgFloor, 13, 14, 15},        {&TLevelData::mUpgWall, 16, 17, 18},
    {&TLevelData::mUpgInterior01, 38, 39, 40},   {&TLevelData::mUpgInterior02, 41, 42, 43},
    {&TLevelData::mUpgInterior03, 44, 45, 46},
};

// Worlds whose grandma line starts with her second place (a primus stove in worlds 2 and 6).
bool PlaceFirst(int world)
{
    return world == 2 || world == 4 || world == 6;
}

} // namespace

const TLevelData& TSHUpgradesList::Record(long long level) const
{
    static const TLevelData kDefault;
    const TUserData* progress = TUserData::GetInstance();
    if (!progress || level < 1 || level > TModeInfo::kLevelCount)
        return kDefault;
    return progress->Mode().mLevels[level];
}

const TLevelData& TSHUpgradesList::Reference() const
{
    const TUserData* progress = TUserData::GetInstance();
    return Record(progress ? 10LL * progress->mWorld + 1 : 0);
}

bool TSHUpgradesList::IsFirstShop() const
{
    const TUserData* progress = TUserData::GetInstance();
    return !progress || progress->mLevelInWorld == kFirstShopLevel;
}

bool TSHUpgradesList::NewBy(int TLevelData::*value) const
{
    if (IsFirstShop())
        return false;
    const long long current = TUserData::GetInstance()->GetCurrLevelNum();
    return Record(current - 1).*value != Record(current - 2).*value;
}

// A step the shop file has no element for has no price: it is left out (the file reader named
// it in a debug line), never sold for nothing.
void TSHUpgradesList::Offer(int id, bool isNew, bool front)
{
    if (SuppliedByTheNextLevel(id))
    {
        if (TSHShopObject* object = GetShopObject(id))
            object->ShowOwned();
        return;
    }
    auto button = std::make_unique<TSHShopButton>(id, isNew);
    if (!button->HasElement())
        return;
    button->SetShopObject(GetShopObject(id));
    auto entry = std::make_unique<TSHButtonsGroup>();
    entry->AddButton(std::move(button), true);
    if (front)
        mEntries.insert(mEntries.begin(), std::move(entry));
    else
        mEntries.push_back(std::move(entry));
}

void TSHUpgradesList::OfferDecoration(int header, int first, int second)
{
    auto entry = std::make_unique<TSHButtonsGroup>();
    for (int id : {header, first, second})
    {
        auto button = std::make_unique<TSHShopButton>(id, false);
        if (id != header && !button->HasElement())
            continue;
        button->SetShopObject(GetShopObject(id));
        entry->AddButton(std::move(button), id == header);
    }
    // A header without a variant to choose has nothing to sell.
    if (entry->HasVariants())
        mEntries.push_back(std::move(entry));
}

void TSHUpgradesList::Owned(int id, bool charged)
{
    // Apprentice time has no room object: its price is the shop file's.
    TSHShopObject* object = GetShopObject(id);
    if (object)
        object->ShowOwned();
    const int cost =
        object ? object->GetCost() : xmlattr::AttributeInt(shop_file::UpgradeElement(id, "shop list"), "cost");
    if (charged && cost != kNotForSale && !SuppliedByALevel(id))
        Charge(unsigned(cost));
}

void TSHUpgradesList::Charge(unsigned price)
{
    // Steps bought in another mode or a broken record may cost more than the world earned: the
    // cash stops at 0 rather than wrapping to a fortune.
    mCash = price <= mCash ? mCash - price : 0;
}

void TSHUpgradesList::Remove(int id)
{
    if (id < 0 || id >= int(mShopObjects.size()))
        return;
    // A step offered earlier in the pass (a record whose lines disagree, such as a last stove
    // step without the second stove) keeps its entry but must not light a deleted object.
    for (const TEntryPtr& entry : mEntries)
        if (TSHShopButton* button = entry->GetButtonByUpgradeId(id))
            button->SetShopObject(nullptr);
    mShopObjects[size_t(id)].reset();
}

void TSHUpgradesList::BuildOffer()
{
    mEntries.clear();
    const TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    const TLevelData& s = progress->mPrevLevelData;
    const TLevelData& ref = Reference();
    const int world = progress->mWorld;
    const long long current = progress->GetCurrLevelNum();
    const bool firstShop = IsFirstShop();
    auto offerAsNew = [&](int id, bool isNew) { Offer(id, isNew, isNew); };

    // The heroine: juggler first, then her speed.
    switch (s.mUpgKetta)
    {
    case 1:
        Offer(36, false, false);
        Remove(0);
        break;
    case 2:
        offerAsNew(0, NewBy(&TLevelData::mUpgKetta));
        Owned(36, ref.mUpgKetta <= 1);
        Remove(36);
        break;
    case 3:
        Owned(36, ref.mUpgKetta <= 1);
        Remove(36);
        Owned(0, ref.mUpgKetta != 3);
        break;
    default: break;
    }

    // The helper's time, once the levels have a helper.
    if (s.mUpgApprentice == 0 && s.mApprenticePoints != kNoHelper && current >= kHelperFromLevel)
        offerAsNew(30, !firstShop && Record(current - 2).mApprenticePoints == kNoHelper);
    else if (s.mUpgApprentice == 1)
        Owned(30, ref.mUpgApprentice != 1);

    // The grandma cook's line.
    if (PlaceFirst(world))
    {
        if (s.mUpgVegetPlace == 0)
            Offer(3, false, false);
        else if (s.mUpgVegetPlace == 1)
        {
            Owned(3, ref.mUpgVegetPlace != 1);
            if (s.mUpgMorva == 1)
                Offer(1, false, !firstShop && Record(current - 1).mUpgVegetPlace != Record(current - 2).mUpgVegetPlace);
            else if (s.mUpgMorva == 2)
                Owned(1, ref.mUpgMorva != 2);
        }
        if (s.mUpgVegetPlace != 1)
            Remove(1);
        if (s.mUpgMorva == 2)
        {
            if (s.mUpgMcFreshBox == 0)
                offerAsNew(33, NewBy(&TLevelData::mUpgMorva));
            else if (s.mUpgMcFreshBox == 1)
                Owned(33, ref.mUpgMcFreshBox != 1);
        }
        else
            Remove(33);
    }
    else
    {
        if (s.mUpgMorva == 1)
            Offer(1, false, false);
        else if (s.mUpgMorva == 2)
            Owned(1, ref.mUpgMorva != 2);
        if (s.mUpgVegetPlace == 0)
            Offer(3, false, false);
        else if (s.mUpgVegetPlace == 1)
        {
            Owned(3, ref.mUpgVegetPlace != 1);
            if (s.mUpgMcFreshBox == 0)
                offerAsNew(33, NewBy(&TLevelData::mUpgVegetPlace));
            else if (s.mUpgMcFreshBox == 1)
                Owned(33, ref.mUpgMcFreshBox != 1);
        }
        if (s.mUpgVegetPlace != 1)
            Remove(33);
    }

    // The meat grinder's speed and capacity.
    const std::pair<int TLevelData::*, int> grinder[] = {{&TLevelData::mUpgMeatChopper, 27},
                                                         {&TLevelData::mUpgMeatPlace, 28}};
    for (const auto& [value, id] : grinder)
    {
        if (s.*value == 0)
            Remove(id);
        else if (s.*value == 1)
            offerAsNew(id, NewBy(value));
        else if (s.*value == 2)
            Owned(id, ref.*value <= 1);
    }

    // Cola: a second one, then its speed (always in front once the first is owned).
    if (s.mUpgCola == 0)
    {
        Offer(37, false, false);
        Remove(47);
        // The second cola's base look is the first cola, which a level without cola stations
        // (no "is_snack_top1") does not have: the level the shop leads to, which may bring them.
        if (shop_next_level::Record().mUpgYoghurt1 == 0)
            if (TSHShopObject* second = GetShopObject(37))
                second->ClearBaseLook();
    }
    else if (s.mUpgCola == 1 || s.mUpgCola == 2)
    {
        // The second cola is in a reference record of value 1 already: only one without it pays.
        Owned(37, ref.mUpgCola == 0);
        if (s.mUpgCola == 1)
            Offer(47, false, true);
        else
            Owned(47, ref.mUpgCola != 2);
        Remove(37);
    }

    // Chili, jukebox and coffee: the station, then its power-up.
    struct TStation
    {
        int TLevelData::*value;
        int station, powerUp;
    };
    const TStation stations[] = {
        {&TLevelData::mUpgChili, 11, 25}, {&TLevelData::mUpgJukebox, 10, 26}, {&TLevelData::mUpgCoffee, 12, 2}};
    for (const TStation& line : stations)
    {
        const int value = s.*line.value;
        if (value == 0)
        {
            // Coffee comes as news at level 7, where the levels bring it.
            const bool isNew = line.station == 12 && !firstShop && current == 7;
            offerAsNew(line.station, isNew);
            Remove(line.powerUp);
        }
        else if (value == 1)
        {
            offerAsNew(line.powerUp, NewBy(line.value));
            Owned(line.station, ref.*line.value == 0);
            Remove(line.station);
        }
        else if (value == 2)
        {
            Owned(line.station, ref.*line.value == 0);
            Remove(line.station);
            Owned(line.powerUp, ref.*line.value != 2);
        }
    }

    // The heater and its second place.
    if (s.mUpgHeater == 0)
    {
        Offer(31, false, false);
        Remove(29);
    }
    else if (s.mUpgHeater == 1)
    {
        offerAsNew(29, NewBy(&TLevelData::mUpgHeater));
        Owned(31, ref.mUpgHeater == 0);
    }
    else if (s.mUpgHeater == 2)
    {
        Owned(31, ref.mUpgHeater == 0);
        Owned(29, ref.mUpgHeater != 2);
    }

    // The cooking stations: the fryer in world 1, the stoves elsewhere.
    if (world == 1)
    {
        Remove(6);
        Remove(8);
        Remove(7);
        if (s.mUpgGarnishSt2 == 0)
        {
            Offer(4, false, false);
            Remove(5);
        }
        else if (s.mUpgGarnishSt2 == 1)
        {
            offerAsNew(5, NewBy(&TLevelData::mUpgGarnishSt2));
            Owned(4, ref.mUpgGarnishSt2 == 0);
        }
        else if (s.mUpgGarnishSt2 == 2)
        {
            Owned(5, ref.mUpgGarnishSt2 != 2);
            Owned(4, ref.mUpgGarnishSt2 == 0);
            Remove(4);
        }
    }
    else
    {
        Remove(4);
        Remove(5);
        if (s.mUpgMeatSt2 == 0)
        {
            Offer(6, false, false);
            Remove(8);
            Remove(7);
        }
        else
        {
            Owned(6, ref.mUpgMeatSt2 == 0);
            if (s.mUpgMeatSt3 == 0)
            {
                offerAsNew(7, NewBy(&TLevelData::mUpgMeatSt2));
                Remove(6);
                Remove(8);
            }
            else
            {
                Owned(7, ref.mUpgMeatSt3 == 0);
                if (s.mUpgMeatSt1 == 1)
                {
                    offerAsNew(8, NewBy(&TLevelData::mUpgMeatSt3));
                    Remove(6);
                    Remove(7);
                }
                else if (s.mUpgMeatSt1 == 2)
                    Owned(8, ref.mUpgMeatSt1 == 0);
            }
        }
    }

    // Safe flames, once the last station step is owned.
    int TLevelData::*lastStation = world == 1 ? &TLevelData::mUpgGarnishSt2 : &TLevelData::mUpgMeatSt1;
    const TSHShopObject* flames = GetShopObject(34);
    if (s.mUpgStoveSafeFlames == 1)
    {
        Owned(34, ref.mUpgStoveSafeFlames != 1);
        Remove(6);
        Remove(7);
        Remove(8);
    }
    else if (s.*lastStation == 2 && !(flames && flames->GetCost() == kNotForSale))
    {
        offerAsNew(34, NewBy(lastStation));
        Remove(6);
        Remove(7);
        Remove(8);
    }
    else
        Remove(34);

    Remove(32);
    Remove(35);

    for (const TDecoration& decoration : kDecorations)
    {
        const int value = s.*decoration.value;
        if (value == 0)
            OfferDecoration(decoration.header, decoration.first, decoration.second);
        else if (value == 1)
            Owned(decoration.first, ref.*decoration.value != 1);
        else if (value == 2)
            Owned(decoration.second, ref.*decoration.value != 2);
    }

    Owned(9, ref.mCounters != 2);
}
