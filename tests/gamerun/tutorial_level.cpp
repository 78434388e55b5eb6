#include "tutorial_level.h"

#include <fstream>
#include <iterator>
#include <string>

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
    const size_t begin = text.find("<level1 ");
    const size_t end = text.find("</level1>");
    ASSERT_TRUE(begin != std::string::npos && end != std::string::npos) << pack;
    const std::string level =
        "<level1 level_time=\"60\" goal=\"100\" min_goal=\"75\" expert=\"200\" apprentice_points=\"25\" "
        "is_main_right_st1=\"1\" is_mr_prod1=\"1\" is_mc_prod1=\"1\">\n"
        "    <places><place x=\"23\" y=\"24\" type=\"2\"/><place x=\"32\" y=\"24\" type=\"3\"/>"
        "<place x=\"36\" y=\"26\" type=\"4\"/><place x=\"44\" y=\"26\" type=\"5\"/></places>\n"
        "    <line1>\n"
        "      <customer1 type=\"1\" color=\"1\" count=\"1\" time=\"18\" abs_time=\"2\" order_1=\"5\"/>\n"
        "      <customer2 type=\"2\" color=\"2\" count=\"1\" time=\"18\" abs_time=\"20\" order_1=\"17\"/>\n"
        "    </line1>\n  ";
    text.replace(begin, end - begin, level);
    std::ofstream(pack, std::ios::binary) << text;
}

}  // namespace VT51::Testing
