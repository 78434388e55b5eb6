// Presenting a frame: straight into the window when it shows the logical size unscaled, through
// the view's framebuffer object and a scaled pass otherwise (by a presenting context made at the
// first scaled frame); either way the window ends up showing the frame the right way up.
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <SDL2/SDL.h>

#include "ox/handheld.h"
#include "sdl/gl_view.h"
#include "shell/shell_fixture.h"

namespace VT51::Testing {
namespace {

using TMode = THandheldPlatform::TDisplayMode;

// Draws the frame's pattern into what the view bound: blue, with the top-left quarter red.
void DrawQuarterPattern(int width, int height)
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, height / 2, width / 2, height - height / 2); // rows count from the bottom
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// The window's pixel at (x, y) counted from its top left, as 0xRRGGBB, read on the main context.
uint32_t WindowPixel(int x, int y)
{
    auto bind = reinterpret_cast<PFNGLBINDFRAMEBUFFEROESPROC>(SDL_GL_GetProcAddress("glBindFramebufferOES"));
    bind(GL_FRAMEBUFFER_OES, 0);
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(TGLView::GetInstance()->GetWindow(), &width, &height);
    uint8_t rgba[4] = {};
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

struct PresentCase
{
    const char* name;
    int divisor;   // the logical size is the window's divided by this (1: the same size)
    bool inWindow; // the frame is drawn straight into the window
};

const PresentCase kPresentCases[] = {
    {"the window shows the logical size", 1, true},
    {"the window shows a logical size of half its own, stretched", 2, false},
};

TEST_F(ShellTest, PresentedFrameShowsInTheWindowWhetherOrNotItIsScaled)
{
    Launch();
    StartUp();
    TGLView* view = TGLView::GetInstance();
    int width = 0, height = 0;
    view->GetWindowPixelSize(width, height);
    ASSERT_GT(width, 8);
    ASSERT_GT(height, 8);
    EXPECT_FALSE(view->HasPresenter()) << "no frame was scaled yet";
    for (const PresentCase& c : kPresentCases)
    {
        SCOPED_TRACE(c.name);
        TPlatform::TDisplayMode logical;
        logical.width = width / c.divisor;
        logical.height = height / c.divisor;
        view->ApplyDisplayMode(TMode(logical, TMode::kScaleStretch, TMode::kLandscape));
        view->LayoutSubviews();
        EXPECT_EQ(view->DrawsToWindow(), c.inWindow);
        view->BindFrameTarget();
        GLint bound = -1;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        EXPECT_EQ(bound == 0, c.inWindow) << "framebuffer " << bound;
        DrawQuarterPattern(logical.width, logical.height);
        view->Present();
        EXPECT_EQ(view->HasPresenter(), !c.inWindow);

        EXPECT_EQ(WindowPixel(width / 4, height / 4), 0xFF0000u) << "top left";
        EXPECT_EQ(WindowPixel(width * 3 / 4, height / 4), 0x0000FFu) << "top right";
        EXPECT_EQ(WindowPixel(width / 4, height * 3 / 4), 0x0000FFu) << "bottom left";
        EXPECT_EQ(WindowPixel(width * 3 / 4, height * 3 / 4), 0x0000FFu) << "bottom right";
    }
}

} // namespace
} // namespace VT51::Testing
