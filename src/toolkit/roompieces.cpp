/*
 * Builds the sprites of a restaurant room from an interior XML file and the state of its upgrades.
 * Interior finds the root element once, and the resulting TInterior is handed to each builder;
 * these pick a picture by level or seats, then go through PlacedPiece, which makes the sprite and
 * lets Place position it from the child element. The sign's glow works apart from this: SignGlow
 * makes the sprite, BlinkCurve the curve, and PulseGlow joins the two each frame. Missing data
 * leads to debug lines and plain defaults, not to failure.
 */
#include "toolkit/roompieces.h"

#include <cstdlib>

#include "ox/effect.h"
#include "ox/oxos.h"
#include "ox/textgraphic.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace room {
namespace {

constexpr int kGlowLayer = 1;
constexpr float kGlowAlpha = 0.5f;
constexpr const char* kBlinkCurves = "config/curves/fx_item_blink.xml";

// The closed text: a 100 x 50 layout drawn in a box 120 x 40 around its position. Its colour
// draws nothing by itself: the string's own font tag colours it.
constexpr unsigned kClosedTextWidth = 100, kClosedTextHeight = 50;
constexpr unsigned kClosedTextLayout = 5;
constexpr unsigned kClosedTextLineHeight = 20;
constexpr int kClosedTextHalfWidth = 60, kClosedTextHalfHeight = 20;

// The guest tables show from more than 0, 2 and 4 seats.
constexpr int kSeatsBeforeTable[kGuestTables] = {0, 2, 4};

// A missing element or attribute reads as 0.
float FloatAttribute(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? float(std::atof(value)) : 0.0f;
}

int IntAttribute(const TiXmlElement* element, const char* name)
{
    const char* value = element ? element->Attribute(name) : nullptr;
    return value ? std::atoi(value) : 0;
}

} // namespace

TSpritePtr Piece(const char* image, bool clearQueue)
{
    TSpritePtr sprite = TSprite::Create(0);
    // Without a name no texture is fetched, so clearQueue has no effect either.
    if (image)
        sprite->SetTexture(fx::Texture(image, clearQueue));
    return sprite;
}

const char* ImageAt(int level, const char* first, const char* second)
{
    return level == 1 ? first : level == 2 ? second : nullptr;
}

TInterior Interior(const str& file, const char* room, bool emptyWhenMissing, bool clearQueue)
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* document = resources ? resources->GetXml(file) : nullptr;
    const TiXmlElement* interior = document ? document->FirstChildElement("interior") : nullptr;
    if (!interior)
        oxWriteDbg(str::getFormatted("%s: no %s with an \"interior\" root: every piece without a place", room,
                                     file.get_utf8()));
    // The element is borrowed from the document in the resource manager's cache and the room name
    // is kept as a bare pointer. Neither may be used after its source is gone, so a TInterior
    // should not outlive a reload or unload of the configuration.
    return TInterior{interior, room, emptyWhenMissing, clearQueue};
}

const TiXmlElement* PieceElement(const TiXmlElement* interior, const char* name, const char* room)
{
    // The result is null here when the interior itself is null, so callers must test it even with
    // an empty name.
    if (!name || !*name)
        return interior;
    const TiXmlElement* child = interior ? interior->FirstChildElement(name) : nullptr;
    // Silent when the interior is null: Interior has already reported that, and a line for each
    // piece would only repeat it.
    if (!child && interior)
        oxWriteDbg(str::getFormatted("%s: the interior file has no \"%s\"", room, name));
    return child;
}

void Place(const TInterior& interior, const char* name, TSprite& sprite)
{
    const TiXmlElement* child = PieceElement(interior.element, name, interior.room);
    if (!child)
    {
        if (interior.emptyWhenMissing)
            sprite.SetTexture(nullptr);
        return;
    }
    const TVec2 position(FloatAttribute(child, "pos_x"), FloatAttribute(child, "pos_y"));
    // The whole draw spec is replaced, so an alpha or blend mode set earlier is lost; set those
    // after placing.
    sprite.mDrawSpec = TDrawSpec(position, 1.0f, 1.0f, 0);
    sprite.SetLayer(IntAttribute(child, "layer"), true);
}

TSpritePtr PlacedPiece(const TInterior& interior, const char* name, const char* image)
{
    TSpritePtr sprite = Piece(image, interior.clearQueue);
    Place(interior, name, *sprite);
    return sprite;
}

