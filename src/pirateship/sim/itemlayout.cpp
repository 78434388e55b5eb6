/*
 * Reads the picture offsets and layers from the layout file into a plain value that the caller
 * owns. TPSItem::Init reads the same attributes by itself, so a renamed attribute has to change in
 * both places.
 */
#include "pirateship/sim/itemlayout.h"

#include "ox/oxos.h"
#include "ox/str.h"
#include "ox/xml.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

// The element must not be null; Read returns before the first call when it has none.
float Number(const TiXmlElement* element, const str& name)
{
    double value = 0.0;
    element->Attribute(name, &value);
    return float(value);
}

} // namespace

TPSItemLayout TPSItemLayout::Read()
{
    TPSItemLayout layout;
    TResourceManager* resources = TResourceManager::GetInstance();
    TiXmlDocument* document = resources ? resources->GetXml(kFile) : nullptr;
    const TiXmlElement* root = document ? document->RootElement() : nullptr;
    const TiXmlElement* items = root ? root->FirstChildElement(str("items")) : nullptr;
    // The untouched layout is returned, so callers get a usable value and need no error check.
    if (!items)
    {
        oxWriteDbg(str::getFormatted("Warning: %s: no \"items\" element; item pictures sit at their position", kFile));
        return layout;
    }
    for (int slot = 0; slot < kSlots; ++slot)
    {
        layout.slotOffset[slot] = TVec2(Number(items, str::getFormatted("item_%d_off_x", slot)),
                                        Number(items, str::getFormatted("item_%d_off_y", slot)));
        // Layers pass through the same float reader and are cut toward zero, so 2.7 would become
        // 2.
        layout.slotLayer[slot] = int(Number(items, str::getFormatted("item_%d_layer_off", slot)));
    }
    layout.chiliOffset = TVec2(Number(items, "chili_pos_off_x"), Number(items, "chili_pos_off_y"));
    layout.qualityOffset = TVec2(Number(items, "quality_pos_off_x"), Number(items, "quality_pos_off_y"));
    layout.glowLayer = int(Number(items, "plate_effect_layer_off"));
    layout.chiliLayer = int(Number(items, "chili_layer_off"));
    layout.qualityLayer = int(Number(items, "quality_layer_off"));
    return layout;
}
