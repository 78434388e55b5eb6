// The process ending while the loader thread serves: a library's exit() (the window system's
// error handler, a fatal error) runs the exit handlers without the platform object's tear-down,
// so the loader is never deleted. Its thread must have ended before the process's static objects
// are destroyed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "ox/loader.h"
#include "support/loader_test_context.h"

namespace VT51::test {
namespace {

// A context that needs no device: the thread serves at once.
class TNoDeviceLoaderContext : public TLoaderContext
{
public:
    bool Initialize() override { return true; }
    void Idle() override {}
    void Finalize() override {}
};

// Registered before the loader exists, so it runs after the static objects made later are
// destroyed: by then the loader thread has ended.
void CheckTheLoaderThreadEndedBeforeStaticsDie()
{
    const TLoader* loader = TLoader::GetInstance();
    if (!loader || loader->IsServing())
        _exit(3);
}

[[noreturn]] void ExitWhileTheLoaderServes()
{
    std::atexit(&CheckTheLoaderThreadEndedBeforeStaticsDie);
    static TNoDeviceLoaderContext sContext;
    TLoaderContextScope scope(&sContext);
    // The process ends as a library's exit() ends it: the loader is never deleted.
    new TLoader;
    // Past its start (no start-up delay): the thread waits for work.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::exit(0);
}

TEST(LoaderExit, ExitWhileTheLoaderServesEndsItsThreadBeforeStaticsDie)
{
    // A fresh process: no loader exists before the statement runs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileTheLoaderServes(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace VT51::test
