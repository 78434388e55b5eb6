/*
 * Turns food tags into the player's words through the string table and folds a list into one
 * phrase, left to right.
 */
#include "toolkit/foodwords.h"

#include "toolkit/localstring.h"

using namespace VT51;

str FoodName(const str& tag)
{
    const str label = "food_" + tag;
    const str name = LocalString(label);
    return name == label ? tag : name;
}

str FoodList(const std::vector<str>& names)
{
    str list;
    for (const str& name : names)
        list = list.empty() ? name : LocalString("refusal_and", list, name);
    return list;
}
