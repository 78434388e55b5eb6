/*
 * Builds the smallest working window system a widget test needs and takes it down again, leaving
 * no state for the next test. SetUp goes from the GL context to the renderer, the window manager,
 * the script and the dialog, and TearDown has to release them so that everything holding GL
 * objects is gone before the context. Widgets, style tables and evaluated expressions share the
 * one Lua state of the window script. Input enters through the manager and not through a widget,
 * so hit testing and focus apply as they would in use.
 */
#include "widget_fixture.h"

#include <lua.hpp>

#include "gles/gl_state_cache.h"
#include "ox/color.h"
#include "ox/renderer.h"
#include "ox/surfacetexture.h"

namespace VT51::test {

void WidgetTest::SetUp()
{
    mGl = std::make_unique<GlTestContext>(kWidth, kHeight);
    ASSERT_TRUE(mGl->Valid());
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetOption("width", std::to_string(kWidth).c_str());
    renderer->SetOption("height", std::to_string(kHeight).c_str());
    renderer->SetViewport(TRect(0, 0, kWidth, kHeight));

    // A process-wide flag that a hot key sets to swallow the next character; one left over from
    // another test would eat this test's first one.
    gIgnoreNextChar = false;
    mManager = std::make_unique<TWindowManager>();
    mScreen = new TScreen();
    mManager->SetScreen(mScreen);
    mScreen->SetWindowSize(kWidth, kHeight);
    mScript = new TWindowScript(nullptr);
    mManager->AttachWindowScript(mScript);
    mDialog = new TModalWindow();
    mDialog->SetName("dialog");
    mManager->PushModal(mDialog);
    mDialog->SetWindowSize(kWidth, kHeight);
    mSink = new TMessageSink();
    mDialog->AdoptChild(mSink, true);
    mSink->SetWindowPos(10, 10);
    mSink->SetWindowSize(300, 200);
}

void WidgetTest::TearDown()
{
    mManager->BeginShutdown();
    // Detached before the delete, so the manager never holds a pointer to a freed script.
    mManager->AttachWindowScript(nullptr);
    delete mScript;
    mScript = nullptr;
    // The windows go with the manager, while the renderer and context they draw with still exist.
    mManager.reset();
    TRenderer::ShutDown();
    TGlStateCache::DeleteInstance();
    mGl.reset();
    gIgnoreNextChar = false;
}

TLuaTable* WidgetTest::Table(const std::string& source)
{
    lua_State* L = mScript->GetOwnState();
    const std::string chunk = "return " + source;
    // The call runs only if the chunk compiled. Either failure leaves one error message on the
    // stack, so a single pop balances both.
    if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0)
    {
        ADD_FAILURE() << source << ": " << lua_tostring(L, -1);
        lua_pop(L, 1);
        return nullptr;
    }
    return new TLuaTable(L); // pins and pops the table
}

void WidgetTest::InitFromTable(TWindow* window, const std::string& table)
{
    // The style is a view of this table, so the handle is declared first and is destroyed after
    // it.
    std::unique_ptr<TLuaTable> handle(Table(table));
    TWindowStyle style(handle.get());
    window->SetFlag(TWindow::kInitPending | TWindow::kPostInitPending, true);
    window->Init(style);
    window->PostChildrenInit(style);
}

TTexturePtr WidgetTest::Texture(const std::string& name, uint32_t width, uint32_t height, uint32_t argb)
{
    return Texture(name, width, height, std::vector<uint32_t>(size_t(width) * height, argb));
}

TTexturePtr WidgetTest::Texture(const std::string& name, uint32_t width, uint32_t height,
                                const std::vector<uint32_t>& argb)
{
    TSurfaceTexturePtr texture =
        TSurfaceTexture::Create(width, height, true, TTexture::kTexturePlain, name.empty(), true, name.c_str());
    if (!texture)
        return nullptr;
    TColor32* pixels = nullptr;
    uint32_t pitch = 0;
    if (texture->Lock(&pixels, &pitch, TTexture::kLockWriteOnly))
    {
        // The pitch counts pixels, not bytes, and may exceed the width: with width 3 and pitch 4,
        // pixel (1, 2) is read from index 7 and written to index 9.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                pixels[y * pitch + x].value = argb[y * width + x];
        texture->Unlock();
    }
    return texture;
}

void WidgetTest::Send(uint32_t type, int x, int y, uint32_t code, uint32_t modifiers)
{
    const TEvent event = MakeTEvent(type, code, TPoint(x, y), modifiers);
    mManager->HandleEvent(&event);
}

// Gives the value as Lua's tostring shows it, so "1 + 1" yields "2" and a missing global "nil".
// Unlike Table, an error yields "<error>" without failing the test.
std::string WidgetTest::Eval(const std::string& expression)
{
    lua_State* L = mScript->GetOwnState();
    const int top = lua_gettop(L);
    const std::string source = "return tostring(" + expression + ")";
    std::string text = "<error>";
    if (luaL_loadstring(L, source.c_str()) == 0 && lua_pcall(L, 0, 1, 0) == 0)
        text = lua_tostring(L, -1);
    // Drops the result or the error message alike; the text was copied first because Lua's pointer
    // is good only while its value stays on the stack.
    lua_settop(L, top);
    return text;
}

void WidgetTest::DrawFrame()
{
    mManager->DrawStack();
}

void WidgetTest::Save(const std::string& name)
{
    SavePng(TestOutputDir() + "/" + name, mGl->ReadPixelsRGBA(), kWidth, kHeight);
}

void PictureWidgetTest::SetUp()
{
    WidgetTest::SetUp();
    mAssets = std::make_unique<TAssetManager>();
}

void PictureWidgetTest::TearDown()
{
    // The textures go while the device still exists: ours now, the windows' with the windows.
    mPictures.clear();
    WidgetTest::TearDown();
    // Outlives the base teardown, so the asset manager is still there while the windows are
    // destroyed.
    mAssets.reset();
}

void PictureWidgetTest::Picture(const std::string& name, uint32_t width, uint32_t height, uint32_t argb)
{
    mPictures.push_back(Texture(name, width, height, argb));
}

void PictureWidgetTest::Picture(const std::string& name, uint32_t width, uint32_t height,
                                const std::vector<uint32_t>& argb)
{
    mPictures.push_back(Texture(name, width, height, argb));
}

} // namespace VT51::test
