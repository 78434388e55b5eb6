// A texture the main thread has drawn keeps a place in the device's recently-used list and in
// the main thread's state cache. When its last reference goes on another thread (the loader's),
// its data is handed to the main thread and deleted there, never under the main thread's draws.
#include "texture_fixture.h"

#include "core/texture/texturedata.h"
#include "gles/glestexturedata.h"
#include "ox/oxos.h"
#include "ox/thread.h"

namespace VT51::test {
namespace {

// A thread that lets go of the texture it is given.
class TDroppingThread : public TThread
{
public:
    explicit TDroppingThread(TTexturePtr texture) : mTexture(std::move(texture)) {}
    ~TDroppingThread() override { KillThreadAndWait(); }

protected:
    void Task(const std::atomic<bool>*) override { mTexture.reset(); }

private:
    TTexturePtr mTexture;
};

bool InRecentlyUsedList(const TGLESTextureData* data)
{
    for (const TGLESTextureData* each = TGLESTextureData::GetMostRecentTexture(); each; each = each->GetNextOlder())
        if (each == data)
            return true;
    return false;
}

TEST_F(TextureTest, ATextureLetGoOnAnotherThreadIsDeletedOnTheMainThread)
{
    oxSetThreadId();
    ASSERT_EQ(oxThreadId(), 0) << "the test runs on the main thread";
    WritePng("drawn.png", 2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu});
    WritePng("next.png", 2, 2, {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu});
    TTexturePtr texture = TSurfaceTexture::Get(Name("drawn.png"), true);
    TTexturePtr next = TSurfaceTexture::Get(Name("next.png"), true);
    ASSERT_TRUE(texture && next);
    DrawOnBlack(texture, TopLeftAt(0, 0, 1.0f));
    DrawOnBlack(next, TopLeftAt(0, 0, 1.0f)); // the drawing lets go of the first
    mManager->Idle();
    auto* data = static_cast<TGLESTextureData*>(texture->GetDeviceData());
    ASSERT_TRUE(InRecentlyUsedList(data));
    ASSERT_EQ(texture.use_count(), 1);

    TDroppingThread thread(std::move(texture));
    ASSERT_EQ(thread.StartTask(), 0);
    thread.KillThreadAndWait();
    EXPECT_TRUE(InRecentlyUsedList(data)) << "deleted off the main thread";

    DeleteHandedBackTextureData();
    EXPECT_FALSE(InRecentlyUsedList(data));
}

} // namespace
} // namespace VT51::test
