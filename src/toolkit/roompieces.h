// What the restaurant rooms of every world share: pieces placed by the children of their
// interior file, the upgrade pictures chosen by level, the guest tables chosen by the level's
// seats, the dish-of-the-day sign's glow and the closed text.
#pragma once

#include <memory>
#include <string>

#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/xml.h"
#include "toolkit/bezierunion.h"

class TSpriteText;

namespace room {

constexpr int kDecors = 3;
constexpr int kFoodHolderTables = 2;
constexpr int kGuestTables = 3;

// Where the pieces are read: the interior element, the room's name for debug lines, what a piece
// whose element is missing shows (its picture at (0, 0) on layer 0, or nothing) and whether the
// pieces' pictures are fetched emptying the resource manager's load queue.
struct TInterior
{
    const VT51::TiXmlElement* element = nullptr;
    const char* room = "";
    bool emptyWhenMissing = false;
    bool clearQueue = false;
};

// A sprite on layer 0 with the named texture; without a name it has no texture.
VT51::TSpritePtr Piece(const char* image, bool clearQueue = false);
// The picture of an upgrade shown at levels 1 and 2 (first, second), none at any other level.
const char* ImageAt(int level, const char* first, const char* second);
// Piece and Place in one.
VT51::TSpritePtr PlacedPiece(const TInterior& interior, const char* name, const char* image);
// The interior file's child of that name (the element itself for an empty name); null with a
// debug line naming the room when it is missing.
const VT51::TiXmlElement* PieceElement(const VT51::TiXmlElement* interior, const char* name, const char* room);
// Gives the sprite a fresh placement at the child's "pos_x", "pos_y" and its "layer"; without
// the child the sprite keeps its placement, or loses its picture when the interior says so.
void Place(const TInterior& interior, const char* name, VT51::TSprite& sprite);
// The "interior" element of the file (null with a debug line when the file or element is missing).
TInterior Interior(const VT51::str& file, const char* room, bool emptyWhenMissing, bool clearQueue);

// The three decoration upgrades: the picture "<folder>decor<n>0<level>", placed by the element
// "interior0<n>_<level>"; at level 0 a sprite without texture, layer 0 and no placement.
VT51::TSpritePtr Decor(const TInterior& interior, const std::string& folder, int index, int level);
// The holder tables "<folder>food_holder0<n>": the first from heater level 1, the second from 2;
// placed by "food_holder_table0<n>" whatever the level.
VT51::TSpritePtr FoodHolderTable(const TInterior& interior, const std::string& folder, int index, int heater);
// The guest tables: the first shows with more than 0 seats, the second more than 2, the third
// more than 4; placed by "customer_table0<n>" whatever the seats.
VT51::TSpritePtr GuestTable(const TInterior& interior, const std::string& picture, int index, int seats);
// The number of child elements of the level element's "places"; 0 with a debug line without it.
int SeatCount(const VT51::TiXmlElement* level, const char* room);

// The glow over the dish-of-the-day sign: the lit picture on layer 1, half transparent, drawn
// additively, hidden; a child of the sign so that it follows it.
VT51::TSpritePtr SignGlow(VT51::TSprite& sign, const VT51::TTexturePtr& lit);
// Advances the glow's curve by the step and sets the glow's alpha from it; the curve restarts
// when complete so the glow pulses.
void PulseGlow(TBezierFunctionUnion& curve, VT51::TSprite& glow, float seconds);
// The blink curve "config/curves/fx_item_blink.xml", started.
std::unique_ptr<TBezierFunctionUnion> BlinkCurve();

// The hidden closed text of the element "closed_rest_text": the string table's "closed_rest" (the
// label itself without a table) laid out 100 x 50 with the
// arial font, drawn in the box 120 x 40 around the element's position.
std::shared_ptr<TSpriteText> ClosedText(const TInterior& interior);

} // namespace room
