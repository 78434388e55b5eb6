/*
 * Holds back a thread's GL state changes until a draw needs them. Setters alter the wanted values
 * or the top of a stack; PrepareDraw compares these with the applied values, which record what the
 * device has, and sends the differences. The applied values must stay true to the device, so a
 * step that changes the device for a moment puts it back. Depth writing is the exception and goes
 * out at once, while a depth clear is put off until depth is used or the render target is left.
 */
#include "gles/gl_state_cache.h"

#include "gles/gl_api.h"
#include "gles/glestexturedata.h"
#include "gles/viewport_fold.h"
#include "ox/oxos.h"
#include "ox/str.h"
#include "ox/thread.h"

namespace VT51 {
namespace {

// The vertex arrays come first because the synchronisation sends indices below kClientStateCount
// through the client-state calls. Places 4, 5 and 6 (blending, scissoring, depth test) are also
// used as bare numbers further down, so moving them means changing those uses too.
constexpr GLenum kAttribs[TGlStateCache::kAttribCount] = {
    GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY,     GL_NORMAL_ARRAY,        GL_BLEND,
    GL_SCISSOR_TEST, GL_DEPTH_TEST,          GL_ALPHA_TEST,      GL_POINT_SMOOTH,        GL_LINE_SMOOTH,
    GL_LIGHTING,     GL_CULL_FACE,           GL_SAMPLE_COVERAGE, GL_SAMPLE_ALPHA_TO_ONE, GL_SAMPLE_ALPHA_TO_COVERAGE,
    GL_MULTISAMPLE,  GL_POLYGON_OFFSET_FILL, GL_RESCALE_NORMAL,  GL_NORMALIZE,           GL_COLOR_LOGIC_OP,
    GL_DITHER,       GL_STENCIL_TEST,        GL_COLOR_MATERIAL,
};

// The index of a capability in kAttribs; -1 for any other. A switch rather than a search:
// blending and scissoring are asked for on every draw.
constexpr int AttribIndexOf(GLenum capability)
{
    switch (capability)
    {
    case GL_VERTEX_ARRAY: return 0;
    case GL_TEXTURE_COORD_ARRAY: return 1;
    case GL_COLOR_ARRAY: return 2;
    case GL_NORMAL_ARRAY: return 3;
    case GL_BLEND: return 4;
    case GL_SCISSOR_TEST: return 5;
    case GL_DEPTH_TEST: return 6;
    case GL_ALPHA_TEST: return 7;
    case GL_POINT_SMOOTH: return 8;
    case GL_LINE_SMOOTH: return 9;
    case GL_LIGHTING: return 10;
    case GL_CULL_FACE: return 11;
    case GL_SAMPLE_COVERAGE: return 12;
    case GL_SAMPLE_ALPHA_TO_ONE: return 13;
    case GL_SAMPLE_ALPHA_TO_COVERAGE: return 14;
    case GL_MULTISAMPLE: return 15;
    case GL_POLYGON_OFFSET_FILL: return 16;
    case GL_RESCALE_NORMAL: return 17;
    case GL_NORMALIZE: return 18;
    case GL_COLOR_LOGIC_OP: return 19;
    case GL_DITHER: return 20;
    case GL_STENCIL_TEST: return 21;
    case GL_COLOR_MATERIAL: return 22;
    default: return -1;
    }
}

// Runs at compile time. If GL_BLEND and GL_SCISSOR_TEST changed places in kAttribs alone,
// AttribIndexOf(kAttribs[4]) would answer 5 and the build would stop.
constexpr bool AttribIndicesFollowTheTable()
{
    for (int i = 0; i < TGlStateCache::kAttribCount; ++i)
        if (AttribIndexOf(kAttribs[i]) != i)
            return false;
    return true;
}
static_assert(AttribIndicesFollowTheTable(), "AttribIndexOf must answer each capability's place in kAttribs");

// The device answers x, y, width and height, while TRect holds edges: 10, 20, 300, 200 becomes the
// rectangle 10, 20, 310, 220. The senders subtract the edges again.
TRect ReadRect(GLenum which)
{
    GLint box[4] = {0, 0, 0, 0};
    gGl.GetIntegerv(which, box);
    return TRect(box[0], box[1], box[0] + box[2], box[1] + box[3]);
}

// Writes sixteen floats from the first element on, so the rows of TMat4 must lie one after another
// in memory.
TMat4 ReadMatrix(GLenum which)
{
    TMat4 matrix;
    gGl.GetFloatv(which, &matrix.m[0].x);
    return matrix;
}

} // namespace

thread_local TGlStateCache* TGlStateCache::sInstance = nullptr;

TGlStateCache& TGlStateCache::MakeInstance()
{
    sInstance = new TGlStateCache();
    return *sInstance;
}

void TGlStateCache::DeleteInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

// For a capability outside the table the -1 makes SetAttribute change nothing and IsEnabled answer
// false, after a debug line.
int TGlStateCache::GlenumToAttribIdx(GLenum capability)
{
    const int index = AttribIndexOf(capability);
    if (index >= 0)
        return index;
    oxWriteDbg(str::getFormatted("Illegal enum %d requested in GlenumToAttribIdx", int(capability)));
    return -1;
}

// Takes the device's present state as both applied and wanted, so the first synchronisation sends
// only what was changed since. The thread's context must be current. The bottom entry of each
// stack is the state found here.
TGlStateCache::TGlStateCache()
{
    GLubyte color[4] = {255, 255, 255, 255};
    GLfloat colorf[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    gGl.GetFloatv(GL_CURRENT_COLOR, colorf);
    // Adding 0.5 rounds to the nearest step, as the cast cuts off the fraction: 0.5 gives 127.5,
    // then 128.
    for (int i = 0; i < 4; ++i)
        color[i] = GLubyte(colorf[i] * 255.0f + 0.5f);
    mAppliedColor = mWantedColor = TColor32(color[0], color[1], color[2], color[3]);

    mAppliedProjection = ReadMatrix(GL_PROJECTION_MATRIX);
    mProjectionStack.reserve(8);
    mProjectionStack.push_back(mAppliedProjection);
    mAppliedModelview = ReadMatrix(GL_MODELVIEW_MATRIX);
    mModelviewStack.reserve(8);
    mModelviewStack.push_back(mAppliedModelview);
    mAppliedViewport = ReadRect(GL_VIEWPORT);
    mViewportStack.reserve(8);
    mViewportStack.push_back(mAppliedViewport);
    mAppliedScissor = ReadRect(GL_SCISSOR_BOX);
    mScissorStack.reserve(8);
    mScissorStack.push_back(mAppliedScissor);

    GLint blend = GL_ONE;
    gGl.GetIntegerv(GL_BLEND_SRC, &blend);
    mAppliedBlendSrc = mWantedBlendSrc = GLenum(blend);
    blend = GL_ZERO;
    gGl.GetIntegerv(GL_BLEND_DST, &blend);
    mAppliedBlendDst = mWantedBlendDst = GLenum(blend);

    for (int i = 0; i < kAttribCount; ++i)
        mApplied[i] = mWanted[i] = gGl.IsEnabled(kAttribs[i]) == GL_TRUE;

    // One switch stands for red, green and blue together.
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    gGl.GetBooleanv(GL_COLOR_WRITEMASK, mask);
    mAppliedColorWrite = mWantedColorWrite = mask[0] == GL_TRUE;
    mAppliedAlphaWrite = mWantedAlphaWrite = mask[3] == GL_TRUE;
    // The red switch is taken for all three colours, so the device is set to match in case its
    // green or blue differed.
    gGl.ColorMask(mask[0], mask[0], mask[0], mask[3]);
    // Set instead of read, so the applied values are known. Alpha lies in 0 to 1, so this
    // comparison passes every fragment.
    gGl.AlphaFunc(GL_GEQUAL, 0.0f);
    mAppliedAlphaFunc = mWantedAlphaFunc = GL_GEQUAL;
    mAppliedAlphaRef = mWantedAlphaRef = 0.0f;

    GLint texEnvMode = GL_MODULATE;
    gGl.GetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &texEnvMode);
    mAppliedTexEnvMode = mWantedTexEnvMode = texEnvMode;

    GLboolean depthMask = GL_TRUE;
    gGl.GetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    mDepthWrite = depthMask == GL_TRUE;

    mRenderTargetStack.reserve(4);
    // Null stands for the display, so the stack has a target to fall back on.
    mRenderTargetStack.push_back(nullptr);
    mOwningThread = oxThreadId();
}

TGlStateCache::~TGlStateCache() = default;

void TGlStateCache::SetAttribute(GLenum capability, bool enabled)
{
    const int index = GlenumToAttribIdx(capability);
    if (index >= 0)
        mWanted[index] = enabled;
}

// Answers the wanted state, which the device may not have yet.
bool TGlStateCache::IsEnabled(GLenum capability) const
{
    const int index = GlenumToAttribIdx(capability);
    return index >= 0 && mWanted[index];
}

TMat4 TGlStateCache::GetGlOrthoMat(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // The matrix glOrthof multiplies by, written so that its memory is the device's
    // column-major layout (a row of TMat4 is a column of the device matrix).
    TMat4 m(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    if (right == left || top == bottom || zFar == zNear)
    {
        oxWriteDbg("Warning: Degenerate orthographic projection requested; the identity is used.");
        return TMat4();
    }
    // For left 0, right 480, bottom 320, top 0 the scales are 1/240 and -1/160 and the offsets -1
    // and 1. The point (0, 0) lands on (-1, 1), the upper left corner, and (480, 320) on (1, -1),
    // the lower right.
    m.m[0].x = 2.0f / (right - left);
    m.m[1].y = 2.0f / (top - bottom);
    m.m[2].z = -2.0f / (zFar - zNear);
    m.m[3].x = -(right + left) / (right - left);
    m.m[3].y = -(top + bottom) / (top - bottom);
    m.m[3].z = -(zFar + zNear) / (zFar - zNear);
    return m;
}

void TGlStateCache::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    mProjectionStack.back() = GetGlOrthoMat(left, right, bottom, top, zNear, zFar);
}

void TGlStateCache::PushOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    mProjectionStack.push_back(GetGlOrthoMat(left, right, bottom, top, zNear, zFar));
}

