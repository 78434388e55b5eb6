// The hook through which the renderer reports texture use: the front end announces each frame
// and reads a per-frame figure of texture upload traffic; the draw cache announces the texture
// of every batch it sends. The tracker in use records nothing (TNullTextureTracker), so the
// renderer's thrash statistics read 0; a measuring tracker can take its place here.
#pragma once

#include "ox/texture.h"

#include <cstdint>

class TTextureTracker
{
public:
    // The process-wide tracker, made on the first call and kept until the process ends.
    static TTextureTracker* GetInstance();

    virtual void StartFrame() = 0;
    virtual void StartDrawing(const VT51::TTexturePtr& texture) = 0;
    // Bytes of texture uploads in the frame.
    virtual uint32_t GetFrameThrash() = 0;
    virtual void Release() = 0;
    virtual ~TTextureTracker() = default;
};

class TNullTextureTracker : public TTextureTracker
{
public:
    void StartFrame() override {}
    void StartDrawing(const VT51::TTexturePtr&) override {}
    uint32_t GetFrameThrash() override { return 0; }
    void Release() override {}
};
