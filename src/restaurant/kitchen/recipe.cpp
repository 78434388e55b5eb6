#include "restaurant/kitchen/recipe.h"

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

bool TLRRecipe::TakesAfter(const std::vector<eProduct>& added, eProduct product) const
{
    // The current stage and the products already taken from it: a stage holds product values
    // only, each below 64 (an order's bit), so one mask tells them.
    auto stage = mStages.begin();
    uint64_t taken = 0;
    size_t takenCount = 0;
    const auto bit = [](eProduct next) { return uint64_t(1) << unsigned(next); };
    const auto take = [&](eProduct next) {
        if (stage == mStages.end() || stage->count(next) == 0 || (taken & bit(next)))
            return false;
        taken |= bit(next);
        if (++takenCount == stage->size())
        {
            ++stage;
            taken = 0;
            takenCount = 0;
        }
        return true;
    };
    // Products the dish took before their stage was current (cooked potatoes taken off the stove
    // into an empty hand, the bun added after): each counts once its stage comes, so a dish that
    // holds them can still take its later stages and be finished.
    uint64_t early = 0;
    const auto takeEarlyOnes = [&] {
        for (bool tookOne = true; tookOne && early != 0 && stage != mStages.end();)
        {
            tookOne = false;
            for (eProduct waiting : *stage)
                if ((early & bit(waiting)) && take(waiting))
                {
                    early &= ~bit(waiting);
                    tookOne = true;
                    break; // the stage may have moved on: look at the current one again
                }
        }
    };
    for (eProduct next : added)
    {
        if (take(next))
            takeEarlyOnes();
        else
            early |= bit(next);
    }
    return take(product);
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
