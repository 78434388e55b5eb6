/*
 * Two grounds for tutorial tests are set up and driven here. The first puts a tutorial panel into
 * a window manager, swaps in scripted tutorial classes and moves it with the panel's own frame
 * step; the second runs one tutorial directly on a built level with taps and drags. Both advance
 * in frames of 100 ms, and the clocks move before the tutorial looks at them. They share
 * process-wide singletons such as the data container and the resource manager, so each tear-down
 * has to release what its set-up created, users before the things they point to.
 */
#include "ps_play/tutorial_fixture.h"

#include <lua.hpp>

#include <fstream>
#include <sstream>

#include "ox/gamestate.h"
#include "ox/text.h"
#include "ox/xml.h"
#include "pirateship/play/level.h"
#include "pirateship/sim/car.h"
#include "pirateship/sim/customer.h"
#include "pirateship/sim/party.h"
#include "pirateship/sim/queue.h"
#include "pirateship/sim/table.h"
#include "progress/progress_fixture.h"
#include "progress/datacontainer.h"
#include "progress/userdata.h"
#include "shell/utils.h"
#include "toolkit/localstring.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;

namespace ps_test {
namespace {

// The five names share one class, so what sets these tutorials apart in a test is the content of
// their elements in the fixture file. The array is static, which keeps the span handed out by
// FixtureTutorialClasses valid for the whole run.
constexpr TPSTutorialCollection::TTutorialClass kFixtureClasses[] = {
    {"general", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"cola", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"objects", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"car", &TPSTutorialCollection::Make<TFixtureTutorial>},
    {"dessert", &TPSTutorialCollection::Make<TFixtureTutorial>},
};

// PS_TestButton is a Lua global that SetUp defines; running this layout before that would give the
// button no graphics.
constexpr const char* kPanelLayout = R"(PS_PanelTutorial{ name = "ps_paneltutorial", x = 0, y = 0, w = 1024, h = 768,
  Bitmap{ name = "ps_hint", x = 100, y = 100, image = "ui/surfaces/hint_box.png",
    Text{ name = "ps_tutorialtext", x = 16, y = 12, w = 328, h = 90, label = "#" },
    Button{ name = "ps_skip_frame", x = 140, y = 100, graphics = PS_TestButton },
  },
})";

std::string ReadFixture()
{
    // A file that cannot be opened gives an empty string, which SetUp turns into a failure naming
    // the path. Binary mode keeps the bytes as they are on disk.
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
    // Frame 0 never looks at its "time" or at Go, so the first step after the start always leads
    // on to the next frame.
    if (mFrame == 0)
        return Advance();
    // A frame without an element also takes the countdown, so it never waits for Go. With
    // time="0.25" and ticks of 0.1 s the remainder goes 0.15, 0.05, -0.05, and the third step ends
    // the frame.
    if (!FrameElement() || !xmlattr::AttributeText(FrameElement(), "time").empty())
    {
        mStepTime -= TUtils::GetInstance()->GetTimer(TUtils::kGameClock).GetTickTime();
        if (mStepTime <= 0.0f)
            Advance();
    }
    else if (mGo)
    {
        // Cleared before advancing, so one Go ends one waiting frame. A Go given during a timed
        // frame stays set and ends the next waiting frame at its first step.
        mGo = false;
        Advance();
    }
}

void TFixtureTutorial::Advance()
{
    // The frame has to change first: FrameElement then answers for the new frame, and its "time"
    // is the one to count down.
    NextFrame();
    mStepTime = xmlattr::AttributeFloat(FrameElement(), "time");
}

std::span<const TPSTutorialCollection::TTutorialClass> FixtureTutorialClasses()
{
    return kFixtureClasses;
}

void TutorialTest::SetUp()
{
    PSInterfaceClockTest::SetUp();
    // The data container receives a bare pointer to this database, so the database is made first
    // and released last.
    mPrefs = std::make_unique<TPrefsDB>(false);
    TDataContainer::Create(mPrefs.get());

    const std::string text = ReadFixture();
    ASSERT_FALSE(text.empty()) << kFixtureFile;
    // The text must be registered under the game's path before either branch below loads that
    // path.
    mFiles.Add(TPSTutorialCollection::kTutorialFile, text);
    TResourceManager* resources = TResourceManager::GetInstance();
    // An earlier test in the same process may have left the document cached. Refilling the same
    // object gives this test the fixture's content and keeps the cached document's address.
    if (TiXmlDocument* cached = resources->GetXml(TPSTutorialCollection::kTutorialFile))
    {
        cached->Clear();
        cached->LoadFile(str(TPSTutorialCollection::kTutorialFile), TIXML_ENCODING_UTF8);
    }
    else
        resources->LoadXml(TPSTutorialCollection::kTutorialFile);
    ASSERT_NE(nullptr, resources->GetXml(TPSTutorialCollection::kTutorialFile));

    // The window manager is handed the screen and the script; the fixture keeps plain pointers to
    // them for child lookups and Lua calls, usable only while mWindows lives.
    mWindows = std::make_unique<TWindowManager>();
    mScreen = new TScreen();
    mWindows->SetScreen(mScreen);
    mScript = new TWindowScript(nullptr);
    mWindows->AttachWindowScript(mScript);
    // The type has to be known before a layout script names PS_PanelTutorial.
    mWindows->AddWindowType(TPSPanelTutorial::kTypeName, TPSPanelTutorial::ClassId());
    Run("PS_TestButton = { 'ui/startscreen/wide_up.png', 'ui/startscreen/wide_up.png', "
        "'ui/startscreen/wide_down.png' }");
}

