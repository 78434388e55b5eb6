// Buttons: a press happens on release over the button only, radio groups, the click mask, the
// close flag and commands that close their dialog, and the state pictures of the layers.
#include <memory>

#include "ox/assetmanager.h"
#include "ox/button.h"
#include "ox/image.h"
#include "widget_fixture.h"

namespace VT51::test {
namespace {

// Counts the presses that ran it.
class TCountAction : public TButton::Action
{
public:
    explicit TCountAction(int* count) : mCount(count) {}
    void DoAction(TButton*) override { ++*mCount; }
    int* mCount;
};

class ButtonTest : public WidgetTest
{
protected:
    // A push button of 80 x 40 at (x, y) of the sink panel (screen: x + 10, y + 10).
    TButton* Button(const char* name, int x, int y, const std::string& extra = "")
    {
        TButton* button = Make<TButton>(mSink, std::string("{ name = '") + name + "', x = " + std::to_string(x) +
                                                   ", y = " + std::to_string(y) + ", w = 80, h = 40" + extra + " }");
        button->SetCommand(new TCountAction(&mPresses));
        return button;
    }
    size_t PressMessages()
    {
        Update();
        size_t count = 0;
        for (const std::string& seen : mSink->mSeen)
            count += seen.rfind("3:", 0) == 0;
        return count;
    }

