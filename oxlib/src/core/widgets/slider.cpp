// TSlider: the rail, the thumb, dragging and paging.
#include "ox/slider.h"

#include <algorithm>
#include <cstdlib>

#include "core/widgets/window_picture.h"
#include "ox/effect.h"
#include "ox/image.h"
#include "ox/message.h"
#include "ox/renderer.h"
#include "ox/texture.h"
#include "ox/vertexset.h"
#include "ox/windowstyle.h"

namespace VT51 {

namespace {

constexpr int kPieceVertices = 6;
// Two triangles over the unit square, as (across, along) corners.
constexpr float kCorners[kPieceVertices][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
constexpr float kRailDepth = 0.1f;

// A missing picture counts as 0, so the stretched middle takes up its room.
int PictureHeight(const std::shared_ptr<TTexture>& picture)
{
    return picture ? int(picture->GetHeight()) : 0;
}

} // namespace

// The thumb belongs to the slider until AdoptChild hands it to the window tree; the destructor
// tells the two cases apart by the thumb's parent.
TSlider::TSlider() : mThumb(new TImage(true)) {}

TSlider::~TSlider()
{
    // An adopted thumb goes with the children.
    if (!mThumb->GetParent())
        delete mThumb;
}

// ---- set-up ----

void TSlider::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // A repeated Init runs only the base class part, so the value and the pictures are not reset.
    if (mInitialised)
        return;
    mInitialised = true;
    const double width = style.GetNumber("w", 0.0);
    const double height = style.GetNumber("h", 0.0);
    // The default of -1 reveals whether the style holds the key at all. Without it the shape
    // decides: 200 by 20 is horizontal, while 20 by 20 is vertical because the test is strict.
    if (style.GetNumber("hslider", -1.0) >= 0.0)
        mHorizontal = style.GetBool("hslider", false);
    else
        mHorizontal = width > height;
    const str railTop = style.GetString("railtop", str());
    const str railMid = style.GetString("railmid", str());
    const str railBot = style.GetString("railbot", str());
    const str thumb = style.GetString("sliderimage", str());
    const str thumbRoll = style.GetString("sliderrollimage", str());
    const str name = style.GetString("name", str());
    const auto scale = float(style.GetNumber("scale", 1.0));
    mCrossOffset = int(style.GetNumber("yoffset", 0.0));
    // Silent, so the parent gets no change message during set-up.
    SetValue(float(style.GetNumber("value", 0.0)), true);