void TutorialTest::TearDown()
{
    // Null when an assertion ended SetUp early, since TearDown runs even then.
    if (mWindows)
    {
        mWindows->BeginShutdown();
        // The script is detached before the manager goes, and both happen while the data container
        // still exists.
        mWindows->AttachWindowScript(nullptr);
        mWindows.reset();
    }
    TDataContainer::Delete();
    mPrefs.reset();
    PSInterfaceClockTest::TearDown();
}

// Writes the layout into an in-memory script, runs it as a modal and looks the panel up by name. A
// missing window or one of another type fails the test but still returns null, so callers must
// expect that.
TPSPanelTutorial* TutorialTest::MakeLayout(const std::string& layout, const char* name)
{
    // As "DoModal" reads a layout script, without waiting for the window to close.
    const std::string script = "scripts/test_tutorial_layout" + std::to_string(++mLayouts) + ".lua";
    mFiles.Add(script, "MakeDialog{ " + layout + " }");
    Run(("PushModal('" + script + "'); ReadFile('" + script + "')").c_str());
    TWindow* window = mScreen->GetChildWindow(str(name), -1);
    TPSPanelTutorial* panel = window ? window->GetCast<TPSPanelTutorial>() : nullptr;
    EXPECT_NE(nullptr, panel) << name;
    // The classes are replaced before the caller runs Setup on the panel.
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
    // The frame time passed to the callback is ignored: the fixture's tutorials read the game
    // timer themselves.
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
    // The fallback text tells a missing or non-text window from a text that is empty.
    return text ? text->GetText().get_utf8() : "(no text)";
}

std::string TutorialTest::Local(const char* label)
{
    return LocalString(str(label)).get_utf8();
}

