// TPointerVisual: the marker over a tapped restaurant object in the heroine's queue: one pointer
// sprite per tap (up to the configured marks, shown from the last configured towards the first)
// and the queue number given at the first tap. Every world object embeds one, reads its layout
// from the object's XML and forwards its position and layer.
#pragma once

#include <memory>
#include <vector>

#include "ox/sprite.h"
#include "ox/vectors.h"
#include "toolkit/spritetext.h"

namespace VT51 {
class TiXmlElement;
}

class TPointerVisual
{
public:
    TPointerVisual() = default;
    ~TPointerVisual();
    TPointerVisual(const TPointerVisual&) = delete;
    TPointerVisual& operator=(const TPointerVisual&) = delete;

    // "count" marks from the children "mark_1" ... (each "layer" and "offset"); a missing child
    // gives layer 0 at offset (0, 0). A null element leaves the marker empty.
    void Init(const VT51::TiXmlElement* element);
    void SetQueueNumber(int number);
    void Reset();
    void SetPosition(const VT51::TVec2& objectPosition);
    void SetLayer(int objectLayer);

    const std::vector<VT51::TSpritePtr>& GetMarks() const { return mMarks; }
    const std::shared_ptr<TSpriteText>& GetNumber() const { return mNumber; }
    int GetShownCount() const { return mShown; }

private:
    std::vector<VT51::TSpritePtr> mMarks;
    std::vector<int> mMarkLayers;
    std::vector<VT51::TVec2> mMarkOffsets;
    std::shared_ptr<TSpriteText> mNumber;
    int mShown = 0;
};
