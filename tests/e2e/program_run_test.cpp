// The real program on copies of the sample folder: a scripted session ends in order, and damaged
// inputs give their debug line while the program goes on and ends with status 0.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>

#include "sample_folder.h"

namespace VT51::Testing {
namespace {

// Centres of the sample dialog's buttons on the 1024 x 768 logical screen (the 400 x 300 dialog
// is centred; the buttons are 160 x 48 at (40, 240) and (200, 240) inside it).
constexpr const char* kChimeThenClose = "OX_SCRIPTED_CLICKS='40:432,498;90:592,498'";

TEST(SampleProgram, AScriptedSessionChimesClosesTheDialogAndEndsInOrder)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramPath())) << ProgramPath() << " is not built";
    TSampleFolder folder;
    const TProgramRun run = RunProgram(folder, std::string(kChimeThenClose) + " OX_EXIT_AFTER_FRAMES=2000");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_NE(run.output.find("Scripted click at 432,498"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Sample: quitting (closed)"), std::string::npos) << "the close button\n" << run.output;
    EXPECT_NE(run.output.find("Sample game ends."), std::string::npos) << "the exit hook ran\n" << run.output;
    EXPECT_EQ(run.output.find("Lua error"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("did not load"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("TTextureAtlasData"), std::string::npos) << "the sprite atlas builds quietly\n"
                                                                       << run.output;
}

struct TDamage
{
    const char* what;
    std::function<void(const TSampleFolder&)> damage;
    const char* expectedLine; // a fragment of the debug line the damage must produce
};

const char* const kSyntaxError = "return function()\n  Load('scripts/assetlist.lua', 'sample'\nend\n";
const char* const kRuntimeError = "return function()\n  local nothing = nil\n  nothing.field = 1\nend\n";

const TDamage kDamages[] = {
    {"truncated PNG", [](const TSampleFolder& f) { f.Truncate("images/logo.png", 0.5); }, "logo.png"},
    {"Lua syntax error", [](const TSampleFolder& f) { f.Replace("scripts/mainloop.lua", kSyntaxError); },
     "scripts/mainloop.lua did not run"},
    {"Lua runtime error", [](const TSampleFolder& f) { f.Replace("scripts/mainloop.lua", kRuntimeError); },
     "attempt to index local 'nothing'"},
    {"broken XML settings",
     [](const TSampleFolder& f) { f.Replace("settings.xml", "<settings><gamename>vellop</settings"); },
     "Warning: settings file ::assets/settings.xml could not be read: "},
    {"broken animation file", [](const TSampleFolder& f) { f.Truncate("anims/signal.xml", 0.4); },
     "ERROR: Invalid animation file anims/signal.xml -- "},
    {"missing sound", [](const TSampleFolder& f) { f.Remove("sounds/chime.ogg"); },
     "ERROR: Sound sounds/chime.ogg not found"},
};

class DamagedSampleFolder : public ::testing::TestWithParam<TDamage>
{
};

TEST_P(DamagedSampleFolder, GivesItsDebugLineAndTheProgramGoesOn)
{
    ASSERT_TRUE(std::filesystem::exists(ProgramPath())) << ProgramPath() << " is not built";
    TSampleFolder folder;
    GetParam().damage(folder);
    // The chime is pressed (the missing sound is only looked for then); the program ends itself
    // after a fixed number of frames whatever the dialog does.
    const TProgramRun run = RunProgram(folder, "OX_SCRIPTED_CLICKS='40:432,498' OX_EXIT_AFTER_FRAMES=80");
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(HasSanitizerReport(run.output)) << run.output;
    EXPECT_NE(run.output.find(GetParam().expectedLine), std::string::npos)
        << "expected a line with \"" << GetParam().expectedLine << "\"\n"
        << run.output;
    EXPECT_NE(run.output.find("Sample game ends."), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Inputs, DamagedSampleFolder, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<TDamage>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

} // namespace
} // namespace VT51::Testing
