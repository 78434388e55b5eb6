/*
 * Fills the tag tables and names each enumeration's fallback. Products and object kinds come from
 * the lists in the header, so a new entry there needs no change here; directions are registered by
 * hand, and kDirNone gets no word.
 */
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
    return kProductNone;
}

template <>
void TTags<eObjectID>::init(TBasicTagTable<eObjectID>& table)
{
    TOOLKIT_OBJECT_IDS(TOOLKIT_REGISTER)
}

template <>
eObjectID TTags<eObjectID>::unknown()
{
    return kObjUnknown;
}

template <>
void TTags<eDirection>::init(TBasicTagTable<eDirection>& table)
{
    table.registerTag(kDirLeft, "left");
    table.registerTag(kDirRight, "right");
    table.registerTag(kDirUp, "up");
    table.registerTag(kDirDown, "down");
}

template <>
eDirection TTags<eDirection>::unknown()
{
    return kDirNone;
}
