// The high-score screen's text update, without a GL context:
//  - BM_UpdateTextStateChange: UpdateText after the table changed under all ten rows, each
//    name too long for its row, as a game-mode switch does; the two modes' local tables
//    alternate so no row is ever unchanged. With "fresh" 1 every row starts again from a line
//    height of 20 (untimed), so each is fitted line height by line height: the first showing; with 0 the rows keep their shrunk line height, as they do on screen (target:
//    under 5 ms per update).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "menus/hiscore.h"
#include "ox/file.h"
#include "ox/hiscores.h"
#include "ox/modalwindow.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "ox/textgraphic.h"
#include "ox/windowmanager.h"
#include "ox/windowscript.h"
#include "shell/settings.h"
#include "support/scratch_platform.h"

namespace {

using namespace VT51;

std::string Layout()
{
    std::string rows;
    for (int i = 1; i <= THiscore::kRows; ++i)
    {
        const std::string n = std::to_string(i);
        const std::string y = std::to_string(40 + i * 32);
        rows += "Text{ name = '" + n + "', x = 0, y = " + y +
                ", w = 40, h = 30, label = '#' },"
                "Bitmap{ name = 'p1_" +
                n + "', x = 44, y = " + y +
                ", w = 24, h = 24 },"
                "Text{ name = 'name" +
                n + "', x = 70, y = " + y +
                ", w = 160, h = 30, label = '#' },"
                "Text{ name = 'score" +
                n + "', x = 240, y = " + y + ", w = 100, h = 30, label = '#' },";
    }
    return "MakeDialog{ HiscoreWindow{ name = 'hiscore', x = 0, y = 0, w = 1024, h = 768, " + rows +
           "Text{ name = 'gamemode', x = 400, y = 0, w = 300, h = 30, label = '#' },"
           "Window{ name = 'scrollup', x = 0, y = 0, w = 10, h = 10 },"
           "Window{ name = 'scrolldown', x = 0, y = 0, w = 10, h = 10 } } }";
}

void BM_UpdateTextStateChange(benchmark::State& state)
{
    Testing::TScratchResources resources;
    Testing::TScratchPlatform platform;
    const std::string root = resources.Root();
    TFile::SetUserDataDirs(str((root + "/user").c_str()), str((root + "/common").c_str()),
                           str((root + "/desktop").c_str()));
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "QmVuY2hLZXk=");
    {
        auto windows = std::make_unique<TWindowManager>();
        TScreen* screen = new TScreen();
        windows->SetScreen(screen);
        windows->AttachWindowScript(new TWindowScript(nullptr));
        windows->AddWindowType(THiscore::kTypeName, THiscore::ClassId());
        TSettings* settings = TSettings::CreateSettings();
        settings->CreateNewUser("Bench");
        // Ten over-long names in each mode's local table.
        for (int mode = 0; mode < 2; ++mode)
        {
            settings->SetCurrentGameMode(mode);
            for (int i = 0; i < THiscore::kRows; ++i)
            {
                settings->SetCurrentUser(-1);
                settings->GetHiscores()->SetProperty(
                    TOxHiscores::kPropertyPlayer,
                    str::getFormatted("Player %d of mode %d with a name far too long for its row", i, mode));
                settings->GetHiscores()->RecordScore(1000 - i, false, "");
            }
        }
        settings->SetCurrentGameMode(0);
        windows->DoLuaString(screen, "function UpdateButtons() end");
        windows->DoLuaString(screen, str(Layout().c_str()));
        THiscore* hiscore = screen->GetChildWindow("hiscore", -1)->GetCast<THiscore>();
        TTextGraphic* names[THiscore::kRows] = {};
        for (int i = 0; i < THiscore::kRows; ++i)
            names[i] = screen->GetChildWindow(str::getFormatted("name%d", i + 1), -1)->GetCast<TText>()->GetGraphic();
        // Above the first height tried: every row is fitted from the top.
        const unsigned layoutHeight = THiscore::kFitLineHeight + 1;
        const bool fresh = state.range(0) != 0;
        int mode = 0;
        for (auto _ : state)
        {
            if (fresh)
            {
                state.PauseTiming();
                for (TTextGraphic* name : names)
                    name->SetLineHeight(layoutHeight);
                state.ResumeTiming();
            }
            mode = 1 - mode;
            settings->SetCurrentGameMode(mode);
            hiscore->UpdateText();
        }
        // Evidence that the case is the one meant: ten rows shown, the names shrunk.
        int shown = 0;
        for (int i = 1; i <= THiscore::kRows; ++i)
            if (TWindow* name = screen->GetChildWindow(str::getFormatted("name%d", i), -1))
                shown += name->IsVisible();
        state.counters["rows"] = double(shown);
        if (TText* first = screen->GetChildWindow("name1", -1)->GetCast<TText>())
            state.counters["lineheight"] = double(first->GetGraphic()->GetLineHeight());
        windows->BeginShutdown();
        TSettings::DeleteSettings();
        windows->AttachWindowScript(nullptr);
    }
    TFile::ShutDownFileSystem();
    TFile::SetUserDataDirs(str(), str(), str());
}
BENCHMARK(BM_UpdateTextStateChange)->ArgName("fresh")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