    const std::shared_ptr<TTexture> thumbTexture = oxGetWindowPicture(thumb);
    const std::shared_ptr<TTexture> thumbRollTexture = oxGetWindowPicture(thumbRoll);
    SetName(name);
    // Must be set before the two texture calls below, which size the thumb and the rail with it.
    mScale = scale;
    SetRailTexture(oxGetWindowPicture(railTop), oxGetWindowPicture(railMid), oxGetWindowPicture(railBot));
    SetSliderTexture(thumbTexture, thumbRollTexture);
    // SetValue above placed the thumb by its old size. The thumb picture has since resized it, so
    // the position is worked out again.
    UpdateSliderPos();
    if (!mThumb->GetParent())
    {
        AdoptChild(mThumb, true);
        SetSliderSize();
    }
}

void TSlider::SetRailTexture(const std::shared_ptr<TTexture>& top, const std::shared_ptr<TTexture>& middle,
                             const std::shared_ptr<TTexture>& bottom)
{
    mRailTop = top;
    mRailMid = middle;
    mRailBot = bottom;
    SetSliderSize();
}

void TSlider::SetSliderTexture(const std::shared_ptr<TTexture>& normal, const std::shared_ptr<TTexture>& rollover)
{
    mThumbTexture = normal;
    mThumbRollTexture = rollover;
    mThumb->SetTexture(normal, mScale);
    // Adoption passes ownership to the slider's children, after which the destructor leaves the
    // thumb alone.
    if (!mThumb->GetParent())
        AdoptChild(mThumb, true);
    SetSliderSize();
}

// Sets only the side across the rail, to the larger of the rail's and the thumb's needs; the
// length stays as it was. Call it after any change of picture.
void TSlider::SetSliderSize()
{
    int thickness = 0;
    // Picture widths are used in both orientations, because a horizontal slider draws its rail
    // pictures turned, with their width running down the window.
    for (const std::shared_ptr<TTexture>* rail : {&mRailTop, &mRailMid, &mRailBot})
        if (*rail)
            thickness = std::max(thickness, int(float((*rail)->GetWidth()) * mScale));
    const int thumbSide = mHorizontal ? mThumb->GetWindowHeight() : mThumb->GetWindowWidth();
    // With a rail 20 wide, an offset of -4 and a thumb side of 24, the thumb needs 28 and the
    // slider becomes 28 thick.
    thickness = std::max(thickness, std::abs(mCrossOffset) + thumbSide);
    mThickness = thickness;
    if (mHorizontal)
        SetWindowSize(unsigned(GetWindowWidth()), unsigned(thickness));
    else
        SetWindowSize(unsigned(thickness), unsigned(GetWindowHeight()));
}

// The value is a fraction of the free travel, not of the whole length. In a slider 200 long with a
// thumb of 20, a value of 0.25 puts the thumb at 180 * 0.25 = 45.
void TSlider::UpdateSliderPos()
{
    if (mHorizontal)
        mThumb->SetWindowPos(int(float(GetWindowWidth() - mThumb->GetWindowWidth()) * mValue), mCrossOffset);
    else
        mThumb->SetWindowPos(mCrossOffset, int(float(GetWindowHeight() - mThumb->GetWindowHeight()) * mValue));
}

// The old value is not compared, so a call that is not silent notifies the parent even when
// nothing moved.
void TSlider::SetValue(float value, bool silent)
{
    mValue = std::clamp(value, 0.0f, 1.0f);
    if (!mThumb)
        return;
    UpdateSliderPos();
    if (!silent)
        Notify(TMessage::kSliderValChanged);
}

void TSlider::Notify(int type)
{
    // The message is created only when there is a parent to take it, and it carries the slider's
    // name so the parent can tell its sliders apart.
    if (TWindow* parent = GetParent())
        parent->SendWindowMessage(new TMessage(type, GetName()));
}

// ---- drawing ----

int TSlider::BuildTexture(const std::shared_ptr<TTexture>& picture, int offset, TTransformedLitVert* vertices,
                          bool stretch)
{
    // The result is the length covered along the rail. Here it is 0 and the vertices are left
    // untouched, so the caller must not draw them.
    if (!picture)
        return 0;
    const int sliderLength = mHorizontal ? GetWindowWidth() : GetWindowHeight();
    // The middle fills what the end pieces leave: 200 with two ends of 16 gives 168. It goes
    // negative when the ends are longer than the slider, which Draw has to handle.
    const int length =
        stretch ? sliderLength - PictureHeight(mRailTop) - PictureHeight(mRailBot) : int(picture->GetHeight());
    const int across = int(picture->GetWidth());
    const int start = (mThickness - across) / 2;
    const TColor32 color(255, 255, 255, uint8_t(std::clamp(mRailAlpha, 0.0f, 1.0f) * 255.0f));
    for (int i = 0; i < kPieceVertices; ++i)
    {
        const float u = kCorners[i][0], v = kCorners[i][1];
        const float a = float(start) + u * float(across), b = float(offset) + v * float(length);
        TTransformedLitVert& vertex = vertices[i];
        // The horizontal case swaps the two axes, so the picture's height runs along the rail in
        // both orientations.
        vertex.position = mHorizontal ? TVec3(b, a, kRailDepth) : TVec3(a, b, kRailDepth);
        vertex.color = color;
        vertex.uv = TVec2(u, v);
    }
    return length;
}

void TSlider::Draw()
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer)
        return;
    const bool began = !renderer->In2d() && renderer->Begin2d();
    const std::shared_ptr<T2dEffect> effect = renderer->GetDefault2dEffect();
    effect->SetBlendMode(TEffect::kBlendAlpha);
    // Swapping the axes for a horizontal slider reverses the winding of the triangles; without
    // culling one corner table serves both orientations.
    effect->SetCullMode(TEffect::kCullNone);
    TTransformedLitVert vertices[kPieceVertices];
    int offset = 0;
    const std::shared_ptr<TTexture>* pieces[3] = {&mRailTop, &mRailMid, &mRailBot};
    for (int piece = 0; piece < 3; ++piece)
    {
        const int length = BuildTexture(*pieces[piece], offset, vertices, piece == 1);
        if (*pieces[piece] && length > 0)
        {
            effect->SetTexture(*pieces[piece]);
            renderer->DrawVertices(TRenderer::kTriangleList, TVertexSet(vertices, kPieceVertices));
        }
        // A negative middle must not pull the bottom piece back. In a slider 20 long with ends of
        // 16 the middle is -12, and the bottom still starts at 16.
        offset += std::max(length, 0);
    }
    effect->SetTexture(nullptr);
    if (began)
        renderer->End2d();
}

