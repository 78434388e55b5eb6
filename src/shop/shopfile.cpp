/*
 * Resolves an upgrade's data step by step, from game mode to file path, to the "shop" element, to
 * the child named by the upgrade's tag, and hands back null as soon as a step fails.
 */
#include "shop/shopfile.h"

#include "ox/oxos.h"
#include "progress/userdata.h"
#include "shop/upgrades.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace shop_file {

namespace {
constexpr int kExpertMode = 1;
}

const char* Path()
{
    const TUserData* progress = TUserData::GetInstance();
    const bool expert = progress && progress->GetCurrGameMode() == kExpertMode;
    return expert ? "config/{world}/shop_expert.xml" : "config/{world}/shop.xml";
}

const TiXmlElement* ShopElement(const char* reader)
{
    return xmlattr::ConfigRoot(Path(), "shop", reader);
}

const TiXmlElement* UpgradeElement(int id, const char* reader)
{
    const TiXmlElement* shop = ShopElement(reader);
    // The range check comes before the id indexes msXmlTag: -1 and kCount both return null here,
    // without the debug line below.
    if (!shop || id < 0 || id >= TSHUpgrades::kCount)
        return nullptr;
    const str& tag = TSHUpgrades::msXmlTag[id];
    const TiXmlElement* element = xmlattr::ChildElement(shop, tag.get_utf8());
    if (!element)
        oxWriteDbg(str::getFormatted("Warning: %s: no \"%s\" element (upgrade %d) in %s: its values read 0", reader,
                                     tag.get_utf8(), id, Path()));
    return element;
}

} // namespace shop_file
