#include "ps_play/tutorial_fixture.h"

#include <lua.hpp>

#include <fstream>
#include <sstream>

#include "ox/text.h"
#include "ox/xml.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace ps_test {
namespace {

constexpr const char* kFixtureFile = OX_TEST_SOURCE_DIR "/tests/ps_play/fixtures/tutorial.xml";

constexpr TPSTutorialCollection::sTutorialClass kFixtureClasses[] = {
    {"general", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"cola", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"objects", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"car", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"dessert", &TPSTutorialCollection::Make<TFixtureTutorial>},
};

constexpr const char* kPanelLayout = R"(PS_PanelTutorial{ name = "ps_paneltutorial", x = 0, y = 0, w = 1024, h = 768,
  Bitmap{ name = "ps_hint", x = 100, y = 100, image = "ui/surfaces/hint_box.png",
    Text{ name = "ps_tutorialtext", x = 16, y = 12, w = 328, h = 90, label = "#" },
    Button{ name = "ps_skip_frame", x = 140, y = 100, graphics = PS_TestButton },
  },
})";

std::string ReadFixture()
{
    std::ifstream file(kFixtureFile, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

void TFixtureTutorial::OnStart()
{
    TPSTutorial::OnStart();
    ++starts;
}

void TFixtureTutorial::OnEnd()
{
    TPSTutorial::OnEnd();
    ++ends;
}

void TFixtureTutorial::Process()
{
    TPSTutorial::Process();
    ++steps;
    if (mFrame == 0)
        return Advance();
    if (!FrameElement() || !xmlattr::AttributeText(FrameElement(), "time").empty())
    {
        mStepTime -= TUtils::GetInstance()->GetTimer(TUtils::kGameClock).GetTickTime();
        if (mStepTime <= 0.0f)
            Advance();
    }
    else if (mGo)
    {
        mGo = false;
        Advance();
    }
}

void TFixtureTutorial::Advance()
{
    NextFrame();
    mStepTime = xmlattr::AttributeFloat(FrameElement(), "time");
}

std::span<const TPSTutorialCollection::sTutorialClass> FixtureTutorialClasses()
{
    return kFixtureClasses;
}

void TutorialTest::SetUp()
{
    PSInterfaceClockTest::SetUp();
    mPrefs = std::make_unique<TPrefsDB>(false);
    cDataContainer::Create(mPrefs.get());

    const std::string text = ReadFixture();
    ASSERT_FALSE(text.empty()) << kFixtureFile;
    mFiles.Add(TPSTutorialCollection::kTutorialFile, text);
    TResourceManager* resources = TResourceManager::GetInstance();
    if (TiXmlDocument* cached = resources->GetXml(TPSTutorialCollection::kTutorialFile))
    {
        cached->Clear();
        cached->LoadFile(str(TPSTutorialCollection::kTutorialFile), TIXML_ENCODING_UTF8);
    }
    else
        resources->LoadXml(TPSTutorialCollection::kTutorialFile);
    ASSERT_NE(nullptr, resources->GetXml(TPSTutorialCollection::kTutorialFile));

    mWindows = std::make_unique<TWindowManager>();
    mScreen = new TScreen();
    mWindows->SetScreen(mScreen);
    mScript = new TWindowScript(nullptr);
    mWindows->AttachWindowScript(mScript);
    mWindows->AddWindowType(TPSPanelTutorial::kTypeName, TPSPanelTutorial::ClassId());
    Run("PS_TestButton = { 'ui/startscreen/wide_up.png', 'ui/startscreen/wide_up.png', "
        "'ui/startscreen/wide_down.png' }");
}

void TutorialTest::TearDown()
{
    if (mWindows)
    {
        mWindows->BeginShutdown();
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
    }
    cDataContainer::Delete();
    mPrefs.reset();
    PSInterfaceClockTest::TearDown();
}

TPSPanelTutorial* TutorialTest::MakeLayout(const std::string& layout, const char* name)
{
    // As "DoModal" reads a layout script, without waiting for the window to close.
    const std::string script = "scripts/test_tutorial_layout" + std::to_string(++mLayouts) + ".lua";
    mFiles.Add(script, "MakeDialog{ " + layout + " }");
    Run(("PushModal('" + script + "'); ReadFile('" + script + "')").c_str());
    TWindow* window = mScreen->GetChildWindow(str(name), -1);
    TPSPanelTutorial* panel = window ? window->GetCast<TPSPanelTutorial>() : nullptr;
    EXPECT_NE(nullptr, panel) << name;
    if (panel)
        panel->SetTutorialClasses(FixtureTutorialClasses());
    return panel;
}

TPSPanelTutorial* TutorialTest::MakePanel()
{
    return MakeLayout(kPanelLayout, "ps_paneltutorial");
}

TPSPanelTutorial* TutorialTest::MakeBarePanel()
{
    return MakeLayout(R"(PS_PanelTutorial{ name = "bare", x = 0, y = 0, w = 1024, h = 768 })", "bare");
}

void TutorialTest::Steps(int count, TPSPanelTutorial* panel)
{
    for (int i = 0; i < count; ++i)
        ClockFrame(100, [panel](float) { panel->OnTaskAnimate(); });
}

TWindow* TutorialTest::Child(const char* name) const
{
    return mScreen->GetChildWindow(str(name), -1);
}

bool TutorialTest::Visible(const char* name) const
{
    TWindow* child = Child(name);
    return child && child->IsVisible();
}

std::string TutorialTest::Text(const char* name) const
{
    TWindow* child = Child(name);
    TText* text = child ? child->GetCast<TText>() : nullptr;
    return text ? text->GetText().get_utf8() : "(no text)";
}

std::string TutorialTest::Local(const char* label)
{
    return LocalString(str(label)).get_utf8();
}

int TutorialTest::ContainerInt(const char* key) const
{
    return cDataContainer::GetInstance()->GetInt(str(key), -7);
}

int TutorialTest::TutorialState() const
{
    return TUserData::GetInstance()->Mode().mTutorialState;
}

void TutorialTest::Run(const char* command)
{
    mScript->DoLuaString(str(command), -1, 0);
}

bool TutorialTest::Published(const char* name) const
{
    lua_State* L = mScript->GetOwnState();
    lua_getfield(L, LUA_GLOBALSINDEX, name);
    const bool function = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return function;
}

void TutorialTest::CloseTop()
{
    mWindows->_PopModal();
    mWindows->Update(0.0f);
}

} // namespace ps_test
