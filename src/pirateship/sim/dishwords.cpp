#include "pirateship/sim/dishwords.h"

#include <algorithm>

#include "pirateship/sim/dishrules.h"
#include "pirateship/sim/itemcodes.h"

namespace psdish {
namespace {

using namespace psitems;

// A dish part's tag; null for a code that is no part.
const char* PartTag(int part)
{
    switch (part)
    {
    case kLeftUnit: return "meat";
    case kRightUnit: return "fish";
    case 2 * kRightUnit: return "fries";
    case kCentreUnit: return "rice";
    case 2 * kCentreUnit: return "peas";
    case kSauceUnit: return "souse_red";
    case 2 * kSauceUnit: return "souse_yellow";
    default: return nullptr;
    }
}

// A simple food's or drink's tag; null for anything else.
const char* SimpleTag(int code)
{
    switch (code)
    {
    case kSnack: return "snack";
    case kCola: return "cola";
    case kCoffee: return "coffee";
    case kDessert: return "dessert";
    default: return nullptr;
    }
}

} // namespace

std::vector<const char*> FoodTags(int code)
{
    std::vector<const char*> tags;
    if (code == kColaIce)
        return {"cola", "ice"};
    if (const char* simple = SimpleTag(code))
        return {simple};
    if (code <= kPlate)
        return tags;
    // TOrderParts gives the sauce first: it is named last.
    for (const int part : TOrderParts(code))
        if (const char* tag = PartTag(part))
            tags.push_back(tag);
    if (!tags.empty() && code - kPlate >= kSauceUnit)
        std::rotate(tags.begin(), tags.begin() + 1, tags.end());
    return tags;
}

std::vector<const char*> LackingTags(int order, int held)
{
    if (order == kColaIce && held == kEmptyGlass)
        return {"cola"};
    const std::vector<const char*> has = FoodTags(held);
    std::vector<const char*> lacking;
    for (const char* tag : FoodTags(order))
        if (std::find(has.begin(), has.end(), tag) == has.end())
            lacking.push_back(tag);
    return lacking;
}

} // namespace psdish
