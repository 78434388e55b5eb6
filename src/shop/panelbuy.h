// TSHPanelBuy ("SHPanelBuy"): the shop's purchase confirmation. The upgrade list opens it with
// "DoModal('scripts/sh_panel_buy.lua')" when a step was pressed; its layout shows the step
// through the list's script functions and its buy button runs "Upgrade(); HideBuyPanel()". The
// panel only moves its child "panel" in along the style's "enter_curve", out along its
// "exit_curve" (both with "x_coord" and "y_coord", the child's centre), and closes its modal
// ("CloseWindow()") when the exit is over. It moves on the panel clock, which no pause stops.
#pragma once

#include <memory>

#include "ox/window.h"

class TBezierFunctionUnion;

class TSHPanelBuy : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TSHPanelBuy, VT51::TWindow)

    static constexpr const char* kTypeName = "SHPanelBuy";
    static constexpr const char* kHideFunction = "HideBuyPanel";

    TSHPanelBuy();
    ~TSHPanelBuy() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    // The curve's step, the child moved to its point; the exit's end closes the panel.
    bool OnTaskAnimate() override;

    // The entry curve (re)starts.
    void Show();
    // The exit curve (re)starts.
    void Hide();

    bool IsEntering() const { return mCurrent && mCurrent == mEnter.get(); }
    bool IsLeaving() const { return mCurrent && mCurrent == mExit.get(); }

private:
    void Play(TBezierFunctionUnion* curve);

    TBezierFunctionUnion* mCurrent = nullptr;
    std::unique_ptr<TBezierFunctionUnion> mEnter;
    std::unique_ptr<TBezierFunctionUnion> mExit;
    VT51::TWindow* mPanel = nullptr;
};