    int mPresses = 0;
};

struct TMouseStep
{
    uint32_t type;
    int x, y;
};
struct TPressCase
{
    const char* what;
    std::vector<TMouseStep> steps;
    int presses;
    TButton::EMouseState finalState;
};

TEST_F(ButtonTest, PressesOnReleaseOverTheButtonOnly)
{
    // The button covers screen x 30..109, y 30..69.
    const TPressCase cases[] = {
        {"down and up on it", {{TEvent::kMouseDown, 50, 50}, {TEvent::kMouseUp, 50, 50}}, 1, TButton::kHover},
        {"down only", {{TEvent::kMouseDown, 50, 50}}, 0, TButton::kPressed},
        {"slid off, released off",
         {{TEvent::kMouseDown, 50, 50}, {TEvent::kMouseMove, 200, 150}, {TEvent::kMouseUp, 200, 150}},
         0,
         TButton::kNormal},
        {"slid off and back, released on it",
         {{TEvent::kMouseDown, 50, 50},
          {TEvent::kMouseMove, 200, 150},
          {TEvent::kMouseMove, 60, 50},
          {TEvent::kMouseUp, 60, 50}},
         0,
         TButton::kHover},
        {"hovered, released", {{TEvent::kMouseMove, 50, 50}, {TEvent::kMouseUp, 50, 50}}, 0, TButton::kHover},
        {"moved within while pressed",
         {{TEvent::kMouseDown, 35, 35}, {TEvent::kMouseMove, 100, 60}, {TEvent::kMouseUp, 100, 60}},
         1,
         TButton::kHover},
    };
    for (const TPressCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        mPresses = 0;
        mSink->mSeen.clear();
        TButton* button = Button("b", 20, 20);
        for (const TMouseStep& step : c.steps)
            Send(step.type, step.x, step.y);
        EXPECT_EQ(c.presses, mPresses);
        EXPECT_EQ(size_t(c.presses), PressMessages());
        EXPECT_EQ(c.finalState, button->GetState());
        button->OnMouseLeave();
        mSink->OrphanChild(button);
        delete button;
    }
}

TEST_F(ButtonTest, RadioGroupsRunFromABeginGroupWindowToTheNext)
{
    TButton* lone = Make<TButton>(mSink, "{ name = 'lone', type = kRadio, on = true }");
    TButton* first = Make<TButton>(mSink, "{ name = 'first', type = kRadio, beginGroup = true, on = true }");
    TButton* second = Make<TButton>(mSink, "{ name = 'second', type = kRadio }");
    TButton* toggle = Make<TButton>(mSink, "{ name = 'toggle', type = kToggle, on = true }");
    TButton* third = Make<TButton>(mSink, "{ name = 'third', type = kRadio }");
    TButton* later = Make<TButton>(mSink, "{ name = 'later', type = kRadio, beginGroup = true, on = true }");
    ASSERT_TRUE(lone->IsOn() && first->IsOn() && toggle->IsOn() && later->IsOn());

    second->SetOn(true);
    EXPECT_TRUE(second->IsOn());
    EXPECT_FALSE(first->IsOn());
    EXPECT_FALSE(toggle->IsOn()); // every button of the group, toggles included
    EXPECT_FALSE(third->IsOn());
    EXPECT_TRUE(later->IsOn()); // another group
    EXPECT_TRUE(lone->IsOn());  // before any group start

    // Pressing a radio button turns it on (and its group off); turning off never walks the group.
    third->Press();
    EXPECT_TRUE(third->IsOn());
    EXPECT_FALSE(second->IsOn());
    third->SetOn(false);
    EXPECT_FALSE(first->IsOn() || second->IsOn() || third->IsOn());
}

TEST_F(ButtonTest, RadioButtonsWithoutAGroupStartLeaveEachOtherAlone)
{
    TButton* a = Make<TButton>(mSink, "{ name = 'a', type = kRadio, on = true }");
    TButton* b = Make<TButton>(mSink, "{ name = 'b', type = kRadio }");
    b->SetOn(true);
    EXPECT_TRUE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
}

TEST_F(ButtonTest, TheClickMaskMapsClientPointsOntoItsPixels)
{
    // A 4 x 2 mask over a button of 80 x 40 placed far from the panel's left edge: each mask
    // pixel covers 20 x 20 client pixels. Columns 0-1 are near black (one at the limit of 19),
    // column 2 has blue 20, column 3 is white.
    const uint32_t black = 0xFF000000, limit = 0xFF131313, blue20 = 0xFF000014, white = 0xFFFFFFFF;
    TTexturePtr mask = Texture("", 4, 2, {black, limit, blue20, white, black, limit, blue20, white});
    ASSERT_NE(nullptr, mask);
    TButton* button = Button("masked", 150, 100); // screen x 160..239, y 110..149
    button->SetClickMask(mask);

    struct TCase
    {
        int clientX, clientY;
        bool presses;
    } const cases[] = {
        {5, 5, false},  {25, 35, false}, // near black, at most 19
        {45, 5, true},  {65, 35, true},  // blue 20, white
        {79, 39, true},                  // last client pixel
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.clientX << "," << c.clientY);
        mPresses = 0;
        Click(160 + c.clientX, 110 + c.clientY);
        EXPECT_EQ(c.presses ? 1 : 0, mPresses);
        button->OnMouseLeave();
    }
    // Points off the client rectangle are off the button, never outside the mask.
    EXPECT_TRUE(button->ReleaseCapture(TPoint(-1, 5)));
    EXPECT_TRUE(button->ReleaseCapture(TPoint(80, 5)));
    EXPECT_TRUE(button->ReleaseCapture(TPoint(45, -3)));
    EXPECT_FALSE(button->ReleaseCapture(TPoint(45, 5)));
}

TEST_F(ButtonTest, ACloseButtonPostsTheCloseBeforeItsPressAndSetsTheReturnValue)
{
    TButton* button = Make<TButton>(mSink, "{ name = 'ok', w = 80, h = 40, close = true }");
    EXPECT_FALSE(button->DoCommand());
    ASSERT_EQ(2, mManager->GetQueuedMessageCount());
    EXPECT_EQ("ok", Eval("gReturnValue"));
    Update();
    EXPECT_EQ(1, mManager->GetModalCount()); // the dialog popped itself
}

TEST_F(ButtonTest, ACommandThatClosesTheDialogDropsThePressUnlessSentToTheDialogsParent)
{
    for (bool sendToParent : {false, true})
    {
        SCOPED_TRACE(sendToParent);
        auto* dialog = new TModalWindow();
        mManager->PushModal(dialog);
        TButton* button =
            Make<TButton>(dialog, std::string("{ name = 'quit', w = 80, h = 40, type = kToggle, sendToParent = ") +
                                      (sendToParent ? "true" : "false") + " }");
        // The command closes the dialog at once, as a script's PopModal would.
        struct TClose : TButton::Action
        {
            void DoAction(TButton*) override { TWindowManager::GetInstance()->_PopModal(); }
        };
        button->SetCommand(new TClose());
        const int queued = mManager->GetQueuedMessageCount();
        EXPECT_FALSE(button->Press());
        EXPECT_FALSE(button->IsOn()); // a toggle whose command closed its dialog does not toggle
        EXPECT_EQ(TButton::kNormal, button->GetState());
        EXPECT_EQ(queued + (sendToParent ? 1 : 0), mManager->GetQueuedMessageCount());
        Update();
    }
}

TEST_F(ButtonTest, ALayerWithoutItsOwnPictureShowsTheNearestEarlierOne)
{
    TAssetManager assets;
    const TTexturePtr a = Texture("pics/a", 30, 20, 0xFFFF0000);
    const TTexturePtr b = Texture("pics/b", 30, 20, 0xFF00FF00);
    TButton* button = Make<TButton>(mSink, "{ name = 'pic', graphics = { 'pics/a', 'pics/b' } }");
    EXPECT_EQ(30, button->GetWindowWidth());
    EXPECT_EQ(20, button->GetWindowHeight());
    auto shown = [&] {
        std::string names;
        for (TWindow* w = button->GetFirstChild(); w; w = w->GetNextSibling())
            if (w->IsVisible())
                names += w->GetName().get_utf8();
        return names;
    };
    EXPECT_EQ("image0", shown());
    button->SetState(TButton::kPressed);
    EXPECT_EQ("image1", shown());
    button->SetState(TButton::kHover);
    EXPECT_EQ("image1", shown()); // layer 2 reuses the layer 1 picture
    button->SetState(TButton::kNormal);
    mSink->OrphanChild(button);
    delete button;
}

TEST_F(ButtonTest, TheKindIsTheStyleNumberTruncated)
{
    EXPECT_EQ(TButton::kToggle, Make<TButton>(mSink, "{ type = 1.9 }")->GetKind());
    EXPECT_EQ(TButton::kRadio, Make<TButton>(mSink, "{ type = 2 }")->GetKind());
}

} // namespace
} // namespace VT51::test
