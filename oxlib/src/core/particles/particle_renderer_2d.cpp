// T2dParticleRenderer: every particle a textured, tinted, rotated and scaled screen-space quad.
// All 2D renderers share one vertex array and one index array, grown to twice what the largest
// system needs. A draw writes four vertices per particle into the shared array and issues one
// indexed triangle-list draw (one per run of equal frames with an animated texture); only past
// kMaxQuadsPerDraw quads (the reach of 16-bit indices) is a system split into further draws.
#include <algorithm>

#include "core/particles/particle_util.h"
#include "ox/animatedtexture.h"
#include "ox/effect.h"
#include "ox/particles.h"
#include "ox/platform.h"
#include "ox/renderer.h"

namespace VT51 {

TTransformedLitVert* T2dParticleRenderer::mVertBuffer = nullptr;
uint32_t T2dParticleRenderer::mVertBufferSize = 0;
uint16_t* T2dParticleRenderer::mIndices = nullptr;
uint32_t T2dParticleRenderer::mIndexCount = 0;
int T2dParticleRenderer::mParticleSystems = 0;

namespace {

// Corner offsets of a quad around its centre, and their texture coordinates.
const TVec2 sOffsets[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
const TVec2 sOffsetsI[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
// The two triangles of a quad drawn without indices, as corners of the quad.
const int sTriangleCorners[6] = {0, 1, 2, 1, 3, 2};

} // namespace

T2dParticleRenderer::T2dParticleRenderer()
{
    mPrototype.mPosition = TVec2(0.0f, 0.0f);
    mPrototype.mUp = TVec2(0.0f, -1.0f);
    mPrototype.mScale = 1.0f;
    mPrototype.mColor = TColor(1.0f, 1.0f, 1.0f, 1.0f);
    mPrototype.mFrame = 0.0f;
    mBrokenIndexedVerts = TPlatform::GetConfig("brokenindexedverts", "").to_int() != 0;
    ++mParticleSystems;
}

T2dParticleRenderer::~T2dParticleRenderer()
{
    if (--mParticleSystems == 0)
    {
        delete[] mVertBuffer;
        delete[] mIndices;
        mVertBuffer = nullptr;
        mIndices = nullptr;
        mVertBufferSize = 0;
        mIndexCount = 0;
    }
}

str T2dParticleRenderer::GetLuaInitString()
{
    return "pPosition = Allocate(2);\npUp = Allocate(2);\npScale = Allocate(1);\npColor = Allocate(4);\n"
           "pFrame = Allocate(1);\n";
}

void T2dParticleRenderer::SetTexture(const TTexturePtr& texture)
{
    mTexture = texture;
    if (texture)
        mTextureSize = TVec2(float(texture->GetWidth()), float(texture->GetHeight()));
}

void T2dParticleRenderer::SetRendererOption(const str& name, const float values[4])
{
    if (name == "blendmode")
        mBlendMode = oxParticleToUnsigned(values[0]);
}

void T2dParticleRenderer::UpdateBuffer(int capacity)
{
    const uint32_t perParticle = mBrokenIndexedVerts ? 6 : 4;
    const uint64_t needed = uint64_t(std::max(capacity, 0)) * perParticle;
    if (needed <= mVertBufferSize)
        return;
    mVertBufferSize = uint32_t(2 * needed);
    delete[] mVertBuffer;
    mVertBuffer = new TTransformedLitVert[mVertBufferSize]();
    for (uint32_t j = 0; j < mVertBufferSize; ++j)
        mVertBuffer[j].uv = mBrokenIndexedVerts ? sOffsetsI[sTriangleCorners[j % 6]] : sOffsetsI[j % 4];

    // The index table is made in both modes: renderers of either mode share the buffers.
    delete[] mIndices;
    // 16-bit indices reach 16,384 quads: one draw never addresses more, so the table stops there.
    const uint32_t quads = std::min<uint32_t>(mVertBufferSize / 4, kMaxQuadsPerDraw);
    mIndexCount = quads * 6;
    mIndices = new uint16_t[mIndexCount];
    for (uint32_t q = 0; q < quads; ++q)
    {
        const uint16_t v = uint16_t(4 * q);
        uint16_t* index = mIndices + 6 * q;
        index[0] = v;
        index[1] = uint16_t(v + 1);
        index[2] = uint16_t(v + 2);
        index[3] = uint16_t(v + 1);
        index[4] = uint16_t(v + 3);
        index[5] = uint16_t(v + 2);
    }
}

void T2dParticleRenderer::MakeQuad2di(TTransformedLitVert* vertices, const float* p, const TVec3& centre,
                                      float opacity) const
{
    const T2dParticle& particle = *reinterpret_cast<const T2dParticle*>(p);
    const float w = mTextureSize.x * particle.mScale;
    const float h = mTextureSize.y * particle.mScale;
    const float px = particle.mPosition.x + centre.x;
    const float py = particle.mPosition.y + centre.y;
    const float ux = particle.mUp.x;
    const float uy = particle.mUp.y;
    TColor32 color(particle.mColor);
    color.SetAlpha(uint8_t(ColorChannelToByte(particle.mColor.a * opacity)));
    for (int c = 0; c < 4; ++c)
    {
        const float ox = sOffsets[c].x, oy = sOffsets[c].y;
        TTransformedLitVert& v = vertices[c];
        v.position = TVec3(px - w * uy * ox - h * ux * oy, py - h * uy * oy + w * ux * ox, centre.z);
        v.uv = sOffsetsI[c];
        v.color = color;
    }
}

void T2dParticleRenderer::Flush(uint32_t n) const
{
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!renderer || n == 0)
        return;
    const TVertexSet set(mVertBuffer, n);
    if (mBrokenIndexedVerts)
        renderer->DrawVertices(TRenderer::kTriangleList, set);
    else
        renderer->DrawIndexedVertices(TRenderer::kTriangleList, set, mIndices, int(n / 4 * 6));
}

void T2dParticleRenderer::Draw(const TVec3& position, float opacity, const TParticleList& live, int capacity)
{
    // Records too small to hold a T2dParticle (its members were never allocated) are not drawn.
    if (capacity <= 0 || live.GetRecordFloats() < GetPrototypeParticleSize())
        return;
    TRenderer* renderer = TRenderer::GetExistingInstance();
    std::shared_ptr<T2dEffect> effect = renderer ? renderer->GetDefault2dEffect() : nullptr;
    if (!effect)
        return;
    UpdateBuffer(capacity);
    effect->SetTexture(mTexture);
    effect->SetBlendMode(int32_t(mBlendMode));

    const TVec3 origin(position.x - 0.5f, position.y - 0.5f, position.z);
    const uint32_t perParticle = mBrokenIndexedVerts ? 6 : 4;
    // Vertices one draw may hold: the buffer, and with indices no more quads than they reach.
    uint32_t limit = mVertBufferSize - mVertBufferSize % perParticle;
    if (!mBrokenIndexedVerts)
        limit = std::min(limit, mIndexCount / 6 * 4);
    if (limit < perParticle)
        return;

    // With an animated texture each particle shows the frame its frame member names. Runs of
    // one frame share a draw; every frame is placed so that its registration point lines up
    // with frame 0's, and centred on frame 0's rectangle, both scaled with the particle.
    TAnimatedTexture* animated = mTexture ? oxClassCast<TAnimatedTexture>(mTexture.get()) : nullptr;
    TPoint registration0;
    float frameWidth = 0.0f, frameHeight = 0.0f;
    if (animated)
    {
        registration0 = animated->GetRegistrationPoint(0);
        const TRect frame0 = animated->GetFrameRect(0);
        frameWidth = float(frame0.right - frame0.left);
        frameHeight = float(frame0.bottom - frame0.top);
    }
    TPoint offset;
    int currentFrame = -1;

    uint32_t n = 0;
    for (TParticleList::iterator it = live.GetIter(); it.HasNext();)
    {
        const float* particle = it.GetNext();
        TVec3 centre = origin;
        if (animated)
        {
            const T2dParticle& record = *reinterpret_cast<const T2dParticle*>(particle);
            const int frame = int(record.mFrame);
            if (frame != currentFrame)
            {
                Flush(n);
                n = 0;
                animated->SetCurrentFrame(frame);
                const TPoint registration = animated->GetRegistrationPoint(frame);
                offset = TPoint(registration0.x - registration.x, registration0.y - registration.y);
                mTextureSize = TVec2(float(animated->GetWidth()), float(animated->GetHeight()));
                currentFrame = frame;
            }
            const float s = record.mScale;
            centre = TVec3(origin.x + float(offset.x) * s + s * (mTextureSize.x - frameWidth) / 2.0f,
                           origin.y + float(offset.y) * s + s * (mTextureSize.y - frameHeight) / 2.0f, 1.0f);
        }
        if (n + perParticle > limit)
        {
            Flush(n); // the renderer copies the vertices, so the buffer can be written again
            n = 0;
        }
        if (mBrokenIndexedVerts)
        {
            TTransformedLitVert corners[4];
            MakeQuad2di(corners, particle, centre, opacity);
            for (int j = 0; j < 6; ++j)
                mVertBuffer[n + uint32_t(j)] = corners[sTriangleCorners[j]];
        }
        else
        {
            MakeQuad2di(mVertBuffer + n, particle, centre, opacity);
        }
        n += perParticle;
    }
    Flush(n);
    effect->SetBlendMode(TEffect::kBlendAlpha);
}

} // namespace VT51
