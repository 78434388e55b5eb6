// The tutorial file's "step" element read into a step's panel and lock descriptors.
#include <cstdlib>

#include "ox/xml.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/tutorialmanager.h"
#include "toolkit/localstring.h"
#include "toolkit/strutils.h"

using namespace VT51;
using kitchen::AttributeFlag;
using kitchen::AttributeInt;
using kitchen::AttributeText;

namespace {

using TLockDesc = TLRTutorialManager::TLockDesc;

// The fixed "unlock_place" texts: the mode of tables 1 to 6 and whether the car windows open.
struct TPlaceText
{
    // Compared as a whole, so "empty+car" does not match the entry "empty".
    const char* text;
    // kPlaceLocked here means the entry leaves the table modes as they are; it does not lock them
    // again.
    uint32_t tableMode;
    bool car;
};

constexpr TPlaceText kPlaceTexts[] = {
    {"all", TLockDesc::kPlaceUnlocked, false},     {"car", TLockDesc::kPlaceLocked, true},
    {"empty", TLockDesc::kPlaceIfEmpty, false},    {"not_empty", TLockDesc::kPlaceIfOccupied, false},
    {"empty+car", TLockDesc::kPlaceIfEmpty, true}, {"not_empty+car", TLockDesc::kPlaceIfOccupied, true},
    {"all+car", TLockDesc::kPlaceUnlocked, true},
};

// Writes over the modes already loaded: empty text, or text that matches no entry and has no digit
// 1 to 7, changes nothing. "137" opens tables 1 and 3 (slots 0 and 2) and the car windows, since
// digit 7 lands on slot 6, kCarSlot.
void LoadPlaces(const str& text, std::array<uint32_t, TLockDesc::kTableCount + 1>& places)
{
    if (text.empty())
        return;
    for (const TPlaceText& fixed : kPlaceTexts)
        if (text == fixed.text)
        {
            if (fixed.tableMode != TLockDesc::kPlaceLocked)
                for (int table = 0; table < TLockDesc::kTableCount; ++table)
                    places[table] = fixed.tableMode;
            if (fixed.car)
                places[TLockDesc::kCarSlot] = TLockDesc::kPlaceUnlocked;
            return;
        }
    // Any other text: every digit 1 to 7 names a table, 7 the car windows.
    for (int digit = 1; digit <= TLockDesc::kTableCount + 1; ++digit)
        if (text.find(uint32_t('0' + digit)) >= 0)
            places[digit - 1] = TLockDesc::kPlaceUnlocked;
}

// The text of the attribute unless it is missing or "none".
bool Named(const TiXmlElement& element, const char* name, str& text)
{
    text = AttributeText(&element, name);
    return !text.empty() && !(text == "none");
}

// The key is built from the step's file name: kTutorialLrSoupSit gives "tutorial_lr_soup_sit".
str StepText(eTutorial step)
{
    return LocalString(str("tutorial_") + TTags<eTutorial>::getTag(step));
}

} // namespace

void TLRTutorialManager::TLockDesc::load(const TiXmlElement& element)
{
    // A missing "lock_all" counts as locked, so the text is tested before the number; only a value
    // that reads as 0 opens everything.
    lockAll = AttributeText(&element, "lock_all").empty() || AttributeInt(&element, "lock_all") != 0;
    if (!lockAll)
        return;
    LoadPlaces(AttributeText(&element, "unlock_place"), places);
    unlockOrder = AttributeFlag(&element, "unlock_order");
    unlockMood = AttributeFlag(&element, "unlock_mood");
    unlockPickup = AttributeFlag(&element, "unlock_pickup");
    noCooking = AttributeFlag(&element, "no_cooking");
    str text;
    if (Named(element, "unlock_source", text))
        source = TTags<eProduct>::parse(text);
    if (Named(element, "unlock_station", text))
        station = TTags<eProduct>::parse(text);
    if (Named(element, "unlock_object", text))
    {
        // Reset first, so a number from an earlier load does not stick to a new object given
        // without a comma.
        objectNumber = 0;
        if (const int comma = text.find(uint32_t(',')); comma >= 0)
        {
            // The number is read before the text is cut at the comma: a name followed by ",3"
            // gives object number 3, and no digits after the comma give 0, every object of the
            // kind.
            objectNumber = unsigned(std::strtoul(text.substr(comma + 1).get_utf8(), nullptr, 10));
            text = text.substr(0, comma);
        }
        object = TTags<eObjectID>::parse(text);
    }
}

void TLRTutorialManager::TPanelDesc::load(const TiXmlElement& element, eTutorial step)
{
    hideAll = AttributeFlag(&element, "hide_all");
    if (hideAll)
        return;
    skipButton = AttributeInt(&element, "skip_button") != 0;
    skipTimer = kitchen::AttributeFloat(&element, "skip_timer");
    // A zero or negative time means no timer; running one would end the step on its first frame.
    hasSkipTimer = skipTimer > 0.0f;
    hintPosition = str_utils::strToPoint(AttributeText(&element, "hint_pos"), TPoint(0, 0));
    text = StepText(step);
    const str direction = AttributeText(&element, "arrow_dir");
    // An unknown direction still shows the arrow, which then keeps its earlier direction.
    arrowShown = !direction.empty() && !(direction == "none");
    if (!arrowShown)
        return;
    arrowPosition = str_utils::strToPoint(AttributeText(&element, "arrow_pos"), TPoint(0, 0));
    static const char* const kDirections[] = {"left", "right", "up", "down"};
    // The index is the stored value, so the order of the names matters: "up" gives 2, the field's
    // default.
    for (int index = 0; index < 4; ++index)
        if (direction == kDirections[index])
            arrowDirection = index;
}
