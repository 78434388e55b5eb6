// TVLFpPanelStatus: the flip-the-plate status window ("FpPanelStatus", the child "fppanelstatus"
// of the screen window). It slides in when play begins and out when it ends, carries the
// completed-sets counter (TVLMgScore), shows the plate type the game asks for over a shadow, and
// tells the level where its flights end and where its time bar goes. It talks with the level only
// through data-container values: it reads "fp_mg_update_subs", "fp_mg_curr_subs" and
// "fp_mg_need_type" every frame and writes "fp_mg_curr_effect_target_x/_y" (from the start
// position: the flights aim at where the picture rests before the panel moves) and
// "fp_mg_timer_pos_x/_y" once. When the counter first flies into place it resumes the tutorial
// step "collect_complete".
//
// Style keys: "start_pos_x", "start_pos_y", "end_pos_x", "end_pos_y", "move_speed" (pixels per
// second; only x slides), "pic_reward_pos_x", "pic_reward_pos_y", "timer_pos_x", "timer_pos_y",
// and the counter's own keys.
#pragma once

#include <memory>

#include "minigames/framework/panelslide.h"
#include "minigames/framework/score.h"
#include "ox/sprite.h"
#include "ox/vectors.h"
#include "ox/window.h"

class TVLFpPanelStatus : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TVLFpPanelStatus, VT51::TWindow)

    static constexpr const char* kTypeName = "FpPanelStatus";

    TVLFpPanelStatus() = default;
    ~TVLFpPanelStatus() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    bool OnTaskAnimate() override;

    // The plate picture and its shadow join the sprite overlay (once, however often it is called).
    void RegisterSprites();
    // Slides in from the start position (also in the middle of a slide out).
    void Show();
    void Hide();
    // One step of each slide; true when it has arrived.
    bool Showing(float dt);
    bool Hiding(float dt);
    // The counter takes the set count (while no plate is in flight) and the picture the asked-for
    // type.
    void UpdateProgress();
    void SetNeedType(int type);
    void Reset();
    void OnScoreShown();

    bool IsShowing() const { return mSlide.IsShowing(); }
    bool IsHiding() const { return mSlide.IsHiding(); }
    const VT51::TVec2& GetCurrentPosition() const { return mSlide.GetCurrent(); }
    const VT51::TSpritePtr& GetPlatePicture() const { return mPlatePicture; }
    const VT51::TSpritePtr& GetShadow() const { return mShadow; }
    TVLMgScore* GetScore() const { return mScore.get(); }

private:
    TVLMgPanelSlide mSlide;
    VT51::TSpritePtr mPlatePicture;
    VT51::TSpritePtr mShadow;
    std::unique_ptr<TVLMgScore> mScore;
    int mShownType = -1; // the type the picture shows, so the texture changes only with it
};
