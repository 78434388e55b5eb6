#include "toolkit/gametags.h"

#define TOOLKIT_REGISTER(identifier, value, name) table.registerTag(identifier, name);

template <>
void TTags<eProduct>::init(TBasicTagTable<eProduct>& table)
{
    TOOLKIT_PRODUCTS(TOOLKIT_REGISTER)
}

template <>
eProduct TTags<eProduct>::unknown()
{
    return PRODUCT_NONE;
}

template <>
void TTags<eObjectID>::init(TBasicTagTable<eObjectID>& table)
{
    TOOLKIT_OBJECT_IDS(TOOLKIT_REGISTER)
}

template <>
eObjectID TTags<eObjectID>::unknown()
{
    return OBJ_UNKNOWN;
}

template <>
void TTags<eDirection>::init(TBasicTagTable<eDirection>& table)
{
    table.registerTag(DIR_LEFT, "left");
    table.registerTag(DIR_RIGHT, "right");
    table.registerTag(DIR_UP, "up");
    table.registerTag(DIR_DOWN, "down");
}

template <>
eDirection TTags<eDirection>::unknown()
{
    return DIR_NONE;
}
