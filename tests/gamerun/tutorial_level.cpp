/*
 * Edits one level of the pack as plain text, with no XML parser: the guest lines are swapped
 * first, then values in the opening tag, and the whole file is written back over itself.
 */
#include "tutorial_level.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace VT51::Testing {

void WriteTutorialLevel(const std::filesystem::path& assets)
{
    const std::filesystem::path pack = assets / "config/levels/version1/pack2.xml";
    std::string text;
    {
        std::ifstream in(pack, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The space after the name keeps a longer one such as level10 from matching.
    const size_t begin = text.find("<level1 ");
    const size_t lines = text.find("<line1>", begin);
    const size_t end = text.find("</level1>", begin);
    // A missing line1 gives npos, the largest size_t, so lines < end catches that case too.
    ASSERT_TRUE(begin != std::string::npos && lines < end && end != std::string::npos) << pack;
    // The pack's kitchen and seats stay; the shift is 60 seconds of goal 100, and only the two
    // tutorial parties come.
    const std::string parties =
        "<line1>\n"
        "      <customer1 type=\"1\" color=\"1\" count=\"1\" time=\"18\" abs_time=\"2\" order_1=\"5\"/>\n"
        "      <customer2 type=\"2\" color=\"2\" count=\"1\" time=\"18\" abs_time=\"20\" order_1=\"17\"/>\n"
        "    </line1>\n  ";
    text.replace(lines, end - lines, parties);
    const size_t head = text.find('>', begin);
    std::string level = text.substr(begin, head - begin);
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"level_time", "60"}, {"goal", "100"},
                                     {"min_goal", "75"}, {"expert", "200"}})
    {
        // The leading space keeps "goal" from matching inside "min_goal". The value starts the
        // key's length plus 3 further on, past the space, equals sign and quote: 7 for "goal".
        const size_t at = level.find(" " + key + "=\"");
        ASSERT_NE(std::string::npos, at) << key;
        const size_t from = at + key.size() + 3;
        level.replace(from, level.find('"', from) - from, value);
    }
    text.replace(begin, head - begin, level);
    std::ofstream(pack, std::ios::binary) << text;
}

}  // namespace VT51::Testing
