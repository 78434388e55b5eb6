// THelp4: the help page's panel of guests ("VLPanelHelp4", placed by scripts/help.lua). It
// shows the nine kinds of guest standing happily, each animated on the scene utilities'
// panel-sprite clock (so pausing that clock freezes them) and overlaid by its colour mark, which
// follows its figure's frame. The figures are drawn over the page and its children.
//
// Style keys: "customer1x", "customer1y" ... "customer9x", "customer9y": each figure's position
// in the window (0 when absent).
#pragma once

#include <array>
#include <memory>

#include "ox/animatedsprite.h"
#include "ox/color.h"
#include "ox/window.h"

class TSynchroAnimatedSprite;

class THelp4 : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(THelp4, VT51::TWindow)

    static constexpr const char* kTypeName = "VLPanelHelp4";
    static constexpr int kGuestKinds = 9;

    // The mark of guest kind n is entry n - 1.
    static const std::array<VT51::TColor, kGuestKinds> mColors;

    THelp4();
    ~THelp4() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    void PostDraw() override;
    bool OnTaskAnimate() override;

    // Guest kind 1..9 (null before PostChildrenInit or outside the range).
    const VT51::TAnimatedSpritePtr& GetFigure(int kind) const;
    const std::shared_ptr<TSynchroAnimatedSprite>& GetMask(int kind) const;

private:
    std::array<VT51::TAnimatedSpritePtr, kGuestKinds> mFigures;
    std::array<std::shared_ptr<TSynchroAnimatedSprite>, kGuestKinds> mMasks;
};
