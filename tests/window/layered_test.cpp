// The layered window: children join the current layer (or all layers), switching shows one layer.
#include "ox/layeredwindow.h"
#include "window_fixture.h"

namespace VT51::test {
namespace {

// Three layers with one child in layer 0, one in all of them and one in layer 2, which is left as
// the current layer.
class LayeredTest : public WindowTest
{
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        mLayers = Add<TLayeredWindow>(mScreen, TRect(0, 0, 100, 100), 3u);
        mFirst = Rec(mLayers, "first", TRect(0, 0, 10, 10)); // layer 0
        mLayers->SetCurrentLayer(TLayeredWindow::kAllLayers);
        mEverywhere = Rec(mLayers, "everywhere", TRect(0, 0, 10, 10));
        mLayers->SetCurrentLayer(2);
        mThird = Rec(mLayers, "third", TRect(0, 0, 10, 10));
    }
    // Names the visible children in sibling order. A child adopted later comes earlier, hence
    // "third everywhere".
    std::string Shown()
    {
        std::string shown;
        for (TWindow* w = mLayers->GetFirstChild(); w; w = w->GetNextSibling())
            if (w->IsVisible())
                shown += std::string(shown.empty() ? "" : " ") + w->GetName().get_utf8();
        return shown;
    }

    TLayeredWindow* mLayers = nullptr;
    TWindow* mFirst = nullptr;
    TWindow* mEverywhere = nullptr;
    TWindow* mThird = nullptr;
};

// The cases run in sequence on one window, so the refused layer 7 must leave what the row before
// it showed.
TEST_F(LayeredTest, SwitchingShowsTheMembersOfOneLayer)
{
    const std::pair<int, const char*> cases[] = {
        {0, "everywhere first"}, {1, "everywhere"},
        {2, "third everywhere"}, {TLayeredWindow::kAllLayers, "everywhere first"}, // shows layer 0
        {7, "everywhere first"},                                                   // no such layer: refused
    };
    for (const auto& [layer, shown] : cases)
    {
        mLayers->SetCurrentLayer(layer);
        EXPECT_EQ(Shown(), shown) << layer;
    }
}

TEST_F(LayeredTest, SwitchingToTheCurrentLayerChangesNothing)
{
    mLayers->SetCurrentLayer(2);
    // Hidden by hand as a probe: if the repeated switch did any work, it would show this child
    // again.
    mThird->SetFlag(TWindow::kVisible, false);
    mLayers->SetCurrentLayer(2);
    EXPECT_EQ(Shown(), "everywhere");
}

TEST_F(LayeredTest, AnOrphanedChildLeavesEveryLayer)
{
    mLayers->OrphanChild(mEverywhere);
    // Orphaning removes the child from the layers as well as from the parent; a stale entry would
    // let a later switch touch a destroyed window.
    mManager->SafeDestroyWindow(mEverywhere);
    for (int layer = 0; layer < 3; ++layer)
        EXPECT_FALSE(mLayers->IsInLayer(mEverywhere, layer));
    mLayers->SetCurrentLayer(0);
    EXPECT_EQ(Shown(), "first");
}

TEST_F(LayeredTest, AHiddenChildStopsCoveringItsModalWindow)
{
    TWindow* cover = Rec(mScreen, "cover", TRect(0, 0, 400, 300));
    auto* layered = Add<TLayeredWindow>(mScreen, TRect(0, 0, 400, 300), 2u);
    // Moves the cover from the screen into the layered window.
    layered->AdoptChild(cover, true); // layer 0
    cover->SetFlag(TWindow::kOpaque, true);
    EXPECT_TRUE(mScreen->HasOpaqueChild(cover));
    // The cover keeps its opaque flag but is hidden with its layer, and a hidden window must not
    // stop the screen from drawing what lies beneath.
    layered->SetCurrentLayer(1);
    EXPECT_FALSE(mScreen->HasOpaqueChild(cover));
}

} // namespace
} // namespace VT51::test
