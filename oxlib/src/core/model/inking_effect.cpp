/*
 * Draws a mesh's outline as flat bands of one ink colour instead of drawing the mesh itself.
 * Commit sets the device up for plain ink, and Draw has TSilhouette build the bands from the
 * vertices and then draws them in viewport pixels. The record methods add the outline's width and
 * colour to the lit effect's data.
 */
#include "ox/effect3d.h"

#include "core/model/p3dconvert.h"
#include "core/render/draw_cache.h"
#include "core/render/renderer_data.h"
#include "gles/renderer_impl.h"
#include "ox/oxos.h"

#include "model/proto/effect.pb.h"

namespace VT51 {

TInkingEffect::TInkingEffect()
{
    TBasicEffect::Set3dDefaults();
}

std::shared_ptr<TInkingEffect> TInkingEffect::Create()
{
    return std::make_shared<TInkingEffect>();
}

std::shared_ptr<TEffect> TInkingEffect::Clone() const
{
    return std::make_shared<TInkingEffect>(*this);
}

bool TInkingEffect::Commit(TRendererImpl* device, TRendererData* data)
{
    const TColor& ink = mOutlineColor;
    // The ink goes in through the effect's own setters, so it replaces the stored ambient colour,
    // and CopyToP3dEffect writes the ink from then on.
    SetMaterial(TMaterial{ink, ink, ink, ink, 0.0f});
    SetAmbientColor(ink);
    T3dEffect::Commit(device, data);
    // These must follow the base commit, which sends the effect's own shade mode and would undo
    // the flat one.
    device->SetShadeMode(kShadeFlat);
    device->SetCullMode(kCullNone);
    // The base's answer on whether to draw the vertices is dropped in favour of a fixed no; the
    // bands come from Draw.
    return false;
}

void TInkingEffect::Draw(TRendererData* data, TRenderer::EDrawType, const TVertexSet& set, const uint16_t* indices,
                         int count)
{
    // The cast to TVert below holds only for this vertex type.
    if (set.GetType() != TVertexSet::kVert)
    {
        oxWriteDbg(str::getFormatted("TInkingEffect::Draw: vertex type %d has no normals; no outline drawn",
                                     int(set.GetType())));
        return;
    }
    TSilhouette silhouette(mOutlineWidth, mOutlineColor);
    uint32_t bandVertices = 0;
    // A negative count is passed as 0, since the cast alone would turn it into a huge unsigned
    // number.
    const TTransformedLitVert* bands = silhouette.Build(static_cast<const TVert*>(set.GetVertices()), set.GetCount(),
                                                        indices, count > 0 ? uint32_t(count) : 0, bandVertices);
    if (bandVertices == 0)
        return;

    TRenderer* renderer = TRenderer::GetInstance();
    // The caller's three matrices are saved here because the band draw replaces them all.
    TMat4 world, view, projection;
    renderer->GetWorldMatrix(world);
    renderer->GetViewMatrix(view);
    renderer->GetProjectionMatrix(projection);
    const TRect viewport = renderer->GetViewport();
    TMat4 pixels;
    // The rectangle starts at 0, 0 whatever the viewport's position: left 100 and right 740 give a
    // width of 640.
    pixels.Orthogonal(TRect(0, 0, viewport.right - viewport.left, viewport.bottom - viewport.top), 0.0f, 1.0f);
    renderer->SetWorldMatrix(TMat4::IDENTITY);
    renderer->SetViewMatrix(TMat4::IDENTITY);
    renderer->SetProjectionMatrix(pixels);
    data->mDrawCache->DrawVertices(TRenderer::kTriangleList, TVertexSet(bands, bandVertices));
    // Restoring flushes the bands while the pixel matrices are still set.
    renderer->SetWorldMatrix(world);
    renderer->SetViewMatrix(view);
    renderer->SetProjectionMatrix(projection);
}

void TInkingEffect::SerializeFromP3d(const str& baseName, const VtProtoBuf::Effect& record)
{
    T3dEffect::SerializeFromP3d(baseName, record);
    // The lit part comes from the record's own effect3d, not from the one nested here.
    const VtProtoBuf::InkingEffect& inking = record.inkingeffect();
    mOutlineWidth = inking.outlinewidth();
    ReadColorFromProto(inking.outlinecolor(), mOutlineColor);
}

void TInkingEffect::CopyToP3dEffect(VtProtoBuf::Effect& record) const
{
    T3dEffect::CopyToP3dEffect(record);
    // The base call has already written an effect3d part. TEffect::Create tests for the inking
    // part first, so the record still reads back as this kind.
    VtProtoBuf::InkingEffect& inking = *record.mutable_inkingeffect();
    inking.set_outlinewidth(mOutlineWidth);
    WriteColorToProto(mOutlineColor, *inking.mutable_outlinecolor());
}

} // namespace VT51