void TGlStateCache::SynchronizeVtAndGlStates()
{
    for (int i = 0; i < kAttribCount; ++i)
    {
        if (mWanted[i] == mApplied[i])
            continue;
        if (i < kClientStateCount)
            (mWanted[i] ? gGl.EnableClientState : gGl.DisableClientState)(kAttribs[i]);
        else
            (mWanted[i] ? gGl.Enable : gGl.Disable)(kAttribs[i]);
        mApplied[i] = mWanted[i];
    }
    // A texture being rendered into is unbound before its framebuffer is switched; a new
    // target is attached before a texture is bound.
    if (mAppliedTexture && mAppliedTexture == mRenderTargetStack.back())
    {
        UpdateTexture();
        UpdateRenderTarget();
    }
    else
    {
        UpdateRenderTarget();
        UpdateTexture();
    }
    // With no texture bound a changed mode stays wanted, and goes out with the next
    // synchronisation that has one.
    if (mAppliedTexture)
        UpdateTexEnvMode();
    UpdateColor();
    UpdateColorAndAlphaWrite();
    UpdateAlphaTest();
    // The viewport comes before the projection, which is computed from the viewport the device
    // really has after this step.
    UpdateViewport();
    UpdateProjection();
    UpdateModelview();
    // The box has no effect while scissoring is off, so it is not sent; the applied box still
    // tells what the device holds, and a difference is caught once scissoring is on.
    if (mWanted[5])
        UpdateScissor();
    if (mWanted[4])
        UpdateBlendFunc();
}

