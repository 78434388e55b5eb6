// TVLStackerPanelStatus: the stacker status window ("StackerPanelStatus", the child
// "stackerpanelstatus" of the screen window). It slides in along x when play begins and out when
// the screen leaves, on the level-time clock, which the game pause does not stop; it shows a
// background, a dish holder and the level's dish (overlay sprites at fixed screen places) and
// carries the completed-sets counter (TVLMgScore). It talks with the level only through
// data-container values: it writes "stacker_mg_timer_pos_x/_y" (whole numbers) and
// "stacker_mg_dish_pos_x/_y" once in Init, before the level is made, and every frame takes
// "stacker_mg_curr_subs" when "stacker_mg_update_subs" is set and no product picture is still
// flying to the dish. The counter's first showing resumes the tutorial step "collect_dish_1",
// a changed count "collect_dish_2".
//
// Style keys: "start_pos_x", "start_pos_y", "end_pos_x", "end_pos_y", "move_speed",
// "pic_background_texture/_layer/_pos_x/_pos_y", "pic_holder_texture/_layer/_pos_x/_pos_y",
// "pic_dish_layer/_pos_x/_pos_y" (the texture is the level file's "dish_texture"),
// "timer_pos_x", "timer_pos_y", and the counter's own keys.
#pragma once

#include <memory>

#include "minigames/framework/panelslide.h"
#include "minigames/framework/score.h"
#include "ox/sprite.h"
#include "ox/vectors.h"
#include "ox/window.h"

class TVLStackerPanelStatus : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TVLStackerPanelStatus, VT51::TWindow)

    static constexpr const char* kTypeName = "StackerPanelStatus";

    TVLStackerPanelStatus() = default;
    ~TVLStackerPanelStatus() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    bool OnTaskAnimate() override;

    // The three pictures join the overlay (each once, however often it is called).
    void RegisterSprites();
    // Slides in from the start position.
    void Show();
    // Slides out from wherever it is.
    void Hide();
    void Reset();
    // One step of each slide; true when it has arrived.
    bool Showing(float dt);
    bool Hiding(float dt);
    // The counter takes the set count once every flying picture has landed.
    void UpdateProgress();
    void OnScoreShown();
    void OnScoreChanged();

    bool IsShowing() const { return mSlide.IsShowing(); }
    bool IsHiding() const { return mSlide.IsHiding(); }
    const VT51::TVec2& GetCurrentPosition() const { return mSlide.GetCurrent(); }
    const VT51::TSpritePtr& GetBackground() const { return mBackground; }
    const VT51::TSpritePtr& GetHolder() const { return mHolder; }
    const VT51::TSpritePtr& GetDish() const { return mDish; }
    TVLMgScore* GetScore() const { return mScore.get(); }

private:
    TVLMgPanelSlide mSlide;
    VT51::TSpritePtr mBackground;
    VT51::TSpritePtr mHolder;
    VT51::TSpritePtr mDish;
    std::unique_ptr<TVLMgScore> mScore;
};
