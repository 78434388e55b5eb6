// Arbitrary bytes as a format, the way a translated text reaches the formatter: filled with
// arguments of every kind, with no arguments, checked for a sane result size and laid out as a
// screen shows it.
#include <cstdint>
#include <cstdlib>

#include "ox/color.h"
#include "ox/str.h"
#include "ox/textgraphic.h"

namespace {

struct TFuzzObject
{
    int mValue = 0;
};

// Each conversion adds at most one clamped field of text (or a whole argument text). The
// result then goes through the rich-text layout, in the built-in font.
void CheckSize(const VT51::str& result, size_t formatSize)
{
    const size_t perConversion = VT51::oxStrFormat::kMaxFieldWidth + 512;
    if (static_cast<size_t>(result.bytes()) > formatSize * perConversion + 64)
        std::abort();
    static VT51::TTextGraphic* text =
        new VT51::TTextGraphic(VT51::str(), 400, 200, 0, VT51::str(), 20, VT51::TColor(1, 1, 1, 1));
    text->SetText(result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const VT51::str format(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const VT51::str text("text \xC3\xA9");
    TFuzzObject object;
    const char* name = "name";
    char buffer[] = "2.5";

    CheckSize(VT51::str::getFormatted(format), size);
    CheckSize(VT51::str::getFormatted(format, -7), size);
    CheckSize(VT51::str::getFormatted(format, text, 42u, -1.5, &object, name, buffer,
                                      static_cast<TFuzzObject*>(nullptr), ~0ull, 'x', true, 3.75f),
              size);
    CheckSize(VT51::str::getFormatted(format, 1e308, name), size);
    return 0;
}
