// TLRCookingManager: the referee of a restaurant kitchen. It keeps the orders guests and cars
// have placed and not yet received, the world's recipes and the recipes that matter for the open
// orders (the priority recipes), and decides whether a product the heroine or the apprentice takes
// may go into one of the two dishes they hold, and into which. One per level (TSingleton): the
// level makes it, loads the recipes and listens to mOrdersChanged.
//
//   manager.Init(recipesDocument.FirstChildElement());
//   manager.AddOrder(TLROrder(kProductWhiteBread, kProductHam));
//   TLRDish first = hands[0], second = hands[1];
//   if (manager.PerformAction(first, second, kProductHam, false)) { hands[0] = first; hands[1] = second; }
#pragma once

#include <list>
#include <set>

#include "restaurant/kitchen/order.h"
#include "restaurant/kitchen/recipe.h"
#include "toolkit/event.h"
#include "toolkit/storage.h"

class TLRCookingManager : public TSingleton<TLRCookingManager>
{
public:
    using TRecipes = std::set<TLRRecipe>;

    TLRCookingManager() : TSingleton(this) {}
    ~TLRCookingManager() override = default;

    // Forgets the open orders and both recipe sets, then loads every "recipe" child of the root
    // (a recipe equal to one already loaded is dropped).
    void Init(const VT51::TiXmlElement* root);

    // The order becomes open; orders changed fires.
    void AddOrder(const TLROrder& order);
    // Closes the first open order equal to it; orders changed fires once no equal order is left
    // open. An order that is not open changes nothing.
    void RemoveOrder(const TLROrder& order);

    // Some open order holds every product of the order (of the dish).
    bool ContainOrder(const TLROrder& order) const;
    // Some open order holds the product.
    bool FindInOrders(eProduct product) const;
    // The dish with the product added would be (part of) an open order.
    bool IsOrder(const TLRDish& dish, eProduct product) const;
    // The product may be added to the dish under one of the recipes.
    bool Permit(const TLRDish& dish, eProduct product, const TRecipes& recipes) const;
    // A dish of exactly a skewer and raw diced pork becomes a raw kebab.
    void checkSkewer(TLRDish& dish) const;

    // Adds a taken product to one of the two dishes (which may be the same object): true when it
    // went in. On false neither dish changed, except by the skewer rule. priorityOnly: only the
    // priority recipes may permit it.
    bool PerformAction(TLRDish& first, TLRDish& second, eProduct product, bool priorityOnly);
    // Merges a whole dish into the first, else the second dish, under the priority recipes only.
    bool PerformAction(TLRDish& first, TLRDish& second, const TLRDish& dish);

    void RebuildPriority();

    const std::list<TLROrder>& GetOrders() const { return mOrders; }
    const TRecipes& GetRecipes() const { return mRecipes; }
    const TRecipes& GetPriorityRecipes() const { return mPriority; }

    // Fired after every AddOrder and after a RemoveOrder that closed the last equal open order.
    TEvent0<void> mOrdersChanged;

private:
    // Adds the product to the first permitted dish of the two under the recipes.
    bool AddToPermitted(TLRDish& preferred, TLRDish& alternative, eProduct product, const TRecipes& recipes) const;
    // The dish with every product of the addition order added, each permitted in turn.
    bool MergeInto(TLRDish& target, const TLRDish& dish) const;

    std::list<TLROrder> mOrders;
    TRecipes mPriority;
    TRecipes mRecipes;
};