int TutorialTest::ContainerInt(const char* key) const
{
    // The default of -7 shows up when the key was never written, where 0 could be a real value.
    return TDataContainer::GetInstance()->GetInt(str(key), -7);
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
    // A missing global pushes nil, which counts as no function; the pop leaves the Lua stack as it
    // was.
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

void PSTutorialLevelTest::SetUp()
{
    PSLevelTest::SetUp();
    TUtils::Create();
    mPrefs = std::make_unique<TPrefsDB>(false);
    TDataContainer::Create(mPrefs.get());
    // The recorder writes into mWrites, so the game state holding it is deleted in TearDown, while
    // that vector still exists.
    TGameState::RegisterHandler(new progress_test::TStateRecorder(&mWrites));
    TGameState::GetInstance(); // made now, deleted with its recorder when the test ends
}

void PSTutorialLevelTest::TearDown()
{
    // The tutorial holds a pointer to the level and therefore goes first, then the level, then the
    // services.
    mTutorial.reset();
    DeleteLevel();
    TGameState::Delete();
    TDataContainer::Delete();
    mPrefs.reset();
    TUtils::Delete();
    PSLevelTest::TearDown();
}

// Needs a level built beforehand. The order is fixed: element, level, then OnStart, which may use
// both. A tutorial started earlier is destroyed without a call to its OnEnd.
TPSTutorial& PSTutorialLevelTest::Start(std::unique_ptr<TPSTutorial> tutorial, const char* packElement)
{
    const TiXmlElement* element = nullptr;
    if (packElement)
    {
        TResourceManager* resources = TResourceManager::GetInstance();
        if (!resources->GetXml(TPSTutorialCollection::kTutorialFile))
            resources->LoadXml(TPSTutorialCollection::kTutorialFile);
        element = xmlattr::ChildElement(TPSTutorialCollection::TutorialsElement(), packElement);
        EXPECT_NE(nullptr, element) << packElement << " in " << TPSTutorialCollection::kTutorialFile;
    }
    mTutorial = std::move(tutorial);
    mTutorial->Init(element);
    mTutorial->SetLevel(&Level());
    mTutorial->OnStart();
    return *mTutorial;
}

void PSTutorialLevelTest::Step()
{
    // Clocks, level, tutorial: the tutorial judges the level as it stands after this frame's
    // update. Without a tutorial the level simply runs on.
    Frame(100, [&](float dt) {
        TUtils::GetInstance()->UpdateTimers();
        Level().Update(dt);
        if (mTutorial)
            mTutorial->FrameChanged(); // the panel's step
    });
}

bool PSTutorialLevelTest::StepUntil(const std::function<bool()>& done, float seconds)
{
    // Ten steps make a second, rounded to the nearest step: 0.25 s gives int(3.0), so 3 steps, and
    // 0 s gives none. The condition is checked once more after the last step.
    for (int step = 0; step < int(seconds * 10.0f + 0.5f); ++step)
    {
        if (done())
            return true;
        Step();
    }
    return done();
}

bool PSTutorialLevelTest::Tap(TPSGameObject& object)
{
    // A negative x means that no point of the object takes a touch.
    const TPoint point = Uncovered(object);
    if (point.x < 0)
        return false;
    Level().OnMouseDown(point);
    Level().OnMouseUp(point);
    return true;
}

TPSCustomer* PSTutorialLevelTest::WaitingGuest()
{
    TPSCustomer* guest = nullptr;
    StepUntil(
        [&] {
            const TPSCustomerGroup* party = Level().GetQueue()->GetGroup(0);
            guest = party && !party->GetCustomers().empty() ? party->GetCustomers().front() : nullptr;
            return guest && guest->GetState() >= 2; // arrived in the line
        },
        20.0f);
    return guest;
}

void PSTutorialLevelTest::DragFirstParty(int table)
{
    TPSCustomer* guest = WaitingGuest();
    ASSERT_NE(nullptr, guest) << "a party in the line";
    Level().OnMouseDown(Inside(*guest));
    ASSERT_TRUE(Level().IsCustomerGrabbed());
    // One frame passes with the party in hand before it moves to the table.
    Step();
    const TPoint to = Inside(*Level().GetTables().at(size_t(table - 1)));
    Level().OnMouseMove(to);
    Level().OnMouseUp(to);
}

std::vector<int> PSTutorialLevelTest::RecordedSteps() const
{
    std::vector<int> steps;
    std::vector<std::string> values;
    for (const std::string& write : mWrites)
    {
        // Only the last four values of a record count: 3, 1, 500, 2 gives step 3. Values in front
        // of them are ignored, and clearing at each begin keeps records apart.
        if (write == "begin-status=TutorialTextExit")
            values.clear();
        else if (write.rfind("add-value=", 0) == 0)
            values.push_back(write.substr(write.find('=') + 1));
        else if (write == "end-status=TutorialTextExit" && values.size() >= 4)
            steps.push_back(std::stoi(values[values.size() - 4])); // step, flag, milliseconds, taps
    }
    return steps;
}

// Changes the level: each guest checked loses one point of mood. A result of 0 means no guest's
// mood was put to the test, so callers should look at the number.
int PSTutorialLevelTest::ExpectReleased()
{
    int checked = 0;
    for (TPSGameObject* object : Level().GetObjects())
        EXPECT_FALSE(object->mLocked) << "object " << object->GetObjectID() << " stays locked";
    // A guest who can lose mood in its state (not walking in, sitting down or leaving) loses it
    // again.
    const auto expectLosesMood = [&checked](TPSCustomer& guest, const char* where) {
        // Held in the menu or at a dessert wish, a guest would wait for ever at full mood.
        EXPECT_FALSE(guest.IsOrderDenied()) << "a guest " << where << " may never order";
        EXPECT_FALSE(guest.IsDessertWaitLocked()) << "a guest " << where << " waits for ever for a dessert";
        const int before = guest.GetMood();
        const int state = guest.GetState();
        // Guests at mood 1 or less are left out too, as one point less would take them to zero or
        // below.
        if (state <= 1 || state == 20 || state == 26 || state == 27 || before <= 1)
            return;
        ++checked;
        guest.DecreaseMood(1);
        EXPECT_EQ(before - 1, guest.GetMood())
            << "a guest " << where << " in state " << guest.GetState() << " stays protected";
    };
    for (TPSCustomerPlace* table : Level().GetTables())
        if (TPSCustomer* guest = table->GetCustomer())
            expectLosesMood(*guest, "at a table");
    const TPSCustomerQueue& line = *Level().GetQueue();
    for (int place = 0; place < line.GetPlaceCount(); ++place)
        if (const TPSCustomerGroup* party = line.GetGroup(place))
        {
            EXPECT_FALSE(party->mLocked) << "the party in place " << place << " stays locked";
            for (TPSCustomer* guest : party->GetCustomers())
                expectLosesMood(*guest, "in the line");
        }
    // The car guest is judged by its flags alone and is not part of the count.
    if (const TPSCar* car = line.GetCar())
    {
        EXPECT_FALSE(car->mLocked) << "the car guest stays locked";
        EXPECT_FALSE(car->IsDenyDecreaseMood()) << "the car guest stays protected";
    }
    EXPECT_FALSE(Level().IsTimeFrozen());
    return checked;
}

} // namespace ps_test
