/*
 * Builds a column of order lines from a level's enabled objects, with one counted line for objects
 * that share a label. A line waits, is shown, is struck through when its last object is counted,
 * and is then done; only a shown line lets its label be picked. Load comes first, as it sets the
 * parameters and lines the other calls work on. Update then brings in waiting lines, slides the
 * column up over finished ones and advances the strokes.
 */
#include "minigames/hog/orderlist.h"

#include <algorithm>

#include "levelui/panelsupport.h"
#include "ox/windowstyle.h"
#include "ox/xml.h"
#include "shell/utils.h"
#include "toolkit/fxsupport.h"
#include "toolkit/spriteholder.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace {

// The text box of a line: wide enough for a label, high enough for three lines.
constexpr unsigned kTextBoxWidth = 300;
constexpr unsigned kTextBoxHeight = 100;
constexpr unsigned kTextTopCentre = 1; // the box hangs on its position by its top middle
// A strike-through sits this far down its text line, in line heights.
constexpr float kStrokeDrop = 0.6f;
// Each text line takes this long to strike through: the stroke progress grows by this much a
// second.
constexpr float kStrokeRate = 2.0f;
constexpr float kRiseSpeed = 100.0f; // pixels a second

float Number(TWindowStyle& style, const char* key)
{
    return float(style.GetNumber(str(key), 0));
}

TSpriteHolder* Overlay()
{
    return TSpriteHolder::GetInstance();
}

} // namespace

void THogOrderParams::Read(TWindowStyle& style)
{
    startPosition = TVec2(Number(style, "order_start_position_x"), Number(style, "order_start_position_y"));
    additionalOffset = Number(style, "order_additional_offset");
    // With 0 here, which is also the fallback, UpdateVisibility shows no line and so nothing can
    // be picked.
    maxVisible = int(Number(style, "order_max_visible"));
    textFont = style.GetString("order_text_font", str());
    textSize = int(Number(style, "order_text_size"));
    linePadding = int(Number(style, "order_text_line_padding"));
    textColor = style.GetColor("order_text_color", TColor(0.0f, 0.0f, 0.0f, 1.0f));
    textLayer = int(Number(style, "order_text_layer"));
    strokeTexture = style.GetString("order_stroke_texture", str());
    strokeLayer = int(Number(style, "order_stroke_layer"));
}

THogOrder::THogOrder(const str& label_, const THogOrderParams& params) : label(label_)
{
    // A negative size would turn into a huge unsigned number, so it is held at 0.
    const unsigned lineHeight = unsigned(std::max(params.textSize, 0));
    text = TTextSprite::Create(kTextBoxWidth, kTextBoxHeight, kTextTopCentre, params.textFont, lineHeight,
                               params.textColor, params.textLayer);
    text->SetLinePadding(params.linePadding);
    shownText = levelui::Label(label);
    text->SetText(shownText);
    ++layouts;

    const int lines = std::max(text->GetLineCount(), 1);
    // Padding lies only between text lines: size 20, padding 4 and three lines give 20 * 3 + 4 * 2
    // = 68.
    height = float(params.textSize * lines + params.linePadding * (lines - 1));
    strokeOffset = float(params.textSize) * kStrokeDrop;
    lineStep = float(params.linePadding + params.textSize);

    const TTexturePtr stroke = fx::Texture(params.strokeTexture);
    strokes.reserve(size_t(lines));
    for (int i = 0; i < lines; ++i)
    {
        TSpritePtr sprite = TSprite::Create(params.strokeLayer, stroke);
        sprite->mDrawSpec.mFlags |= TDrawSpec::kSourceRect | TDrawSpec::kCenterGiven;
        // With the centre given as (0, 0), SetPosition has to take off half the texture itself.
        // The source rectangle starts empty, and UpdateStroke later sets the progress.
        sprite->mDrawSpec.mCenter = TVec2(0.0f, 0.0f);
        sprite->mDrawSpec.mSrcRect = TRect(0, 0, 0, 0);
        strokes.push_back(std::move(sprite));
    }
    SetState(kHogOrderWaiting);
}

// Waiting and done lines are hidden completely, and strokes appear only in the struck state. The
// constructor calls this last, when the strokes exist.
void THogOrder::SetState(eHogOrderState next)
{
    state = next;
    text->SetVisible(state == kHogOrderShown || state == kHogOrderStruck);
    for (const TSpritePtr& stroke : strokes)
        stroke->SetVisible(state == kHogOrderStruck);
}

void THogOrder::UpdateName()
{
    const str name = levelui::Label(label);
    const str wanted = count > 1 ? str::getFormatted("%s (%d)", name, count) : name;
    // Comparing first avoids laying out the text again when the shown name and count have not
    // changed.
    if (wanted == shownText)
        return;
    shownText = wanted;
    text->SetText(shownText);
    ++layouts;
}

void THogOrder::SetPosition(const TVec2& point)
{
    position = point;
    fx::SetTranslation(*text, point);
    for (size_t i = 0; i < strokes.size(); ++i)
    {
        TSprite& stroke = *strokes[i];
        const TTexturePtr texture = stroke.GetTexture();
        const float halfWidth = texture ? float(texture->GetWidth() / 2) : 0.0f;
        const float halfHeight = texture ? float(texture->GetHeight() / 2) : 0.0f;
        // With size 20 and padding 4, the middle of the second stroke lies 12 + 24 = 36 below the
        // order's position.
        fx::SetTranslation(stroke, point + TVec2(-halfWidth, -halfHeight + strokeOffset + float(i) * lineStep));
    }
}