void TGlStateCache::PrepareDraw()
{
    // A pending clear is done before the first draw that writes or tests depth; draws that do
    // neither leave it waiting. When the target is about to change, UpdateRenderTarget does the
    // clear on the old target instead.
    if (mDepthClearPending && (mDepthWrite || mWanted[6]) && mRenderTargetStack.back() == mAppliedRenderTarget)
        DoPendingDepthClear();
    SynchronizeVtAndGlStates();
    mDrawStateMixes.Note(DrawStateMixOf(*this));
}

void TGlStateCache::SetDepthWrite(bool on)
{
    if (on != mDepthWrite)
    {
        gGl.DepthMask(on ? GL_TRUE : GL_FALSE);
        mDepthWrite = on;
    }
}

void TGlStateCache::ClearDepthWhenNeeded()
{
    // The clear belongs to the target bound now (one pending for the target left is done as
    // it is left).
    SynchronizeVtAndGlStates();
    mDepthClearPending = true;
    // glClear obeys the scissor test, so the scissoring of this moment is kept for the clear,
    // which may run after the caller has changed it.
    mDepthClearScissoring = mWanted[5];
    mDepthClearScissor = mScissorStack.back();
}

void TGlStateCache::DoPendingDepthClear()
{
    mDepthClearPending = false;
    const auto setScissoring = [](bool on) { (on ? gGl.Enable : gGl.Disable)(GL_SCISSOR_TEST); };
    const TRect& box = mDepthClearScissor;
    // Compared with the applied state, not the wanted one, as the device is what must be changed
    // and then put back.
    if (mDepthClearScissoring != mApplied[5])
        setScissoring(mDepthClearScissoring);
    if (mDepthClearScissoring && box != mAppliedScissor)
        gGl.Scissor(box.left, box.top, box.right - box.left, box.bottom - box.top);
    // glClear leaves the depth buffer alone while depth writing is off, so writing is on for the
    // clear and then returns to what it was.
    const bool depthWrite = mDepthWrite;
    SetDepthWrite(true);
    gGl.Clear(GL_DEPTH_BUFFER_BIT);
    SetDepthWrite(depthWrite);
    // Puts the former box back without touching mAppliedScissor, which therefore stays true.
    if (mDepthClearScissoring && box != mAppliedScissor)
    {
        const TRect& applied = mAppliedScissor;
        gGl.Scissor(applied.left, applied.top, applied.right - applied.left, applied.bottom - applied.top);
    }
    if (mDepthClearScissoring != mApplied[5])
        setScissoring(mApplied[5]);
}

