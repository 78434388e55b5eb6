// The program's loader context: the platform data makes the loader thread's OpenGL ES context
// in the drawing view's share group, keeps its state cache and lets it go.
#include "core/loader/platform_loader_context.h"

#include "ox/platform.h"
#include "ox/platformdata.h"

namespace VT51 {

namespace {

TPlatformData* PlatformData()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetPlatformData() : nullptr;
}

class TPlatformLoaderContext final : public TLoaderContext {
public:
    bool Initialize() override { return TPlatformData::InitializeLoadThread(); }
    void Idle() override
    {
        if (TPlatformData* data = PlatformData())
            data->IdleLoadThread();
    }
    void Finalize() override
    {
        if (TPlatformData* data = PlatformData())
            data->FinalizeLoadThread();
    }
};

} // namespace

TLoaderContext& PlatformLoaderContext()
{
    static TPlatformLoaderContext sContext;
    return sContext;
}

} // namespace VT51
