// Fixture for atlas and proxy tests: the texture fixture's headless GL context, renderer,
// scratch folder and asset manager, plus opaque test images with a pattern that tells every
// pixel apart, and read-back of a drawn texture.
#pragma once

#include "texture/texture_fixture.h"

#include "ox/loader.h"
#include "ox/proxytexture.h"
#include "support/loader_test_context.h"

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VT51::test {

// The live proxy registered under the name, or null.
inline TProxyTexturePtr ProxyNamed(const str& name)
{
    return oxClassCast<TProxyTexture>(TTexture::InternalGet(name));
}

class AtlasTest : public TextureTest
{
protected:
    // Opaque pixels in which x, y and the seed each show in one channel.
    static std::vector<uint32_t> Pattern(int width, int height, uint32_t seed)
    {
        std::vector<uint32_t> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(0xFF000000u | uint32_t((x * 3) & 0xFF) << 16 | uint32_t((y * 3) & 0xFF) << 8 |
                                 ((seed * 40 + uint32_t(x + y) / 16) & 0xFF));
        return pixels;
    }

    // Writes a patterned PNG and answers its logical name.
    str WriteImage(const std::string& file, int width, int height, uint32_t seed)
    {
        mImages[file] = Pattern(width, height, seed);
        WritePng(file, width, height, mImages[file]);
        return Name(file);
    }

    // Runs the body with the loader thread started on a GL context shared with the test's, then
    // stops the thread (with the asset manager) while that context still lives.
    void WithLoaderThread(const std::function<void()>& body)
    {
        void* shared = mGl->CreateSharedContext();
        ASSERT_NE(shared, nullptr);
        {
            TSharedGlLoaderContext loaderContext(shared);
            TLoaderContextScope scope(&loaderContext);
            mManager->Idle(); // starts the loader thread
            ASSERT_TRUE(TLoader::GetInstance());
            body();
            mManager.reset();
        }
        mGl->DeleteSharedContext(shared);
    }

    // "anims/<stem>.xml" (walk.xml unless named): a 32 x 16 sheet cut into two 16 x 16 frames;
    // the third frame repeats the first. Answers the animation's logical name.
    str WriteWalk(const std::string& stem = "walk")
    {
        WriteImage("anims/" + stem + ".png", 32, 16, 8);
        std::ofstream(Path("anims/" + stem + ".xml")) << R"xml(<?xml version="1.0"?>
<sequence name="walk">
  <img name=")xml" << stem << R"xml(.png" w="32" h="16"/>
  <framelist>
    <frame name="a" x="0" y="0" w="16" h="16"/>
    <frame name="b" x="16" y="0" w="16" h="16"/>
    <frame name="c" x="0" y="0" w="16" h="16"/>
  </framelist>
</sequence>
)xml";
        return Name("anims/" + stem + ".xml");
    }

    // The sheet's pixels of frame 0 (x 0) or frame 1 (x 16) of a walk, row by row.
    std::vector<uint32_t> WalkFrame(const std::string& stem, int frame)
    {
        const std::vector<uint32_t>& sheet = mImages["anims/" + stem + ".png"];
        std::vector<uint32_t> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(sheet[size_t(y) * 32 + size_t(frame * 16 + x)]);
        return pixels;
    }

    // Draws the texture with its top-left corner at (0, 0), one texel per pixel, over black,
    // and answers the first mismatch against the expected pixels, or success.
    ::testing::AssertionResult DrawsAs(const TTexturePtr& texture, const std::vector<uint32_t>& expected, int width,
                                       int height, const TRect* source = nullptr)
    {
        TDrawSpec spec = TopLeftAt(0, 0, 1.0f);
        if (source)
        {
            spec.mFlags |= TDrawSpec::kSourceRect;
            spec.mSrcRect = *source;
        }
        DrawOnBlack(texture, spec);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const uint32_t want = expected[size_t(y) * size_t(width) + size_t(x)];
                if (!ColorNear(Pixel(x, y), want, 0))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                                                         << Pixel(x, y) << ", expected 0x" << want;
            }
        return ::testing::AssertionSuccess();
    }

    std::map<std::string, std::vector<uint32_t>> mImages;
};

} // namespace VT51::test
