// The hidden-object order list: one line per label of the findable objects of the level file,
// with a count while several objects share the label ("name (3)"), struck through line by line
// when the last of them is found and then taken out of the list, the lines below rising into
// its room at 100 pixels a second. At most "order_max_visible" lines are shown; the others wait
// hidden below. Only a shown line lets its objects be picked.
//
// The lines keep their sprites for the whole run (a done line is only hidden): sprites join and
// leave the overlay only when the list is loaded, cleared or destroyed, and a line's text is laid
// out again only when it changes.
#pragma once

#include <vector>

#include "ox/color.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/textsprite.h"
#include "ox/vectors.h"

namespace VT51 {
class TiXmlElement;
class TWindowStyle;
} // namespace VT51

// The layout of the order lines, from the status panel's style.
struct THogOrderParams
{
    VT51::TVec2 startPosition;     // "order_start_position_x", "order_start_position_y"
    float additionalOffset = 0.0f; // "order_additional_offset": gap below each line
    int maxVisible = 0;            // "order_max_visible"
    VT51::str textFont;            // "order_text_font"
    int textSize = 0;              // "order_text_size": line height in pixels
    int linePadding = 0;           // "order_text_line_padding"
    VT51::TColor textColor;        // "order_text_color" (opaque black when missing)
    int textLayer = 0;             // "order_text_layer"
    VT51::str strokeTexture;       // "order_stroke_texture"
    int strokeLayer = 0;           // "order_stroke_layer"

    void Read(VT51::TWindowStyle& style);
};

enum eHogOrderState
{
    kHogOrderWaiting = 0, // beyond the visible maximum: text and strokes hidden
    kHogOrderShown = 1,   // text visible, strokes hidden
    kHogOrderStruck = 2,  // text and strokes visible while the strike-through runs
    kHogOrderDone = 3,    // all hidden; the line takes no room
};

// One order line. Copies share the sprites.
struct THogOrder
{
    THogOrder(const VT51::str& label, const THogOrderParams& params);

    void SetState(eHogOrderState state);
    // The label's text, with " (count)" while more than one object is still to find; the text is
    // laid out again only when it changes.
    void UpdateName();
    // The text's top middle at the point; each stroke centred on its text line.
    void SetPosition(const VT51::TVec2& point);
    // Towards the home position at 100 pixels a second, landing on it exactly.
    void UpdateMoving(float dt);
    // The strike-through runs 0.5 s a text line; after the last line the line is done.
    void UpdateStroke(float dt);
    void AddSprites() const;
    void RemoveSprites() const;

    VT51::str label;
    int count = 1;
    eHogOrderState state = kHogOrderWaiting;
    float strokeProgress = 0.0f;
    int strokeLine = 0;
    float strokeOffset = 0.0f; // vertical offset of a strike-through inside its text line
    float lineStep = 0.0f;     // text size + line padding
    VT51::TVec2 homePosition;
    VT51::TVec2 position;
    float height = 0.0f;
    VT51::TTextSpritePtr text;
    std::vector<VT51::TSpritePtr> strokes;
    VT51::str shownText; // what the text sprite holds, so an unchanged text is not laid out
    int layouts = 0;     // times the text was laid out
};

class TVLHogOrderList
{
public:
    TVLHogOrderList() = default;
    ~TVLHogOrderList();
    TVLHogOrderList(const TVLHogOrderList&) = delete;
    TVLHogOrderList& operator=(const TVLHogOrderList&) = delete;

    // Builds the list again from the children of the level element: one line per distinct label
    // of the enabled ("enabled" 1) children, in file order, counting the objects that share it.
    // A null element gives an empty list.
    void Load(const VT51::TiXmlElement* level, const THogOrderParams& params);
    // Takes every line's sprites out of the overlay and empties the list.
    void Clear();

    // The first line with exactly that label; null when none.
    THogOrder* Find(const VT51::str& label);
    // A found object's label: a shown line counts down, or starts its strike-through after its
    // last object. A label of a line that is waiting, struck or done, or of no line, changes
    // nothing.
    void CountFound(const VT51::str& label);
    // Waiting lines are shown, in list order, while fewer than the visible maximum are shown or
    // struck.
    void UpdateVisibility();
    // One frame: visibility, the lines' home positions (a done line takes no room), their moves
    // and strike-throughs.
    void Update(float dt);
    // True only when a shown line has exactly that label.
    bool AllowPick(const VT51::str& label) const;

    const std::vector<THogOrder>& GetOrders() const { return mOrders; }
    const THogOrderParams& GetParams() const { return mParams; }
    // Text layouts of all lines since the list was loaded.
    int GetLayoutCount() const;

private:
    std::vector<THogOrder> mOrders;
    THogOrderParams mParams;
};
