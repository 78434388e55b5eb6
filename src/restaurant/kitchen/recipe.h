// TLRRecipe: how a dish is built: stages of products, in order; every product of a stage must be
// added before any product of the next one. Loaded from the world recipes file
// "config/{world}/recipes.xml":
//   <recipes><recipe><stage product="white_bread"/><stage product1="ham" product2="lettuce"/></recipe></recipes>
// Recipes are plain values; the cooking manager replays dishes against copies of them.
#pragma once

#include <list>
#include <set>
#include <span>
#include <vector>

#include "restaurant/kitchen/order.h"

class TLRRecipe
{
public:
    using TStage = std::set<eProduct>;

    TLRRecipe() = default;

    // Loads the "stage" children that stand together from the first one on: comments between
    // them are skipped, any other node ends the stages. A stage without products is dropped; a
    // product name that is no product stays in its stage as kProductNone, so that stage can never
    // be completed.
    void Init(const VT51::TiXmlElement* recipe);
    // Consumes the product from the current (first) stage; false, changing nothing, when the
    // product is not in it or no stage is left. An emptied stage makes the next one current.
    bool AddProduct(eProduct product);
    // Whether a copy given the added products in turn through AddProduct would then take the
    // product, where a product refused because its stage was not current yet counts once its
    // stage is: a dish begun out of turn can still be finished. The current stage is the first
    // one the added products do not fill. The stages are walked, never copied: the kitchen asks
    // this for every recipe on each frame the apprentice plans, and it touches no heap.
    bool TakesAfter(std::span<const eProduct> added, eProduct product) const;

    // Every product the recipe named as loaded (consuming stages does not change it).
    operator TLROrder() const;
    // Fewer stages first; then stage by stage: the smaller stage, or for equal sizes the first
    // differing product, decides. Recipes with equal stages are equal.
    bool operator<(const TLRRecipe& other) const;

    const std::list<TStage>& GetStages() const { return mStages; }
    const TLROrder& GetProducts() const { return mProducts; }

private:
    std::list<TStage> mStages;
    TLROrder mProducts;
};
