// Texts that change every frame (scores, clocks) within the storage they already hold draw from
// the glyph atlas without the heap: the new text is laid out and drawn into the lists, lines and
// key tables the earlier texts left, once texts as long have been shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ox/cachedtextgraphic.h"
#include "render/render_fixture.h"
#include "support/alloc_counter.h"

namespace VT51::test {
namespace {

constexpr int kTexts = 6;
constexpr int kFrames = 24;

// The text of a line on a frame: the same number of characters on every frame.
std::string ScoreText(int line, int frame)
{
    char text[64];
    std::snprintf(text, sizeof text, "%2d: the score is %07d", line + 1, (frame * 7919 + line * 104729) % 10000000);
    return text;
}

// How the caller hands a frame's text over: a text object made before (its making is the
// caller's cost), or bytes copied into the text's own storage.
enum class EHandOver
{
    kSetMadeText,
    kAssignBytes,
};

class ChangingTextAllocations : public RenderTest, public ::testing::WithParamInterface<EHandOver>
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        for (int i = 0; i < kTexts; ++i)
            mTexts.push_back(std::make_unique<TCachedTextGraphic>(str(ScoreText(i, 0).c_str()), 240, 18, 0, str(), 14,
                                                                  TColor(0.1f, 0.1f, 0.2f, 1.0f)));
        // The frames' texts, made before the frames are counted.
        for (int frame = 0; frame < kFrames; ++frame)
            for (int i = 0; i < kTexts; ++i)
            {
                mFrameBytes.push_back(ScoreText(i, frame + 1));
                mFrameTexts.push_back(str(mFrameBytes.back().c_str()));
            }
    }
    void TearDown() override
    {
        mTexts.clear();
        RenderTest::TearDown();
    }

    // Frames of the sequence, each text changed and drawn once; answers the allocations the
    // texts' changes and draws made (the device's own work at the frame's end is the renderer's,
    // and its driver's, counted by the renderer's tests).
    size_t Frames()
    {
        size_t allocations = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            BeginFrame();
            mRenderer->Begin2d();
            for (int i = 0; i < kTexts; ++i)
            {
                const size_t at = size_t(frame * kTexts + i);
                TAllocationCount count;
                if (GetParam() == EHandOver::kSetMadeText)
                    mTexts[size_t(i)]->SetText(mFrameTexts[at]);
                else
                    mTexts[size_t(i)]->AssignText(mFrameBytes[at]);
                mTexts[size_t(i)]->Draw(TVec2(4.0f, 4.0f + 20.0f * float(i)), 18, 1.0f, 1.0f, nullptr);
                allocations += count.Count();
            }
            mRenderer->End2d();
            EndFrame(false);
        }
        return allocations;
    }

    std::vector<std::unique_ptr<TCachedTextGraphic>> mTexts;
    std::vector<str> mFrameTexts;
    std::vector<std::string> mFrameBytes;
};

TEST_P(ChangingTextAllocations, TextsChangedEveryFrameWithinTheirStorageAllocateNothing)
{
    // The first pass: the glyphs reach the atlas, the lists their lengths, and every text keeps
    // changing, drawn from glyphs.
    Frames();
    for (const auto& text : mTexts)
        ASSERT_TRUE(text->IsDrawingGlyphs());

    const size_t allocations = Frames();
    EXPECT_EQ(allocations, 0u) << "over " << kFrames << " frames of " << kTexts << " changing texts";
    for (const auto& text : mTexts)
        EXPECT_TRUE(text->IsDrawingGlyphs());
}

INSTANTIATE_TEST_SUITE_P(HandOvers, ChangingTextAllocations,
                         ::testing::Values(EHandOver::kSetMadeText, EHandOver::kAssignBytes));

} // namespace
} // namespace VT51::test
