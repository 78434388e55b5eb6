// The readable-words measure of the restaurant fixture: the words' pixels are found by drawing the
// frame with and without them, so whatever lies behind (a dark window, a bubble, a light floor)
// is what they are measured against.
#include <algorithm>
#include <cmath>

#include "support/restaurant_fixture.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"

using namespace VT51;

namespace restaurant_test {
namespace {

constexpr double kReadableContrast = 4.5;
constexpr int kFewestWordPixels = 150;
constexpr int kNear = 200;

double Luminance(uint32_t argb)
{
    auto channel = [](uint32_t value) {
        const double c = double(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(argb >> 16) + 0.7152 * channel(argb >> 8) + 0.0722 * channel(argb);
}

double Contrast(uint32_t a, uint32_t b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The visible texts on the layer or above.
std::vector<TSprite*> WordsOn(int layer)
{
    std::vector<TSprite*> words;
    for (const TSpritePtr& sprite : TSpriteHolder::GetInstance()->GetSprites())
        if (sprite->IsVisible() && sprite->GetLayer() >= layer && dynamic_cast<TSpriteText*>(sprite.get()))
            words.push_back(sprite.get());
    return words;
}

} // namespace

void RestaurantTest::ExpectReadableWordsNear(const TPoint& place, int wordsLayer, const std::string& what)
{
    const std::vector<TSprite*> words = WordsOn(wordsLayer);
    ASSERT_FALSE(words.empty()) << what << ": no words say why";
    const TRect area(std::max(0, place.x - kNear), std::max(0, place.y - kNear),
                     std::min(kScreenWidth, place.x + kNear), std::min(kScreenHeight, place.y + kNear));
    // The pixels of the area (row by row), drawn with or without the words.
    const auto drawn = [&](bool withWords) {
        for (TSprite* sprite : words)
            sprite->SetVisible(withWords);
        Draw();
        std::vector<uint32_t> pixels;
        PickedBounds(area, [&pixels](uint32_t colour) {
            pixels.push_back(colour);
            return false;
        });
        for (TSprite* sprite : words)
            sprite->SetVisible(true);
        return pixels;
    };
    const std::vector<uint32_t> with = drawn(true);
    const std::vector<uint32_t> without = drawn(false);
    std::vector<double> contrasts;
    for (size_t at = 0; at < with.size() && at < without.size(); ++at)
        if (with[at] != without[at])
            contrasts.push_back(Contrast(with[at], without[at]));
    ASSERT_GE(int(contrasts.size()), kFewestWordPixels) << what << ": the words hardly show near the place";
    std::sort(contrasts.begin(), contrasts.end());
    const double core = contrasts[contrasts.size() * 3 / 4];
    EXPECT_GE(core, kReadableContrast) << what << ": the words' core has a contrast of " << core;
}

} // namespace restaurant_test