void THogOrder::UpdateMoving(float dt)
{
    if (position == homePosition)
        return;
    TVec2 way = homePosition - position;
    const float distance = way.Length();
    const float step = kRiseSpeed * dt;
    // Landing exactly on the target lets the equality test above end the movement: in 0.1 seconds
    // a step is 10 pixels, so a remaining 6 are closed at once instead of overshot.
    if (step >= distance)
    {
        SetPosition(homePosition);
        return;
    }
    way.Normalize();
    SetPosition(position + way * step);
}

void THogOrder::UpdateStroke(float dt)
{
    if (strokes.empty())
    {
        SetState(kHogOrderDone);
        return;
    }
    // At 2 a second a text line takes half a second, so a three-line order is struck in about 1.5
    // seconds.
    strokeProgress += kStrokeRate * dt;
    if (strokeProgress < 1.0f)
    {
        TUtils::SetSpriteProgress(strokes[size_t(strokeLine)], strokeProgress);
        return;
    }
    // A struck text line keeps its whole stroke while the next is struck.
    TUtils::SetSpriteProgress(strokes[size_t(strokeLine)], 1.0f);
    if (strokeLine + 1 < int(strokes.size()))
    {
        ++strokeLine;
        strokeProgress = 0.0f;
        return;
    }
    SetState(kHogOrderDone);
}

void THogOrder::AddSprites() const
{
    TSpriteHolder* holder = Overlay();
    if (!holder)
        return;
    holder->AddChild(text);
    for (const TSpritePtr& stroke : strokes)
        holder->AddChild(stroke);
}

void THogOrder::RemoveSprites() const
{
    fx::RemoveFromOverlay(text);
    for (const TSpritePtr& stroke : strokes)
        fx::RemoveFromOverlay(stroke);
}

TVLHogOrderList::~TVLHogOrderList()
{
    Clear();
}

void TVLHogOrderList::Clear()
{
    // The overlay was given these sprites in Load, so they are taken out before the orders go.
    for (const THogOrder& order : mOrders)
        order.RemoveSprites();
    mOrders.clear();
}

void TVLHogOrderList::Load(const TiXmlElement* level, const THogOrderParams& params)
{
    Clear();
    mParams = params;
    for (const TiXmlElement* object = level ? level->FirstChildElement() : nullptr; object;
         object = object->NextSiblingElement())
    {
        if (xmlattr::AttributeInt(object, "enabled") != 1)
            continue;
        const str label = xmlattr::AttributeText(object, "label");
        if (THogOrder* order = Find(label))
            ++order->count;
        else
            mOrders.emplace_back(label, mParams);
    }

    // Placing needs a second pass because the counts are final only now, and UpdateName may add
    // the number to the text.
    TVec2 position = mParams.startPosition;
    for (THogOrder& order : mOrders)
    {
        // Home and position start equal, so lines stand in place at once and move only after one
        // above them is done.
        order.homePosition = position;
        order.SetPosition(position);
        order.UpdateName();
        order.AddSprites();
        position.y += order.height + mParams.additionalOffset;
    }
    if (TSpriteHolder* holder = Overlay())
        holder->SetResort();
    UpdateVisibility();
}

THogOrder* TVLHogOrderList::Find(const str& label)
{
    for (THogOrder& order : mOrders)
        if (order.label == label)
            return &order;
    return nullptr;
}

void TVLHogOrderList::CountFound(const str& label)
{
    THogOrder* order = Find(label);
    if (!order || order->state != kHogOrderShown)
        return;
    // Three objects with one label count down 3, 2, 1, and the third find strikes the line.
    if (order->count < 2)
    {
        order->SetState(kHogOrderStruck);
        return;
    }
    --order->count;
    order->UpdateName();
}

void TVLHogOrderList::UpdateVisibility()
{
    int shown = 0;
    for (THogOrder& order : mOrders)
    {
        if (order.state == kHogOrderWaiting && shown < mParams.maxVisible)
            order.SetState(kHogOrderShown);
        // A struck line still takes up one of the maxVisible places, so its successor waits until
        // the stroke is done.
        if (order.state == kHogOrderShown || order.state == kHogOrderStruck)
            ++shown;
    }
}

void TVLHogOrderList::Update(float dt)
{
    // Visibility is settled first, so a line that finishes its stroke in this call frees its place
    // only in the next one.
    UpdateVisibility();
    TVec2 position = mParams.startPosition;
    for (THogOrder& order : mOrders)
    {
        // Done lines take no room, so the lines after them get a higher home and rise to it.
        if (order.state == kHogOrderDone)
            continue;
        order.homePosition = position;
        order.UpdateMoving(dt);
        position.y += order.height + mParams.additionalOffset;
        if (order.state == kHogOrderStruck)
            order.UpdateStroke(dt);
    }
}

bool TVLHogOrderList::AllowPick(const str& label) const
{
    for (const THogOrder& order : mOrders)
        if (order.state == kHogOrderShown && order.label == label)
            return true;
    return false;
}

int TVLHogOrderList::GetLayoutCount() const
{
    int layouts = 0;
    for (const THogOrder& order : mOrders)
        layouts += order.layouts;
    return layouts;
}
