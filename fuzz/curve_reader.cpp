// Arbitrary bytes read as a curve file: the set is built from the document's root, every
// curve is evaluated inside, at and beyond its ends, the set is reloaded from the same root
// and played by a looping player.
#include <cstdint>

#include "ox/xml.h"
#include "toolkit/bezierset.h"
#include "toolkit/bezierunion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VT51::TiXmlDocument document;
    document.Parse(VT51::str(reinterpret_cast<const char*>(data), int(size)));
    const VT51::TiXmlElement* root = document.RootElement();
    if (!root)
        return 0;

    TBezierFunctionSet set("fuzz.xml", root);
    volatile float sink = 0.0f;
    for (const auto& [name, curve] : set.getCurves())
    {
        const float first = curve->getFirstSample().x;
        const float last = curve->getLastSample().x;
        for (float x : {first - 3.5f * (last - first) - 1.0f, first, (first + last) / 2, last,
                        last + 2.25f * (last - first) + 1.0f})
            sink = sink + curve->getValue(x);
    }
    set.Reload(root);

    TBezierFunctionUnion player(&set);
    player.Start(true);
    for (int frame = 0; frame < 8; ++frame)
    {
        player.Advance(0.37f);
        for (const auto& [name, curve] : set.getCurves())
            sink = sink + player.getValue(name, 0.0f);
    }
    return 0;
}
