// The program's loader context: the platform data makes the loader thread's OpenGL ES context
// in the drawing view's share group, keeps its state cache and lets it go.
#include "core/loader/platform_loader_context.h"

#include "ox/platformdata.h"

namespace VT51 {

namespace {

// The platform data's load-thread operations keep their state per thread, so they run even when
// the loader outlives the platform object.
class TPlatformLoaderContext final : public TLoaderContext
{
public:
    bool Initialize() override { return TPlatformData::InitializeLoadThread(); }
    void Idle() override { TPlatformData::IdleLoadThread(); }
    void Finalize() override { TPlatformData::FinalizeLoadThread(); }
};

} // namespace

TLoaderContext& PlatformLoaderContext()
{
    static TPlatformLoaderContext sContext;
    return sContext;
}

} // namespace VT51
