// The progress's level, previous level and path elements, kept when a shop test starts and put
// back when it ends: the test points them at the packs it reads, which its fixture frees.
#pragma once

#include "ox/xml.h"
#include "progress/userdata.h"

namespace shop_test {

class TKeptLevelElements
{
public:
    void Keep()
    {
        const TUserData* progress = TUserData::GetInstance();
        mLevel = progress->mLevelElement;
        mPreviousLevel = progress->mPrevLevelElement;
        mPath = progress->mPathElement;
    }

    void PutBack() const
    {
        TUserData* progress = TUserData::GetInstance();
        progress->mLevelElement = mLevel;
        progress->mPrevLevelElement = mPreviousLevel;
        progress->mPathElement = mPath;
    }

private:
    VT51::TiXmlElement* mLevel = nullptr;
    VT51::TiXmlElement* mPreviousLevel = nullptr;
    VT51::TiXmlElement* mPath = nullptr;
};

} // namespace shop_test
