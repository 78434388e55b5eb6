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
