// TLayeredWindow: a window whose children are sorted into a fixed number of numbered layers, one
// of which is shown at a time. Children join the current layer when adopted (every layer while
// the current layer is kAllLayers); SetCurrentLayer hides every child and shows the members of
// the chosen layer. Buttons use it for their states; layout scripts switch layers with
// "SelectLayer".
#pragma once

#include <memory>

#include "ox/oxlist.h"
#include "ox/window.h"

namespace VT51 {

class TLayeredWindow : public TWindow
{
    OX_CLASS(TLayeredWindow, TWindow)

    static constexpr int kAllLayers = -1;

    explicit TLayeredWindow(unsigned layerCount);
    ~TLayeredWindow() override;

    bool AdoptChild(TWindow* child, bool callNewParent) override;
    void OrphanChild(TWindow* child) override;

    // Shows the members of the layer (of layer 0 for kAllLayers) and hides the other children.
    // A number outside the layers is refused with a debug line.
    void SetCurrentLayer(int layer);
    int GetCurrentLayer() const { return mCurrentLayer; }
    unsigned GetLayerCount() const { return mLayerCount; }
    // Whether the window is a member of the layer.
    bool IsInLayer(const TWindow* window, int layer);

private:
    int mCurrentLayer = 0;
    unsigned mLayerCount;
    std::unique_ptr<TOxLinkList<TWindow*>[]> mLayers; // members, not owned
};

} // namespace VT51
