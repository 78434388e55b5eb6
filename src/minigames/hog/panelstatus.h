// TVLHogPanelStatus: the hidden-object status window ("HogPanelStatus", the child
// "hogpanelstatus" of the screen window). It slides in when play begins and out when it ends,
// and shows what to find and how far the run has come: the order list (TVLHogOrderList), the
// progress picture (the level's dish, filling from the left as found objects land), the reward
// picture to which a finished set flies, the combo timer (its frames run out while the player
// may still find the next object of a set and keep the combo), and the completed-sets counter
// (TVLMgScore). It answers the level's pick filter: only objects of shown order lines can be
// picked.
//
// It talks with the level and the flights only through data-container values (hogkeys): it
// takes "hog_mg_found_object", "hog_mg_item_collected", "hog_mg_dish_collected" and
// "hog_mg_create_bonus_dish" every frame, counts "hog_mg_curr_subs" and raises
// "hog_mg_combo_bonus", and publishes once where found objects fly and where the level's timer
// goes. Each dish that lands counts one set, also when several land in one frame.
//
// Style keys: "start_pos_x", "start_pos_y", "end_pos_x", "end_pos_y", "move_speed" (only x
// slides); "pic_background_texture/_layer/_pos_x/_pos_y", "pic_holder_texture/_layer/_pos_x/
// _pos_y", "pic_reward_layer/_pos_x/_pos_y", "pic_progress_back_texture/_layer/_pos_x/_pos_y",
// "pic_progress_layer/_pos_x/_pos_y", "pic_combo_timer_texture/_layer/_pos_x/_pos_y" (an animated
// texture); the order keys of THogOrderParams; "timer_pos_x", "timer_pos_y"; the counter's keys.
// The reward and progress pictures take the level file's "dish_texture".
#pragma once

#include <memory>

#include "minigames/framework/panelslide.h"
#include "minigames/framework/score.h"
#include "minigames/hog/orderlist.h"
#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "ox/window.h"

class TVLHogPanelStatus : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TVLHogPanelStatus, VT51::TWindow)

public:
    static constexpr const char* kTypeName = "HogPanelStatus";

    using sOrder = THogOrder;
    using sOrderParams = THogOrderParams;
    using eOrderState = eHogOrderState;

    TVLHogPanelStatus() = default;
    ~TVLHogPanelStatus() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    bool OnTaskAnimate() override;

    // Slides in from the start position (also in the middle of a slide out).
    void Show() { mSlide.Show(); }
    void Hide() { mSlide.Hide(); }
    // One step of each slide; true when it has arrived.
    bool Showing(float dt) { return mSlide.Showing(dt); }
    bool Hiding(float dt) { return mSlide.Hiding(dt); }
    // A new run: the orders again from the level file, no combo, the counter and the progress at
    // 0.
    void Reset();
    // The pictures join the sprite overlay (once, however often it is called).
    void RegisterSprites();
    // The order lines again from the level file.
    void LoadOrders();
    sOrder* FindOrder(const VT51::str& label) { return mOrders.Find(label); }
    // Takes a found object's label and moves the lines.
    void UpdateOrders(float dt);
    void UpdateOrdersVisibility() { mOrders.UpdateVisibility(); }
    // Counts the objects and dishes that have landed since the last frame.
    void UpdateProgress();
    void StartCombo();
    void UpdateCombo(float dt);
    void ResetCombo();
    void BreakCombo();
    void OnScoreShown();
    // The level's pick filter: true only for the label of a shown order line.
    bool AllowPickObject(VT51::str label);

    bool IsShowing() const { return mSlide.IsShowing(); }
    bool IsHiding() const { return mSlide.IsHiding(); }
    const VT51::TVec2& GetCurrentPosition() const { return mSlide.GetCurrent(); }
    int GetProgressCount() const { return mProgressCount; }
    bool IsComboBroken() const { return mComboBroken; }
    float GetComboTime() const { return mComboTime; }
    float GetComboElapsed() const { return mComboElapsed; }
    const VT51::TSpritePtr& GetBackground() const { return mBackground; }
    const VT51::TSpritePtr& GetHolder() const { return mHolder; }
    const VT51::TSpritePtr& GetReward() const { return mReward; }
    const VT51::TSpritePtr& GetProgressBack() const { return mProgressBack; }
    const VT51::TSpritePtr& GetProgress() const { return mProgress; }
    const VT51::TAnimatedSpritePtr& GetComboTimer() const { return mComboTimer; }
    TVLMgScore* GetScore() const { return mScore.get(); }
    const TVLHogOrderList& GetOrders() const { return mOrders; }

private:
    // One found object has landed: the progress counts on, a full set flies to the reward.
    void CountItem(int pointsForSub);
    void ShowProgress(float fraction);

    TVLMgPanelSlide mSlide;
    int mProgressCount = 0;
    bool mComboBroken = false;
    float mComboTime = 1.0f;
    float mComboElapsed = 0.0f;
    VT51::TSpritePtr mBackground;
    VT51::TSpritePtr mHolder;
    VT51::TSpritePtr mReward;
    std::unique_ptr<TVLMgScore> mScore;
    TVLHogOrderList mOrders;
    sOrderParams mOrderParams;
    VT51::TSpritePtr mProgressBack;
    VT51::TSpritePtr mProgress;
    VT51::TAnimatedSpritePtr mComboTimer;
    VT51::str mDishTexture;       // the level file's "dish_texture": what the set flights carry
    bool mPointsReported = false; // a set size below 1 is reported once
};
