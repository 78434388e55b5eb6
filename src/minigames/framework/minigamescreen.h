// TVLMinigameScreen<TLevel, TStatusPanel>: the minigame screen (TVLMinigameLoop) on one game's level
// and status panel classes. It owns the level, finds the status panel among the window's children
// and hands the screen's level and panel calls on to them, so that a game's screen class says only
// what sets it apart: its row, how its level is made and judged unplayable, and how the developer
// key ends play.
//
// The level needs Finished(), Update(dt) and OnMouseDown/Move/Up(point); the panel is a window
// class with Show(), Hide(), Reset() and RegisterSprites().
#pragma once

#include <memory>

#include "minigames/framework/minigameloop.h"
#include "ox/oxos.h"

template <class TLevel, class TStatusPanel>
class TVLMinigameScreen : public TVLMinigameLoop
{
public:
    TLevel* GetLevel() const { return mLevel.get(); }
    TStatusPanel* GetStatusPanel() const { return mStatusPanel; }

protected:
    explicit TVLMinigameScreen(const TMinigameRow& row) : TVLMinigameLoop(row) {}
    // The level goes before the screen's base saves the progress it stored.
    ~TVLMinigameScreen() override { mLevel.reset(); }

    bool HasLevel() const override { return mLevel != nullptr; }
    void CreateLevel() override { mLevel = std::make_unique<TLevel>(); }
    void DeleteLevel() override { mLevel.reset(); }
    bool LevelFinished() const override { return mLevel && mLevel->Finished(); }
    void UpdateLevel(float dt) override { mLevel->Update(dt); }
    bool LevelMouseDown(const VT51::TPoint& point) override { return mLevel->OnMouseDown(point) != 0; }
    void LevelMouseMove(const VT51::TPoint& point) override { mLevel->OnMouseMove(point); }
    bool LevelMouseUp(const VT51::TPoint& point) override { return mLevel->OnMouseUp(point) != 0; }

    void FindStatusPanel(VT51::TWindow* child) override
    {
        mStatusPanel = child ? child->GetCast<TStatusPanel>() : nullptr;
        if (child && !mStatusPanel)
            VT51::oxWriteDbg(VT51::str::getFormatted("%s: the child \"%s\" is not a %s: no status panel", GetTypeName(),
                                                     GetRow().statusChild, TStatusPanel::kTypeName));
    }
    void StatusShow() override
    {
        if (mStatusPanel)
            mStatusPanel->Show();
    }
    void StatusHide() override
    {
        if (mStatusPanel)
            mStatusPanel->Hide();
    }
    void StatusReset() override
    {
        if (mStatusPanel)
            mStatusPanel->Reset();
    }
    void StatusRegisterSprites() override
    {
        if (mStatusPanel)
            mStatusPanel->RegisterSprites();
    }

    std::unique_ptr<TLevel> mLevel;
    TStatusPanel* mStatusPanel = nullptr;
};
