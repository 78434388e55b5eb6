// A 2D drawing pass for a window's Draw: begun here unless one is already open (then the caller
// that opened it ends it), ended when the object goes.
//   void TMyWindow::Draw() { T2dPass pass; if (pass) mSprite->Draw(VT51::TDrawSpec(), -1); }
#pragma once

#include "ox/renderer.h"

class T2dPass
{
public:
    T2dPass()
    {
        VT51::TRenderer* renderer = VT51::TRenderer::GetExistingInstance();
        mOpen = renderer && (renderer->In2d() || (mBegan = renderer->Begin2d()));
    }
    ~T2dPass()
    {
        if (mBegan)
            VT51::TRenderer::GetExistingInstance()->End2d();
    }
    T2dPass(const T2dPass&) = delete;
    T2dPass& operator=(const T2dPass&) = delete;

    explicit operator bool() const { return mOpen; }

private:
    bool mBegan = false;
    bool mOpen = false;
};