// ---- mouse ----

bool TSlider::OnThumb(const TPoint& point) const
{
    const TRect thumb = mThumb->GetRect();
    return point.x >= thumb.left && point.x < thumb.right && point.y >= thumb.top && point.y < thumb.bottom;
}

void TSlider::ShowThumb(bool rollover)
{
    const std::shared_ptr<TTexture>& wanted = rollover && mThumbRollTexture ? mThumbRollTexture : mThumbTexture;
    // Setting a texture resizes the thumb and invalidates the screen, so it is done only when the
    // picture really changes.
    if (mThumb->GetTexture() != wanted)
        mThumb->SetTexture(wanted, mScale);
}

bool TSlider::OnMouseDown(const TPoint& point)
{
    if (!mThumb->GetParent())
        return false;
    if (OnThumb(point))
    {
        // Remembers where on the thumb it was gripped, so the first move does not make it jump: a
        // press at 50 on a thumb at 45 stores 5.
        mGrab = point - TPoint(mThumb->GetLeft(), mThumb->GetTop());
        mDragging = 1;
        SetMouseListen(true);
        return true;
    }
    // A press beside the thumb moves nothing here; the parent is only told which way to page. A
    // point level with the thumb but outside it counts as after it.
    const bool before = mHorizontal ? point.x < mThumb->GetLeft() : point.y < mThumb->GetTop();
    Notify(before ? TMessage::kSliderPageUp : TMessage::kSliderPageDown);
    return true;
}

bool TSlider::OnMouseMove(const TPoint& point)
{
    ShowThumb(OnThumb(point) || mDragging);
    TRect client;
    GetClientRect(&client);
    const bool onSlider =
        point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
    // During a drag the slider keeps listening even with the pointer outside, so the thumb goes on
    // following it.
    if (onSlider || mDragging)
    {
        SetMouseListen(true);
    }
    else
    {
        SetMouseListen(false);
        ShowThumb(false);
    }
    if (!mDragging)
        return false;
    // Points are in the slider's own coordinates; a thumb as long as the rail has no travel.
    const int travel =
        mHorizontal ? GetWindowWidth() - mThumb->GetWindowWidth() : GetWindowHeight() - mThumb->GetWindowHeight();
    const int moved = mHorizontal ? point.x - mGrab.x : point.y - mGrab.y;
    // Inverse of UpdateSliderPos: pointer 95 less grip 5 is a thumb position of 90, and over a
    // travel of 180 that is 0.5.
    const float value = travel > 0 ? float(moved) / float(travel) : 0.0f;
    SetValue(std::clamp(value, 0.0f, 1.0f), false);
    return true;
}

bool TSlider::OnMouseUp(const TPoint& point)
{
    if (!mDragging)
        return false;
    // Cleared first, so the thumb picture now depends only on where the pointer is.
    mDragging = 0;
    ShowThumb(OnThumb(point));
    TRect client;
    GetClientRect(&client);
    if (point.x < client.left || point.x >= client.right || point.y < client.top || point.y >= client.bottom)
    {
        SetMouseListen(false);
        ShowThumb(false);
    }
    Notify(TMessage::kSliderMouseUp);
    mGrab = TPoint();
    return true;
}

bool TSlider::OnMouseLeave()
{
    // Leaving must not break a drag; OnMouseUp tidies up if the release comes outside.
    if (mDragging)
        return true;
    ShowThumb(false);
    SetMouseListen(false);
    return true;
}

} // namespace VT51
