// TVLUaPanelStatus: the up-in-the-air status window ("UaPanelStatus", the child "uapanelstatus" of
// the screen window). It shows the recipe ticket (up to three slots, each a back, the wanted
// product's icon and, once tapped, the product's picture), the dish picture the ticket's products
// fly to when a set is complete, the combo timer that runs over the slot filled last, and the
// completed-sets counter (TVLMgScore). It talks with the level only through data-container values:
// it loads the ticket when the level asks ("ua_mg_load_products"), publishes each product's flight
// target and the timer bar's place, fills the slot of every product whose collect flight landed,
// empties the ticket into the dish once a set is complete and every collect flight is in, and
// decides whether the combo survived the set ("ua_mg_combo_bonus"); the counter takes the set
// count after the last dish flight has landed. When the counter first flies into place it resumes
// the tutorial step "collect_complete"; a combo started in the step "collect_timer" resumes that.
//
// Style keys: "start_pos_x", "start_pos_y", "end_pos_x", "end_pos_y", "move_speed" (pixels per
// second; only x slides), "pic_reward_pos_x", "pic_reward_pos_y", "ticket_%d_pos_x",
// "ticket_%d_pos_y", "icon_%d_pos_x", "icon_%d_pos_y", "product_%d_pos_x", "product_%d_pos_y"
// (slots 1 to 3), "timer_pos_x", "timer_pos_y", and the counter's own keys.
#pragma once

#include <array>
#include <memory>

#include "minigames/framework/panelslide.h"
#include "minigames/framework/score.h"
#include "ox/animatedsprite.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "ox/window.h"

class TVLUaPanelStatus : public VT51::TWindow
{
    OX_DYNAMIC_CLASS(TVLUaPanelStatus, VT51::TWindow)

    static constexpr const char* kTypeName = "UaPanelStatus";
    static constexpr unsigned kSlotCount = 3;

    // One slot of the recipe ticket.
    struct TProduct
    {
        bool collected = false;
        int number = 0;    // the product the slot waits for (0: none)
        VT51::str texture; // the product's picture, "{world}" left for the resources
        VT51::TSpritePtr back;
        VT51::TSpritePtr icon;
        VT51::TSpritePtr product;
    };

    TVLUaPanelStatus() = default;
    ~TVLUaPanelStatus() override;

    void Init(VT51::TWindowStyle& style) override;
    void PostChildrenInit(VT51::TWindowStyle& style) override;
    bool OnTaskAnimate() override;

    // The recipe's product count: the slots after the first n are hidden.
    void SetProductCount(unsigned count);
    // The dish, the combo timer and the slots join the sprite overlay; each once, however often
    // it is called (every run's start panel calls it).
    void RegisterSprites();
    // Slides in from the start position (also in the middle of a slide out).
    void Show() { mSlide.Show(); }
    void Hide() { mSlide.Hide(); }
    // Ready for a new run: no combo, the counter at 0, every slot empty, no landed product waiting.
    void Reset();
    // The frame's data-container exchange with the level: the ticket, the landed products, the set
    // into the dish, the counter.
    void UpdateProgress();
    // dt: seconds of the status clock, 0 while the tutorial holds the time.
    void UpdateCombo(float dt);
    void OnScoreShown();

    bool IsShowing() const { return mSlide.IsShowing(); }
    bool IsHiding() const { return mSlide.IsHiding(); }
    const VT51::TVec2& GetCurrentPosition() const { return mSlide.GetCurrent(); }
    bool IsComboActive() const { return mComboActive; }
    bool IsComboBroken() const { return mComboBroken; }
    int GetComboCount() const { return mComboCount; }
    float GetComboTime() const { return mComboTime; }
    unsigned GetProductCount() const { return mProductCount; }
    const TProduct& GetSlot(unsigned index) const { return mTicket[index]; }
    const VT51::TSpritePtr& GetDishPicture() const { return mDish; }
    const VT51::TAnimatedSpritePtr& GetComboTimer() const { return mComboTimer; }
    TVLMgScore* GetScore() const { return mScore.get(); }

private:
    void LoadTicket();
    // Marks the first slot waiting for that product collected; false when none waits for it.
    bool FillSlot(int number);
    void EmptyTicketIntoDish();
    void StartCombo(unsigned slot);
    void BreakCombo();
    void ResetCombo();
    void SetEmpty(TProduct& slot);

    TVLMgPanelSlide mSlide;
    bool mComboBroken = false;
    int mComboCount = 0;
    bool mComboActive = false;
    float mComboTime = 1.0f;
    float mComboElapsed = 0.0f;
    VT51::TSpritePtr mDish;
    VT51::TAnimatedSpritePtr mComboTimer;
    std::array<TProduct, kSlotCount> mTicket;
    unsigned mProductCount = kSlotCount;
    std::unique_ptr<TVLMgScore> mScore;
};
