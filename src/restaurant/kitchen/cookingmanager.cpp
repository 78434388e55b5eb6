/*
 * Open orders choose the priority recipes, and these are asked first when a product is taken. A
 * taken product goes through the skewer rule, which can settle it alone, then the choice of the
 * preferred dish, then Permit against a set of recipes. AddOrder and RemoveOrder update the
 * priority set before they fire mOrdersChanged, so listeners read the new state. Dishes belong to
 * the caller and are changed through references.
 */
#include "restaurant/kitchen/cookingmanager.h"

#include <algorithm>

#include "ox/oxos.h"
#include "ox/xml.h"

using namespace VT51;

namespace {

bool AddedExactly(const TLRDish& dish, eProduct product)
{
    const TLRAdditionOrder& added = dish.GetAdditionOrder();
    return added.size() == 1 && added.front() == product;
}

} // namespace

void TLRCookingManager::Init(const TiXmlElement* root)
{
    // Everything is cleared before the root is checked, so a null root leaves no recipe of an
    // earlier load. mOrdersChanged does not fire here.
    mOrders.clear();
    mPriority.clear();
    mRecipes.clear();
    if (!root)
    {
        oxWriteDbg("Warning: TLRCookingManager: no recipes: only the kebab can be made");
        return;
    }
    for (const TiXmlElement* element = root->FirstChildElement(str("recipe")); element;
         element = element->NextSiblingElement(str("recipe")))
    {
        TLRRecipe recipe;
        recipe.Init(element);
        mRecipes.insert(recipe);
    }
}

void TLRCookingManager::AddOrder(const TLROrder& order)
{
    mOrders.push_back(order);
    RebuildPriority();
    mOrdersChanged();
}

void TLRCookingManager::RemoveOrder(const TLROrder& order)
{
    const auto same = [&order](const TLROrder& open) { return open.Compare(order); };
    const auto found = std::find_if(mOrders.begin(), mOrders.end(), same);
    if (found == mOrders.end())
        return; // not open: nothing to close, nothing changed
    mOrders.erase(found);
    // With two equal cola orders open, closing one stops here, without an event; closing the other
    // goes on to fire it.
    if (std::any_of(mOrders.begin(), mOrders.end(), same))
        return;
    RebuildPriority();
    mOrdersChanged();
}

bool TLRCookingManager::ContainOrder(const TLROrder& order) const
{
    return std::any_of(mOrders.begin(), mOrders.end(), [&order](const TLROrder& open) { return open.Contain(order); });
}

bool TLRCookingManager::FindInOrders(eProduct product) const
{
    return std::any_of(mOrders.begin(), mOrders.end(),
                       [product](const TLROrder& open) { return open.FindProduct(product); });
}

bool TLRCookingManager::IsOrder(const TLRDish& dish, eProduct product) const
{
    // The products alone: a copy of the dish would copy its addition order too.
    TLROrder with = dish;
    with.AddToOrder(product);
    return ContainOrder(with);
}

bool TLRCookingManager::Permit(const TLRDish& dish, eProduct product, const TRecipes& recipes) const
{
    if (dish.FindProduct(product))
        return false;
    // The dish is replayed against each recipe holding all it holds; a product it took before
    // its stage counts once its stage comes (TLRRecipe::TakesAfter).
    return std::any_of(recipes.begin(), recipes.end(), [&](const TLRRecipe& recipe) {
        return recipe.GetProducts().Contain(dish) && recipe.TakesAfter(dish.GetAdditionOrder(), product);
    });
}

void TLRCookingManager::checkSkewer(TLRDish& dish) const
{
    if (dish.GetAdditionOrder().size() == 2 && dish.FindProduct(kProductDicedPorkRaw) &&
        dish.FindProduct(kProductSkewer))
    {
        // A fresh dish also drops the addition order, so later recipe checks see one raw kebab
        // instead of its two parts.
        dish = TLRDish();
        dish.AddToOrder(kProductKebabRaw);
    }
}

bool TLRCookingManager::AddToPermitted(TLRDish& preferred, TLRDish& alternative, eProduct product,
                                       const TRecipes& recipes) const
{
    TLRDish* receiver = Permit(preferred, product, recipes)     ? &preferred
                        : Permit(alternative, product, recipes) ? &alternative
                                                                : nullptr;
    if (!receiver)
        return false;
    receiver->AddToOrder(product);
    return true;
}

bool TLRCookingManager::PerformAction(TLRDish& first, TLRDish& second, eProduct product, bool priorityOnly)
{
    // A skewer and raw diced pork make a raw kebab whatever the recipes say.
    const eProduct partner = product == kProductSkewer         ? kProductDicedPorkRaw
                             : product == kProductDicedPorkRaw ? kProductSkewer
                                                               : kProductNone;
    if (partner != kProductNone)
    {
        TLRDish* receiver = AddedExactly(first, partner) ? &first : AddedExactly(second, partner) ? &second : nullptr;
        if (receiver)
        {
            receiver->AddToOrder(product);
            checkSkewer(first);
            checkSkewer(second);
            return true;
        }
    }
    checkSkewer(first);
    checkSkewer(second);

    // A dish already begun that the product takes towards an open order gets it: an empty hand
    // counts as "towards" any order holding the product, and taking the product there would leave
    // the begun dish unfinishable from that stove or source.
    const auto grows = [&](const TLRDish& dish) { return !dish.empty() && IsOrder(dish, product); };
    // With an order of white_bread and ham open, an empty first dish and white_bread in the
    // second, ham goes to the second. If neither begun dish grows, the first is preferred when it
    // can hold the product for an order; otherwise the second, provided it fits an order or is
    // empty.
    const bool preferSecond = grows(first) ? false
                              : grows(second)
                                  ? true
                                  : !IsOrder(first, product) && (IsOrder(second, product) || second.empty());
    TLRDish& preferred = preferSecond ? second : first;
    TLRDish& alternative = preferSecond ? first : second;
    // Both dishes are tried under the priority recipes before any other, so the alternative under
    // one of them beats the preferred dish under an ordinary recipe.
    if (AddToPermitted(preferred, alternative, product, mPriority))
        return true;
    return !priorityOnly && AddToPermitted(preferred, alternative, product, mRecipes);
}

bool TLRCookingManager::MergeInto(TLRDish& target, const TLRDish& dish) const
{
    // Work goes on in a copy, so a refusal halfway leaves the target as it was. Products are
    // replayed in the order they were added, because Permit depends on it; an empty dish merges at
    // once.
    TLRDish merged = target;
    for (eProduct product : dish.GetAdditionOrder())
    {
        if (!Permit(merged, product, mPriority))
            return false;
        merged.AddToOrder(product);
    }
    target = merged;
    checkSkewer(target);
    return true;
}

bool TLRCookingManager::PerformAction(TLRDish& first, TLRDish& second, const TLRDish& dish)
{
    return MergeInto(first, dish) || MergeInto(second, dish);
}

void TLRCookingManager::RebuildPriority()
{
    for (const TLROrder& order : mOrders)
    {
        bool exact = false;
        for (const TLRRecipe& recipe : mRecipes)
            if (recipe.GetProducts().Compare(order))
            {
                mPriority.insert(recipe);
                exact = true;
            }
        // A recipe equal to the order is enough. With a cola order, a recipe for cola keeps one
        // for cola and ice from being inserted on its account; without the first, the second goes
        // in.
        if (exact)
            continue;
        for (const TLRRecipe& recipe : mRecipes)
            if (recipe.GetProducts().Contain(order))
                mPriority.insert(recipe);
    }
}
