// A script-made dialog drawn for real on a headless GL context, saved as a picture, then closed by
// a click on its button.
#include "ox/renderer.h"
#include "support/gl_test_context.h"
#include "windowscript_fixture.h"

namespace VT51::test {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class DialogDrawTest : public WindowScriptTest
{
protected:
    void SetUp() override
    {
        mGl = std::make_unique<GlTestContext>(kWidth, kHeight);
        ASSERT_TRUE(mGl->Valid());
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->SetOption("width", std::to_string(kWidth).c_str());
        renderer->SetOption("height", std::to_string(kHeight).c_str());
        renderer->SetViewport(TRect(0, 0, kWidth, kHeight));
        WindowScriptTest::SetUp();
    }
    void TearDown() override
    {
        WindowScriptTest::TearDown();
        TRenderer::ShutDown();
        mGl.reset();
    }
    void Save(const std::string& name)
    {
        EXPECT_TRUE(SavePng(TestOutputDir() + "/" + name, mGl->ReadPixelsRGBA(), kWidth, kHeight));
    }
    uint32_t Pixel(int x, int y) const { return mGl->PixelAt(x, y) & 0xFFFFFFu; }

    std::unique_ptr<GlTestContext> mGl;
};

// A dialog window holding a picture, a text line and a button (stand-ins that fill themselves
// with their colour), laid out against the dialog with the library's helpers.
const char* const kDialog = R"lua(
MakeDialog{
  Window{ name = "dialog", x = kCenter, y = kCenter, w = 200, h = 150,
    TestPanel{ name = "picture", x = 10, y = 10, w = 80, h = 60, color = Color(255, 0, 0) },
    TestPanel{ name = "text", x = 100, y = 10, w = 90, h = 20, color = FColor(0, 1, 0) },
    TestButton{ name = "close", x = kCenter, y = 110, w = 60, h = 30, color = Color(0, 0, 255),
                command = function() CloseWindow("closed") end },
  },
}
)lua";

TEST_F(DialogDrawTest, ADialogScriptIsDrawnAndItsButtonClosesIt)
{
    AddFile("dialogs/draw.lua", kDialog);
    Run("return function() answer = DoModal('dialogs/draw.lua') end");
    ASSERT_EQ(2, mManager->GetModalCount());
    TWindow* dialog = mManager->GetTopModalWindow()->GetChildWindow("dialog", -1);
    ASSERT_NE(nullptr, dialog);
    TRect rect;
    dialog->GetWindowRect(&rect);
    EXPECT_EQ(TRect(60, 45, 260, 195), rect); // centred on the 320 x 240 screen

    mManager->DrawStack();
    Save("windowscript_dialog.png");
    EXPECT_EQ(0xFF0000u, Pixel(60 + 10 + 40, 45 + 10 + 30));  // picture
    EXPECT_EQ(0x00FF00u, Pixel(60 + 100 + 45, 45 + 10 + 10)); // text
    const int buttonX = 60 + (200 - 60) / 2 + 30;
    const int buttonY = 45 + 110 + 15;
    EXPECT_EQ(0x0000FFu, Pixel(buttonX, buttonY)); // button
    EXPECT_EQ(0x000000u, Pixel(5, 5));             // the screen's clear colour

    Click(buttonX, buttonY);
    Frames(4);
    EXPECT_EQ("closed", Global("answer"));
    EXPECT_EQ(1, mManager->GetModalCount());

    mManager->DrawStack();
    Save("windowscript_dialog_closed.png");
    EXPECT_EQ(0x000000u, Pixel(buttonX, buttonY));
    EXPECT_EQ(0x000000u, Pixel(60 + 10 + 40, 45 + 10 + 30));
}

} // namespace
} // namespace VT51::test
