// TMedal: the medals board ("MedalsWindow", laid out by scripts/medals.lua with one
// TTrophyObject per medal). Once its children are made it runs the script's UpdateSubmit(),
// which offers the medals' submission.
#pragma once

#include "ox/window.h"

class TMedal : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TMedal, VT51::TWindow)

public:
    static constexpr const char* kTypeName = "MedalsWindow";

    void PostChildrenInit(VT51::TWindowStyle& style) override;
    bool OnMouseMove(const VT51::TPoint&) override { return false; }
};
