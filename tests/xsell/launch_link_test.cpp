// Opening the cross-promotion links through the platform's browser hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ox/xsellwindow.h"
#include "sdl/handheld_services.h"
#include "support/scratch_platform.h"

namespace VT51::test {
namespace {

std::vector<std::string> gOpenedLinks;

TEST(XSellLaunch, LinkNumbersOpenTheirAddressesAndOthersNothing)
{
    Testing::TScratchResources resources;
    resources.WriteFile("assets/xsell/xsell.xml", "<xsell><gameinfo description='a' link='http://games.example/1'/>"
                                                  "<gameinfo description='b' link='http://games.example/2'/></xsell>");
    Testing::TScratchPlatform platform;
    oxSetBrowserOpener([](const str& address) { gOpenedLinks.push_back(address.get_utf8()); });

    auto* window = new TXSellWindow();
    window->SetupXSell(); // the default list, from the resource folder
    const struct
    {
        int n;
        std::vector<std::string> opened;
    } kCases[] = {
        {1, {"http://games.example/1"}},
        {2, {"http://games.example/2"}},
        {0, {""}}, // no site in the list: an empty address
        {7, {""}},
        {-1, {}},
        {8, {}},
        {1000, {}},
    };
    for (const auto& c : kCases)
    {
        gOpenedLinks.clear();
        window->LaunchGameLink(c.n);
        EXPECT_EQ(gOpenedLinks, c.opened) << c.n;
    }

    delete window;
    oxSetBrowserOpener(nullptr);
}

} // namespace
} // namespace VT51::test
