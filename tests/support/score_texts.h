// Reading back the score texts that fly over a level: each as the string table made it, with the
// point it starts from, so tests compare what a player sees without knowing the texts' wording.
//
//   score.AddPenalty(TVec2(30, 400));
//   EXPECT_EQ((std::vector<TShownText>{{Label("customer_left", "20"), 80, 340}}), TakeTexts());
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ox/platform.h"
#include "ox/stringtable.h"
#include "toolkit/flytext.h"
#include "toolkit/storage.h"

namespace restaurant_test {

// A fly text as it shows: its text and the point it starts from.
struct TShownText
{
    std::string text;
    int x, y;
    bool operator<(const TShownText& other) const
    {
        return std::tie(text, x, y) < std::tie(other.text, other.x, other.y);
    }
    bool operator==(const TShownText& other) const = default;
};

// The fly texts made since the last call, sorted (the pool keeps no order), with the points they
// start from; they are gone afterwards.
inline std::vector<TShownText> TakeTexts()
{
    std::vector<TShownText> shown;
    for (TVLFlyText* text : TStorage<TVLFlyText>::mHolder)
    {
        text->Update(); // places the box: at the start the curves add nothing
        const VT51::TRect& box = text->GetSprite()->mBox;
        // The box is centred 120 left of and 100 above the start point.
        shown.push_back({text->GetSprite()->mTextGraphic->GetText().get_utf8(), (box.left + box.right) / 2 + 120,
                         (box.top + box.bottom) / 2 + 100});
    }
    TStorage<TVLFlyText>::DestroyAll();
    std::sort(shown.begin(), shown.end());
    return shown;
}

// The same, the texts alone.
inline std::vector<std::string> TakeTextStrings()
{
    std::vector<std::string> texts;
    for (const TShownText& shown : TakeTexts())
        texts.push_back(shown.text);
    return texts;
}

// The string table's text of the label with the arguments.
inline std::string Label(const char* label, const char* first = "", const char* second = "", const char* third = "")
{
    return VT51::TPlatform::GetInstance()->GetStringTable()->GetString(label, first, second, third).get_utf8();
}

// The texts in TakeTexts' order.
inline std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}
inline std::vector<TShownText> SortedShown(std::vector<TShownText> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace restaurant_test
