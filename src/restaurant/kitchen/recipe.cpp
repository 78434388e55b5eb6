#include "restaurant/kitchen/recipe.h"

#include <algorithm>

#include "ox/xml.h"
#include "restaurant/kitchen/product_attributes.h"
#include "restaurant/kitchen/xmlattributes.h"

using namespace VT51;

void TLRRecipe::Init(const TiXmlElement* recipe)
{
    mStages.clear();
    mProducts = TLROrder();
    kitchen::ForEachChildInRun(recipe, "stage", [this](const TiXmlElement* element) {
        TStage stage;
        ForEachProductAttribute(element, [&](eProduct product) {
            stage.insert(product);
            mProducts.AddToOrder(product);
        });
        if (!stage.empty())
            mStages.push_back(stage);
    });
}

bool TLRRecipe::AddProduct(eProduct product)
{
    if (mStages.empty())
        return false;
    TStage& current = mStages.front();
    if (current.erase(product) == 0)
        return false;
    if (current.empty())
        mStages.pop_front();
    return true;
}

bool TLRRecipe::TakesAfter(std::span<const eProduct> added, eProduct product) const
{
    // What the dish holds so far, as one mask (a stage holds product values only, each below 64,
    // an order's bit), and the first stage it does not hold whole. A product taken before its
    // stage was current (cooked potatoes taken off the stove into an empty hand, the bun added
    // after) counts once its stage comes, so such a dish can still take its later stages.
    const auto bit = [](eProduct next) { return uint64_t(1) << unsigned(next); };
    uint64_t held = 0;
    const auto heldWhole = [&](const TStage& stage) {
        return std::all_of(stage.begin(), stage.end(), [&](eProduct part) { return (held & bit(part)) != 0; });
    };
    auto stage = mStages.begin();
    for (eProduct next : added)
    {
        held |= bit(next);
        while (stage != mStages.end() && heldWhole(*stage))
            ++stage;
    }
    return stage != mStages.end() && stage->count(product) != 0 && (held & bit(product)) == 0;
}

TLRRecipe::operator TLROrder() const
{
    return mProducts;
}

bool TLRRecipe::operator<(const TLRRecipe& other) const
{
    if (mStages.size() != other.mStages.size())
        return mStages.size() < other.mStages.size();
    for (auto mine = mStages.begin(), theirs = other.mStages.begin(); mine != mStages.end(); ++mine, ++theirs)
    {
        if (mine->size() != theirs->size())
            return mine->size() < theirs->size();
        if (*mine != *theirs)
            return *mine < *theirs;
    }
    return false;
}
