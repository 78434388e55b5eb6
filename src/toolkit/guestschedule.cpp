/*
 * Turns the line and customer elements of a level into two flat lists. Each line is walked by
 * numbered child names, each entry is read into a plain struct, and the line number decides which
 * list takes it. The walk-in list is sorted by time once all lines are read; the car list is left
 * as read.
 */
#include "toolkit/guestschedule.h"

#include <algorithm>
#include <cstdlib>

#include "ox/str.h"
#include "ox/xml.h"

using namespace VT51;

namespace {

constexpr int kWalkInLines = 6;
constexpr int kCarLine = 7;
constexpr int kMaxEntries = 100;

// Gives an empty text for a missing attribute, because atoi and atof must not be handed null; both
// turn the empty text into 0.
const char* Text(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

int Int(const TiXmlElement* element, const char* name)
{
    return std::atoi(Text(element, name));
}

float Float(const TiXmlElement* element, const char* name)
{
    return float(std::atof(Text(element, name)));
}

TGuestEntry ReadEntry(const TiXmlElement* element)
{
    static constexpr const char* kOrderNames[5] = {"order_1", "order_2", "order_3", "order_4", "order_5"};
    TGuestEntry entry;
    entry.type = Int(element, "type");
    entry.color = Int(element, "color");
    entry.count = Int(element, "count");
    for (int i = 0; i < 5; ++i)
        entry.orders[i] = Int(element, kOrderNames[i]);
    entry.time = Float(element, "time");
    entry.absTime = Float(element, "abs_time");
    entry.bonus = Int(element, "bonus");
    return entry;
}

} // namespace

TGuestSchedule ReadGuestSchedule(const TiXmlElement* level)
{
    TGuestSchedule schedule;
    // A null level fails the condition before the first pass, so both lists stay empty.
    for (int line = 1; level && line <= kCarLine; ++line)
    {
        const TiXmlElement* lineElement = level->FirstChildElement(str::getFormatted("line%d", line));
        for (int n = 1; lineElement && n <= kMaxEntries; ++n)
        {
            const TiXmlElement* element = lineElement->FirstChildElement(str::getFormatted("customer%d", n));
            // Entries after a gap in the numbering are not read: with customer1, customer2 and
            // customer4, two are taken.
            if (!element)
                break;
            const TGuestEntry entry = ReadEntry(element);
            // Cars skip the colour test, so a car with colour 0 is kept.
            if (line == kCarLine)
                schedule.cars.push_back(entry);
            else if (line <= kWalkInLines && entry.color != 0)
                schedule.walkIns.push_back(entry);
        }
    }
    std::stable_sort(schedule.walkIns.begin(), schedule.walkIns.end(),
                     [](const TGuestEntry& a, const TGuestEntry& b) { return a.absTime < b.absTime; });
    return schedule;
}
