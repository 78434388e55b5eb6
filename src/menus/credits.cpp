#include "menus/credits.h"

#include <algorithm>

#include "menus/credits_text.h"
#include "ox/cachedtextgraphic.h"
#include "ox/platform.h"
#include "ox/renderer.h"
#include "ox/textgraphic.h"
#include "ox/windowmanager.h"
#include "ox/windowstyle.h"

using namespace VT51;

namespace {

const TColor kOpaqueWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr int kRedrawMs = 16;

int Whole(double value)
{
    return int(value);
}

// The text followed by itself, so a pass can run into the next without a gap.
str Doubled(const std::string& text)
{
    return str((text + text).c_str());
}

} // namespace

TCredits::TCredits() = default;
TCredits::~TCredits() = default;

str TCredits::HeaderColourText(const TColor& colour)
{
    const auto channel = [](float value) { return int(value * 255.0f); };
    return str::getFormatted("%02x%02x%02x%02x", channel(colour.r), channel(colour.g), channel(colour.b),
                             channel(colour.a));
}

void TCredits::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    ReadStyle(style);
    BuildColumns();
    mStarted = false;
    mStartTime = 0;
    StartWindowAnimation(kRedrawMs, TAnimTask::kRepeatFromNow);
}

void TCredits::ReadStyle(TWindowStyle& style)
{
    mLoopTime = Whole(style.GetNumber("time", 0.0));
    mIntroPause = Whole(style.GetNumber("intropause", 0.0));
    mColumnGap = Whole(style.GetNumber("columngap", 0.0));
    mColumnWidth = Whole(style.GetNumber("columnwidth", 0.0));
    mFont = style.GetString("font", str());
    // The font size divides (lines per window, lines scrolled): at least one pixel.
    mFontSize = std::max(1, Whole(style.GetNumber("fontsize", 16.0)));
    mFontColour = style.GetColor("fontcolor", kOpaqueWhite);
    mHeaderColour = HeaderColourText(style.GetColor("headercolor", kOpaqueWhite));
    mFileName = style.GetString("file", str());
}

void TCredits::BuildColumns()
{
    TCreditsText columns{"\n", "\n", "\n"};
    ReadCreditsFile(mFileName, mHeaderColour, columns);
    // Blank lines after the last entry let it scroll fully off before the start comes round.
    const int height = std::max(0, GetWindowHeight());
    const std::string tail(size_t(height / mFontSize), '\n');
    for (std::string* column : {&columns.left, &columns.right, &columns.centre})
        *column += tail;

    // Scrolled every frame: a cached text draws its lines as quads of single glyphs kept on the
    // text cache's pages, instead of rasterising every line at every frame.
    const auto make = [&](const std::string& text, int width) {
        return std::make_unique<TCachedTextGraphic>(Doubled(text), unsigned(std::max(0, width)), unsigned(height),
                                                    kHAlignCenter, mFont, unsigned(mFontSize), mFontColour);
    };
    mLeft = make(columns.left, mColumnWidth);
    mRight = make(columns.right, mColumnWidth);
    mCentre = make(columns.centre, GetWindowWidth());
    TRect bounds;
    mLeft->GetTextBounds(&bounds, 1.0f);
    mLoopHeight = bounds.bottom / 2;
}

uint32_t TCredits::Now() const
{
    const TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetTime() : 0;
}

float TCredits::GetScroll() const
{
    if (!mStarted)
        return 0.0f;
    return CreditsScroll(Now() - mStartTime, mIntroPause, mLoopTime, mLoopHeight);
}

void TCredits::Draw()
{
    if (!mStarted)
    {
        mStarted = true;
        mStartTime = Now();
    }
    TRenderer* renderer = TRenderer::GetExistingInstance();
    if (!mLeft || !renderer || !renderer->Begin2d())
        return;
    const float lines = GetScroll() / float(mFontSize);
    const int width = GetWindowWidth();
    // One line above the window's top and one below its bottom, so lines slide in and out whole.
    const unsigned drawHeight = unsigned(std::max(0, GetWindowHeight() + 2 * mFontSize));
    const float y = -float(mFontSize);
    const struct
    {
        TTextGraphic* graphic;
        int x;
    } columns[] = {{mLeft.get(), CreditsLeftColumnX(width, mColumnGap, mColumnWidth)},
                   {mRight.get(), CreditsRightColumnX(width, mColumnGap)},
                   {mCentre.get(), 0}};
    for (const auto& column : columns)
    {
        column.graphic->SetScroll(lines);
        column.graphic->Draw(TVec2(float(column.x), y), drawHeight, 1.0f, 1.0f, nullptr);
    }
    renderer->End2d();
}

bool TCredits::OnTaskAnimate()
{
    if (TWindowManager* windows = TWindowManager::GetInstance())
        windows->InvalidateScreen();
    return true;
}
