/*
 * Builds nested XML text from a level's entries: a line element wraps numbered customer elements,
 * whose attributes come from the entry's fields. Both numbers are part of the element names, and
 * customers start again at 1 in each line.
 */
#include "guest_lines.h"

namespace makeassets {
namespace {

std::string AttributeText(const char* name, int value)
{
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

std::string Element(int number, const sLineEntry& e)
{
    std::string xml = "      <customer" + std::to_string(number) + AttributeText("type", e.type) +
                      AttributeText("color", e.color) + AttributeText("count", e.count) + AttributeText("time", e.time) +
                      AttributeText("abs_time", e.absTime);
    // A slot keeps its own number when others are zero: orders 3, 0, 5, 0, 0 give order_1="3" and
    // order_3="5".
    for (int i = 0; i < 5; ++i)
        if (e.orders[i] != 0)
            xml += AttributeText(("order_" + std::to_string(i + 1)).c_str(), e.orders[i]);
    if (e.bonus != 0)
        xml += AttributeText("bonus", e.bonus);
    return xml + "/>\n";
}

std::string Line(int number, const std::vector<sLineEntry>& entries)
{
    if (entries.empty())
        return std::string();
    std::string xml = "    <line" + std::to_string(number) + ">\n";
    for (size_t i = 0; i < entries.size(); ++i)
        xml += Element(int(i + 1), entries[i]);
    return xml + "    </line" + std::to_string(number) + ">\n";
}

} // namespace

std::string GuestLines(const sLogRideLevel& level)
{
    return Line(1, level.singles) + Line(2, level.pairs) + Line(7, level.cars);
}

} // namespace makeassets
