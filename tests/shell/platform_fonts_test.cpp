// The fonts belong to the platform data: text finds its fonts there while the platform object
// lives, and nothing of them is left for the next one.
#include <gtest/gtest.h>

#include "ox/fontdata.h"
#include "ox/platform.h"
#include "ox/platformdata.h"
#include "support/debug_capture.h"
#include "support/scratch_platform.h"

namespace VT51::Testing {
namespace {

// A font file that does not exist: its first lookup in a cache says so, a cached one is silent.
constexpr const char* kMissingFont = "fonts/platform-fonts-test.mvec";

bool LookupReadTheFile()
{
    TDebugCapture capture;
    TFontData::GetCurrent().GetMvec(str(kMissingFont));
    return capture.Contains("Font fonts/platform-fonts-test.mvec not found");
}

TEST(PlatformFonts, TextUsesThePlatformDataFontsWhichGoWithThePlatformObject)
{
    TScratchResources resources;
    {
        TScratchPlatform platform;
        EXPECT_EQ(&TFontData::GetCurrent(), &TPlatform::GetInstance()->GetPlatformData()->GetFontData());
        EXPECT_TRUE(LookupReadTheFile());
        EXPECT_FALSE(LookupReadTheFile()) << "the font is cached while the platform object lives";
    }
    EXPECT_TRUE(LookupReadTheFile()) << "text without a platform object has a cache of its own";
    {
        TScratchPlatform second;
        EXPECT_TRUE(LookupReadTheFile()) << "a second platform object starts with no fonts";
    }
}

} // namespace
} // namespace VT51::Testing
