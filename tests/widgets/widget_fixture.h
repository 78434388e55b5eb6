// Fixture for widget tests: a headless GL context with the renderer (textures need a device), a
// window manager with a 320 x 240 screen and a window script attached (Lua style tables, button
// commands), one pushed dialog to hold the widgets, and helpers to make widgets from Lua style
// tables, to make textures and to send input.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ox/assetmanager.h"
#include "ox/event.h"
#include "ox/luatable.h"
#include "ox/message.h"
#include "ox/modalwindow.h"
#include "ox/texture.h"
#include "ox/window.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "ox/windowstyle.h"
#include "support/gl_test_context.h"

namespace VT51::test {

// A window that journals the messages that reach it ("3:name" for a press) and takes them.
class TMessageSink : public TWindow
{
public:
    bool OnMessage(TMessage* message) override
    {
        mSeen.push_back(std::to_string(message->GetType()) + ":" + message->GetName().get_utf8());
        return true;
    }
    std::vector<std::string> mSeen;
};

class WidgetTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // A widget made as layout scripts make them: adopted by the parent, then Init and
    // PostChildrenInit with a style view of the Lua table (source of a table constructor).
    template <class T>
    T* Make(TWindow* parent, const std::string& table)
    {
        T* window = new T();
        parent->AdoptChild(window, true);
        InitFromTable(window, table);
        return window;
    }
    void InitFromTable(TWindow* window, const std::string& table);
    // A new handle on the table the Lua source evaluates to.
    TLuaTable* Table(const std::string& source);

    // A texture of one colour (0xAARRGGBB), registered under the name when it is not empty.
    TTexturePtr Texture(const std::string& name, uint32_t width, uint32_t height, uint32_t argb);
    // The same with the pixels given row by row.
    TTexturePtr Texture(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);

    void Send(uint32_t type, int x, int y, uint32_t code = 0, uint32_t modifiers = 0);
    void Click(int x, int y)
    {
        Send(TEvent::kMouseDown, x, y);
        Send(TEvent::kMouseUp, x, y);
    }
    // Delivers the queued messages (the update pass).
    void Update() { mManager->Update(0.016f); }
    std::string Eval(const std::string& expression);

    // Draws the window stack and reads the screen back (0xAARRGGBB, y from the top).
    void DrawFrame();
    uint32_t Pixel(int x, int y) const { return mGl->PixelAt(x, y); }
    void Save(const std::string& name);

    std::unique_ptr<GlTestContext> mGl;
    std::unique_ptr<TWindowManager> mManager;
    TScreen* mScreen = nullptr;
    TWindowScript* mScript = nullptr;
    TModalWindow* mDialog = nullptr;
    TMessageSink* mSink = nullptr; // a 300 x 200 panel at (10, 10) of the dialog
};

// Widgets that look their pictures up by name: an asset manager for the test, and the named
// textures it makes kept alive until the test ends.
class PictureWidgetTest : public WidgetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A named texture of one colour (0xAARRGGBB), or of the pixels given row by row.
    void Picture(const std::string& name, uint32_t width, uint32_t height, uint32_t argb);
    void Picture(const std::string& name, uint32_t width, uint32_t height, const std::vector<uint32_t>& argb);

private:
    std::unique_ptr<TAssetManager> mAssets;
    std::vector<TTexturePtr> mPictures;
};

} // namespace VT51::test