void TGlStateCache::UpdateTexture()
{
    if (mWantedTexture != mAppliedTexture)
    {
        // Tells ActivateTexture whether texturing has to be switched on: true is passed when no
        // texture was applied before.
        const bool texturingWasOn = mAppliedTexture != nullptr;
        mAppliedTexture = mWantedTexture;
        if (!mWantedTexture)
        {
            TGLESTextureData::DeactivateTexture();
            return;
        }
        if (mOwningThread == 0)
            mWantedTexture->SetMostRecentTexture();
        mWantedTexture->ActivateTexture(!texturingWasOn);
        mWantedTexture->UpdateTextureSettings();
    }
    else if (mWantedTexture)
    {
        // The settings of a texture can change while it stays bound, so they are brought up to
        // date even without a new binding.
        mWantedTexture->UpdateTextureSettings();
    }
}

void TGlStateCache::UpdateRenderTarget()
{
    TGLESTextureData* target = mRenderTargetStack.back();
    if (target != mAppliedRenderTarget)
    {
        // The clear acts on the bound framebuffer, so it has to run before the switch.
        if (mDepthClearPending)
            DoPendingDepthClear();
        mFrameBuffer.SetRenderTarget(target);
        mAppliedRenderTarget = target;
    }
}

void TGlStateCache::UpdateColor()
{
    if (mWantedColor != mAppliedColor)
    {
        gGl.Color4ub(mWantedColor.Red(), mWantedColor.Green(), mWantedColor.Blue(), mWantedColor.Alpha());
        mAppliedColor = mWantedColor;
    }
}

void TGlStateCache::UpdateColorAndAlphaWrite()
{
    if (mWantedColorWrite != mAppliedColorWrite || mWantedAlphaWrite != mAppliedAlphaWrite)
    {
        const GLboolean c = mWantedColorWrite ? GL_TRUE : GL_FALSE;
        gGl.ColorMask(c, c, c, mWantedAlphaWrite ? GL_TRUE : GL_FALSE);
        mAppliedColorWrite = mWantedColorWrite;
        mAppliedAlphaWrite = mWantedAlphaWrite;
    }
}

