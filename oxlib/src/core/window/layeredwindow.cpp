// TLayeredWindow: children sorted into numbered layers, one shown at a time.
#include "ox/layeredwindow.h"

#include "core/window/window_spiders.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/windowmanager.h"

namespace VT51 {

namespace {

// Takes out the first match only. Peek looks at an entry without stepping past it, so the iterator
// still stands on the match when Remove gets it.
bool RemoveFrom(TOxLinkList<TWindow*>& list, const TWindow* window)
{
    TOxList<TWindow*>::iterator it = list.GetIter();
    while (TWindow** entry = it.Peek())
    {
        if (*entry == window)
            return list.Remove(it);
        it.GetNext();
    }
    return false;
}

bool Contains(TOxLinkList<TWindow*>& list, const TWindow* window)
{
    TOxList<TWindow*>::iterator it = list.GetIter();
    while (it.HasNext())
        if (*it.GetNext() == window)
            return true;
    return false;
}

} // namespace

// Each layer has its own list, and valid layer numbers run from 0 to layerCount - 1.
TLayeredWindow::TLayeredWindow(unsigned layerCount)
    : mLayerCount(layerCount), mLayers(new TOxLinkList<TWindow*>[layerCount])
{
}

TLayeredWindow::~TLayeredWindow() = default;

bool TLayeredWindow::AdoptChild(TWindow* child, bool callNewParent)
{
    // The base class goes first: when it refuses a child it may already have destroyed it, so the
    // pointer must not enter a layer list.
    if (!TWindow::AdoptChild(child, callNewParent))
        return false;
    if (mCurrentLayer == kAllLayers)
    {
        for (unsigned i = 0; i < mLayerCount; ++i)
            if (!Contains(mLayers[i], child))
                mLayers[i].PushFront(child);
    }
    else if (mCurrentLayer >= 0 && unsigned(mCurrentLayer) < mLayerCount)
    {
        // Adopting a child again under the same parent is allowed, and this check keeps it from
        // being listed twice.
        if (!Contains(mLayers[mCurrentLayer], child))
            mLayers[mCurrentLayer].PushFront(child);
    }
    return true;
}

void TLayeredWindow::OrphanChild(TWindow* child)
{
    TWindow::OrphanChild(child);
    // A child can be in several lists, through kAllLayers or by being adopted again under another
    // layer. A pointer left in one of them would later be used by SetCurrentLayer.
    for (unsigned i = 0; i < mLayerCount; ++i)
        RemoveFrom(mLayers[i], child);
}

bool TLayeredWindow::IsInLayer(const TWindow* window, int layer)
{
    return layer >= 0 && unsigned(layer) < mLayerCount && Contains(mLayers[layer], window);
}

void TLayeredWindow::SetCurrentLayer(int layer)
{
    if (layer == mCurrentLayer)
        return;
    if (layer != kAllLayers && (layer < 0 || unsigned(layer) >= mLayerCount))
    {
        oxWriteDbg(str::getFormatted("TLayeredWindow[%p:%s]::SetCurrentLayer: no layer %d of %d", this, GetName(),
                                     layer, int(mLayerCount)));
        return;
    }
    mCurrentLayer = layer;
    // All children are hidden first and the chosen members shown afterwards, so a child that
    // belongs to both the old and the new layer ends up visible.
    TWindowClearFlags hide(~uint32_t(kVisible), false);
    ForEachChild(&hide, false);
    // kAllLayers shows list 0. Children adopted while kAllLayers is current are in every list and
    // so appear; one adopted only under layer 2 stays hidden.
    const int shown = layer == kAllLayers ? 0 : layer;
    if (unsigned(shown) < mLayerCount)
    {
        TOxList<TWindow*>::iterator it = mLayers[shown].GetIter();
        while (it.HasNext())
        {
            TWindow* member = *it.GetNext();
            member->SetFlags(member->GetFlags() | kVisible);
        }
    }
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();
}

} // namespace VT51
