// A level status panel of either world on the level screens' test ground: the panel made from a
// layout at the start of a level (score 0, 100 s left of 100), frames of the game timers and the
// panel, and the lamp a new score flashes. Header only, as window_ground.h.
//
//   class StatusTest : public StatusPanelGround<ps_test::PSTest, TPSPanelStatus> { ... };
//   MakePanel(kLayout, "ps_panelstatus", 3, 1000, 2000);
//   EXPECT_EQ("goal", LampFor(1100));
#pragma once

#include <string>

#include "support/window_ground.h"
#include "toolkit/fxsupport.h"

namespace restaurant_test {

template <class TGround, class TPanel>
class StatusPanelGround : public WindowGround<TGround>
{
protected:
    // The panel of that name from the layout, at that level with those goals; mFull is the
    // width of a full bar.
    void MakePanel(const std::string& layout, const char* name, int level, unsigned goal, unsigned expert)
    {
        this->template AddWindowType<TPanel>();
        TUserData& progress = this->Progress();
        progress.SetCurrLevelNum(level);
        progress.mLevelGoal = goal;
        progress.mLevelExpert = expert;
        progress.mLevelData.mLevelScore = 0;
        progress.mLevelTime = 100.0f;
        progress.mLevelTimeLeft = 100.0f;
        mPanel = this->template Make<TPanel>(layout, name);
        ASSERT_NE(nullptr, mPanel);
        mFull = int(fx::Texture("ui/surfaces/progress_score")->GetWidth());
        ASSERT_GT(mFull, 0);
    }
    // Frames of 100 ms of the game timers and the panel.
    void PanelFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            this->Frame(100, [this](float) {
                this->Utils().UpdateTimers();
                mPanel->OnTaskAnimate();
            });
    }
    // The score changes and the panel takes it in (its lamps stopped first).
    void SetScore(unsigned score)
    {
        this->Progress().mLevelData.mLevelScore = score;
        mPanel->GetLampStrip()->Stop();
        mPanel->UpdateProgress();
    }
    // The lamp that score flashes ("" for none).
    std::string LampFor(unsigned score)
    {
        SetScore(score);
        return Playing(mPanel->GetLampStrip());
    }

    TPanel* mPanel = nullptr;
    int mFull = 0;
};

} // namespace restaurant_test