void TGlStateCache::UpdateAlphaTest()
{
    if (mWantedAlphaFunc != mAppliedAlphaFunc || mWantedAlphaRef != mAppliedAlphaRef)
    {
        gGl.AlphaFunc(mWantedAlphaFunc, mWantedAlphaRef);
        mAppliedAlphaFunc = mWantedAlphaFunc;
        mAppliedAlphaRef = mWantedAlphaRef;
    }
}

void TGlStateCache::UpdateProjection()
{
    // The wanted viewport may have been folded into it (UpdateViewport).
    const TMat4 projection = FoldViewport(mProjectionStack.back(), mViewportStack.back(), mAppliedViewport);
    if (projection != mAppliedProjection)
    {
        // The matrix mode is not tracked, so each of the two matrix loads sets its own first.
        gGl.MatrixMode(GL_PROJECTION);
        gGl.LoadMatrixf(&projection.m[0].x);
        mAppliedProjection = projection;
    }
}

void TGlStateCache::UpdateModelview()
{
    if (mModelviewStack.back() != mAppliedModelview)
    {
        gGl.MatrixMode(GL_MODELVIEW);
        gGl.LoadMatrixf(&mModelviewStack.back().m[0].x);
        mAppliedModelview = mModelviewStack.back();
    }
}

void TGlStateCache::UpdateViewport()
{
    const TRect& r = mViewportStack.back();
    // If the change can be folded into the projection, the device keeps its viewport and
    // mAppliedViewport stays different from the wanted one on purpose. UpdateProjection then makes
    // up for the difference.
    if (r != mAppliedViewport && !CanFoldViewport(r, mAppliedViewport, mWanted[5], mScissorStack.back()))
    {
        gGl.Viewport(r.left, r.top, r.right - r.left, r.bottom - r.top);
        mAppliedViewport = r;
    }
}

void TGlStateCache::UpdateScissor()
{
    const TRect& r = mScissorStack.back();
    // Shared edges count as inside. With draw bounds from 10 to 50 on both axes, a wanted box of 0
    // to 100 and a device box of 0 to 60 both hold them, so nothing is sent.
    const auto holds = [this](const TRect& box) {
        return box.left <= mDrawBounds.left && box.top <= mDrawBounds.top && mDrawBounds.right <= box.right &&
               mDrawBounds.bottom <= box.bottom;
    };
    // Both boxes pass every pixel the draw touches: the device's may stay.
    if (mHasDrawBounds && holds(r) && holds(mAppliedScissor))
        return;
    if (r != mAppliedScissor)
    {
        gGl.Scissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
        mAppliedScissor = r;
    }
}

void TGlStateCache::UpdateBlendFunc()
{
    if (mWantedBlendSrc != mAppliedBlendSrc || mWantedBlendDst != mAppliedBlendDst)
    {
        gGl.BlendFunc(mWantedBlendSrc, mWantedBlendDst);
        mAppliedBlendSrc = mWantedBlendSrc;
        mAppliedBlendDst = mWantedBlendDst;
    }
}

void TGlStateCache::UpdateTexEnvMode()
{
    if (mWantedTexEnvMode != mAppliedTexEnvMode)
    {
        gGl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mWantedTexEnvMode);
        mAppliedTexEnvMode = mWantedTexEnvMode;
    }
}

// Removes the pointers to the texture from this cache, so that no later synchronisation uses it.
// It works on the device directly and needs the context current.
void TGlStateCache::ForgetTexture(TGLESTextureData* data)
{
    if (!data)
        return;
    if (mAppliedTexture == data)
    {
        TGLESTextureData::DeactivateTexture();
        mAppliedTexture = nullptr;
    }
    if (mWantedTexture == data)
        mWantedTexture = nullptr;
    // Entries are set to null and not erased, so the stack keeps its depth for the pops still to
    // come; drawing at such a level goes to the display.
    for (TGLESTextureData*& target : mRenderTargetStack)
        if (target == data)
            target = nullptr;
    if (mAppliedRenderTarget == data)
    {
        // A depth clear pending for the target's buffer goes with it.
        mDepthClearPending = false;
        // Switched here and not through UpdateRenderTarget, which would first carry out a pending
        // clear. If another target is on top of the stack, the next synchronisation attaches it.
        mFrameBuffer.SetRenderTarget(nullptr);
        mAppliedRenderTarget = nullptr;
    }
}

} // namespace VT51
