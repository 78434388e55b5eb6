#pragma once
// The pirate ship's apprentice on duty with nothing he can do: six orders wait in the kitchen
// list, every station he could use is busy, and the floor is open. Once he stands at home every
// frame plans afresh (the PrepareQueue path) and finds nothing. Shared by the allocation test and
// the benchmark of those frames; the kitchen processor must exist before it is built.
#include "pirateship/sim/apprentice.h"
#include "pirateship/sim/kitchenorders.h"
#include "progress/userdata.h"

namespace ps_test {

class TIdleApprenticeKitchen
{
public:
    TIdleApprenticeKitchen()
    {
        for (int code : {1100, 10100, 20100, 5, 6, 11100})
            TPSKitchenProcessor::GetInstance()->AddOrder(code);
        for (int y = 0; y < TWalkGrid::kRows; ++y)
            for (int x = 0; x < TWalkGrid::kColumns; ++x)
                mHelper.WalkGrid().SetWalkable({x, y}, true);
        mHelper.mRawLeft1 = mHelper.mRawRight1 = mHelper.mBatter = &mRaw;
        mHelper.mMainLeft1 = &mMainLeft1;
        mHelper.mMainLeft2 = &mMainLeft2;
        mHelper.mMainRight1 = &mMainRight1;
        mHelper.mMainRight2 = &mMainRight2;
        mHelper.mMainRight3 = &mMainRight3;
        mHelper.mColaLeft = &mColaLeft;
        mHelper.mColaRight = &mColaRight;
        mHelper.mKetta = &mKetta;
    }

    TPSKettaApprentice& Helper() { return mHelper; }
    static VT51::TVec2 Home() { return TWalkGrid::CalcNetToScreen(TPSKettaApprentice::kHomeCell); }

    // Puts him on duty and lets him walk in, frames of `step` seconds, until he stands at home;
    // false when he does not get there within 2000 frames.
    bool WalkHome(float step)
    {
        TUserData::GetInstance()->mLevelData.mApprenticeActive = true;
        for (int frame = 0; frame < 2000 && !AtHome(); ++frame)
            mHelper.Update(step);
        return AtHome();
    }

private:
    // A kitchen object that is never ready: a busy station.
    class TBusyObject : public TPSGameObject
    {
    public:
        bool IsAIReady() override { return false; }
    };

    bool AtHome() { return mHelper.GetState() == TPSKettaApprentice::kStateStand && mHelper.GetPosition() == Home(); }

    TBusyObject mRaw, mMainLeft1, mMainLeft2, mMainRight1, mMainRight2, mMainRight3, mColaLeft, mColaRight, mKetta;
    TPSKettaApprentice mHelper;
};

} // namespace ps_test
