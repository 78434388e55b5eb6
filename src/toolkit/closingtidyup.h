// TClosingTidyUp: when after closing time nothing but dirty dishes keeps a level open (in the
// heroine's hands, or on tables whose guests have gone), she bins them herself once they have
// stood there a while with none of them cleared: nothing the player would have to guess keeps the
// level from its panel. The clearing points stay the player's to earn: what is binned scores nothing.
// Both worlds' levels ask it every frame with how many dirty dishes alone keep them open.
#pragma once

class TClosingTidyUp
{
public:
    // Game seconds the dishes stand, none of them cleared, before she bins them.
    static constexpr float kDelay = 10.0f;

    // `left`: the dirty dishes that alone keep the closed level open, 0 while anything else does.
    // True on the frame she is to bin them; the wait then starts anew.
    bool Update(int left, float dt)
    {
        if (left == 0 || left != mLeft)
        {
            // Nothing left to tidy, or the player has just cleared one: the wait starts anew.
            mLeft = left;
            mWait = 0.0f;
            return false;
        }
        mWait += dt;
        if (mWait < kDelay)
            return false;
        mWait = 0.0f;
        mLeft = 0;
        return true;
    }

private:
    float mWait = 0.0f;
    int mLeft = 0;
};