TSpritePtr Decor(const TInterior& interior, const std::string& folder, int index, int level)
{
    // Leaving early also avoids looking for an element such as "interior01_0" and a debug line for
    // an upgrade that is merely not bought.
    if (level != 1 && level != 2)
        return Piece(nullptr);
    // Index counts from 0, names from 1: index 0 at level 2 gives the picture "decor102" in the
    // folder and the element "interior01_2".
    const int number = index + 1;
    const std::string image = folder + "decor" + std::to_string(number) + "0" + std::to_string(level);
    const std::string element = "interior0" + std::to_string(number) + "_" + std::to_string(level);
    return PlacedPiece(interior, element.c_str(), image.c_str());
}

TSpritePtr FoodHolderTable(const TInterior& interior, const std::string& folder, int index, int heater)
{
    const std::string number = "0" + std::to_string(index + 1);
    const std::string image = folder + "food_holder" + number;
    // Heater 1 shows index 0 only, heater 2 both. The strings behind the c_str pointers live until
    // the call returns, which is long enough because PlacedPiece uses them at once.
    return PlacedPiece(interior, ("food_holder_table" + number).c_str(), heater > index ? image.c_str() : nullptr);
}

TSpritePtr GuestTable(const TInterior& interior, const std::string& picture, int index, int seats)
{
    // With 3 seats the first two tables get the picture (3 > 0, 3 > 2) and the third none (3 > 4
    // fails). The index is not checked and must be below kGuestTables.
    return PlacedPiece(interior, ("customer_table0" + std::to_string(index + 1)).c_str(),
                       seats > kSeatsBeforeTable[index] ? picture.c_str() : nullptr);
}

int SeatCount(const TiXmlElement* level, const char* room)
{
    const TiXmlElement* places = level ? level->FirstChildElement("places") : nullptr;
    if (!places)
    {
        oxWriteDbg(str::getFormatted("%s: the level has no \"places\": no guest tables", room));
        return 0;
    }
    int seats = 0;
    // Each child element counts as a seat whatever its name, so any other element put under
    // "places" could bring up another table.
    for (const TiXmlElement* seat = places->FirstChildElement(); seat; seat = seat->NextSiblingElement())
        ++seats;
    return seats;
}

TSpritePtr SignGlow(TSprite& sign, const TTexturePtr& lit)
{
    TSpritePtr glow = TSprite::Create(kGlowLayer, lit);
    // This alpha holds only until the first PulseGlow, which overwrites it from the curve.
    glow->mDrawSpec.mAlpha = kGlowAlpha;
    glow->mDrawSpec.mBlendMode = TEffect::kBlendAdditiveAlpha;
    glow->SetVisible(false);
    sign.AddChild(glow);
    return glow;
}

void PulseGlow(TBezierFunctionUnion& curve, TSprite& glow, float seconds)
{
    static const str sAlpha("alpha"); // read every frame: made once
    curve.Advance(seconds);
    // Read before the restart below, so the curve's final value is shown for a frame before the
    // pulse begins again.
    glow.mDrawSpec.mAlpha = curve.getValue(sAlpha, 0.0f);
    if (curve.IsComplete())
        curve.Start(false);
}

std::unique_ptr<TBezierFunctionUnion> BlinkCurve()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    // Without a manager a curve over a null set takes its place, so callers can pass the result to
    // PulseGlow without a null test.
    std::unique_ptr<TBezierFunctionUnion> curve(
        resources ? resources->GetBezierUnion(kBlinkCurves)
                  : new TBezierFunctionUnion(static_cast<const TBezierFunctionSet*>(nullptr)));
    curve->Start(false);
    return curve;
}

std::shared_ptr<TSpriteText> ClosedText(const TInterior& interior)
{
    const str text = LocalString("closed_rest");
    const TiXmlElement* element = PieceElement(interior.element, "closed_rest_text", interior.room);
    std::shared_ptr<TSpriteText> closed = TSpriteText::Create(IntAttribute(element, "layer"));
    closed->mTextGraphic =
        TSpriteText::NewGraphic(text, kClosedTextWidth, kClosedTextHeight, kClosedTextLayout, "fonts/arial.mvec",
                                kClosedTextLineHeight, TColor(0.0f, 0.0f, 0.0f, 0.0f));
    // Fractions are cut off. A position of 300, 200 gives the box from 240, 180 to 360, 220; a
    // missing element reads as 0, 0, so the box is centred on the origin.
    const int x = int(FloatAttribute(element, "pos_x"));
    const int y = int(FloatAttribute(element, "pos_y"));
    closed->mBox =
        TRect(x - kClosedTextHalfWidth, y - kClosedTextHalfHeight, x + kClosedTextHalfWidth, y + kClosedTextHalfHeight);
    closed->mDrawSpec.mAlpha = 1.0f;
    closed->SetVisible(false);
    return closed;
}

} // namespace room
