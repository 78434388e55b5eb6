// The font cache: font names to vector fonts, read on first use with fallbacks.
#include <memory>

#include "ox/file.h"
#include "ox/fontdata.h"
#include "ox/mvecfont.h"
#include "ox/oxos.h"

namespace VT51 {

namespace {

// The cache GetCurrent hands out. The first TFontData constructed while this is null claims it,
// and only that instance's destructor clears it; other live instances do not move up.
TFontData* sCurrent = nullptr;

// The whole file, or nothing when it cannot be opened or read.
std::unique_ptr<TMvecFont> ReadFontFile(const str& name)
{
    TFile file;
    if (!file.Open(name, kFileRead))
        return nullptr;
    const uint32_t size = file.Size();
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size ? size : 1]);
    file.Seek(0, kSeekStart);
    // A short read counts as failure, so GetMvec falls back instead of keeping a partial font.
    if (file.Read(bytes.get(), size) != size)
        return nullptr;
    return std::make_unique<TMvecFont>(std::move(bytes), size);
}

std::unique_ptr<TMvecFont> BuiltInFont()
{
    const TMvecFontImage image = GetDefaultFontImage();
    return std::make_unique<TMvecFont>(image.bytes, image.size);
}

} // namespace

TFontData::TFontData()
{
    if (!sCurrent)
        sCurrent = this;
}

TFontData::~TFontData()
{
    if (sCurrent == this)
        sCurrent = nullptr;
}

TFontData& TFontData::GetCurrent()
{
    if (sCurrent)
        return *sCurrent;
    // Text drawn before the platform data exists (tools, tests) still finds its fonts.
    static TFontData* processCache = [] {
        auto* cache = new TFontData;
        // The constructor has just claimed sCurrent; releasing it lets the next TFontData
        // constructed become current, while this cache serves only when there is none.
        sCurrent = nullptr;
        return cache;
    }();
    return *processCache;
}

TMvecFont* TFontData::GetDefaultFileFont()
{
    if (!mDefaultFileFont)
        mDefaultFileFont = GetMvec(str(kDefaultFile));
    return mDefaultFileFont;
}

TMvecFont* TFontData::GetMvec(const str& name)
{
    if (mLastFont && name == mLastName)
        return mLastFont;
    auto it = mFonts.find(name);
    if (it != mFonts.end())
    {
        // Only a map hit updates the shortcut, so a name's first load leaves the previous one in
        // place.
        mLastName = name;
        mLastFont = it->second.get();
        return mLastFont;
    }

    std::unique_ptr<TMvecFont> font;
    if (name == kBuiltInName)
    {
        font = BuiltInFont();
    }
    else if (!(font = ReadFontFile(name)))
    {
        oxWriteDbg(str::getFormatted("Font %s not found.  Using default.mvec.", name));
        if (!(font = ReadFontFile(str(kDefaultFile))))
        {
            oxWriteDbg("Font default.mvec not found.  Using Vantor internal font.");
            font = BuiltInFont();
        }
    }
    // Taken before the move below empties font; the object itself stays at the same address.
    TMvecFont* result = font.get();
    // Stored under the requested name even after a fallback, so a missing file is tried and
    // reported once, and each missing name holds its own fallback font.
    mFonts.emplace(name, std::move(font));
    return result;
}

} // namespace VT51
