#include "toolkit/gametags.h"

#define TOOLKIT_REGISTER(identifier, value, name) table.registerTag(identifier, name);

template <>
void Tags<eProduct>::init(BasicTagTable<eProduct>& table)
{
    TOOLKIT_PRODUCTS(TOOLKIT_REGISTER)
}

template <>
eProduct Tags<eProduct>::unknown()
{
    return PRODUCT_NONE;
}

template <>
void Tags<eObjectID>::init(BasicTagTable<eObjectID>& table)
{
    TOOLKIT_OBJECT_IDS(TOOLKIT_REGISTER)
}

template <>
eObjectID Tags<eObjectID>::unknown()
{
    return OBJ_UNKNOWN;
}

template <>
void Tags<eDirection>::init(BasicTagTable<eDirection>& table)
{
    table.registerTag(DIR_LEFT, "left");
    table.registerTag(DIR_RIGHT, "right");
    table.registerTag(DIR_UP, "up");
    table.registerTag(DIR_DOWN, "down");
}

template <>
eDirection Tags<eDirection>::unknown()
{
    return DIR_NONE;
}
