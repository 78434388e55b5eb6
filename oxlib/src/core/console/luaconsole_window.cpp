/*
 * Draws the console as an opaque black rectangle with the text on top. The destructor deletes the
 * child windows and then, if the console's record is still linked, clears the window and entry
 * pointers in it so that the console stops using them. When the console goes first, it sets
 * mConsole to null instead.
 */
#include "ox/luaconsole.h"

#include "core/console/luaconsole_data.h"
#include "ox/effect.h"
#include "ox/renderer.h"
#include "ox/textgraphic.h"
#include "ox/vertexset.h"

namespace VT51 {

TLuaConsoleWindow::TLuaConsoleWindow(unsigned width, unsigned height)
    : mText(std::make_unique<TTextGraphic>(str("Lua Console"), width, height, 0, str(), 18, TColor(1, 1, 1, 1))),
      mWidth(width), mHeight(height)
{
}

TLuaConsoleWindow::~TLuaConsoleWindow()
{
    // The entry field is one of the children: gone with them.
    DeleteChildren();
    if (mConsole)
    {
        mConsole->window = nullptr;
        mConsole->entry = nullptr;
    }
}

void TLuaConsoleWindow::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    const bool began = renderer->Begin2d();

    const float right = float(mWidth), bottom = float(mHeight);
    const TVec2 corners[4] = {TVec2(0, 0), TVec2(right, 0), TVec2(right, bottom), TVec2(0, bottom)};
    TTransformedLitVert verts[4];
    CreateVertsFromRect(verts, corners, TVec2(0, 0), TVec2(1, 1), 0.5f, TColor(0, 0, 0, 1));
    renderer->GetDefault2dEffect()->SetTexture(nullptr);
    renderer->DrawVertices(TRenderer::kTriangleFan, TVertexSet(verts, 4));

    mText->Draw(TVec2(0, 0), mHeight, 1.0f, 1.0f, nullptr);

    // End2d is called only if the Begin2d above returned true, which keeps the two paired.
    if (began)
        renderer->End2d();
}

} // namespace VT51
