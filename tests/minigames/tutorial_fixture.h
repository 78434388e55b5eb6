// The minigame tutorial's ground: the minigame ground with a window manager, the hint panel's
// window type and a hint panel made from its layout, and tutorial files written in memory.
//
//   Tutorial("<tutorial string_table_prefix=\"t_\"><step name=\"collect_plate_1\" .../></tutorial>");
//   tutorial->Update(0.0f);
#pragma once

#include <memory>
#include <string>

#include "minigames/flip_the_plate/tutorialsteps.h"
#include "minigames/framework/tutorial.h"
#include "minigames/framework/tutorialpanel.h"
#include "ox/prefsdb.h" // the minigame ground holds one
#include "support/minigame_fixture.h"
#include "support/window_ground.h"

namespace minigame_test {

// The flip-the-plate screen's hint panel as its layout gives it: the hint box at (100, 100) with
// its text and its skip-step button.
constexpr const char* kTutorialPanelLayout =
    R"(MgPanelTutorial{ name = "fp_panel_tutorial", x = 0, y = 0, w = 1024, h = 768,
  Bitmap{ name = "tut_hint", x = 100, y = 100, image = "ui/surfaces/hint_box.png",
    Text{ name = "tut_tutorial_text", x = 16, y = 12, w = 328, h = 90, label = "#" },
    Button{ name = "tut_button_skip_step", x = 140, y = 100, graphics = MgTestButton },
  },
})";

class TutorialGround : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        AddWindowType<TVLMgTutorialPanel>();
        Run("MgTestButton = { 'ui/startscreen/wide_up.png', 'ui/startscreen/wide_up.png', "
            "'ui/startscreen/wide_down.png' }");
    }
    void TearDown() override
    {
        mTutorial.reset();
        WindowGround::TearDown();
    }

    TVLMgTutorialPanel& Panel()
    {
        if (!mPanel)
            mPanel = Make<TVLMgTutorialPanel>(kTutorialPanelLayout, "fp_panel_tutorial");
        return *mPanel;
    }

    // The flip-the-plate tutorial on a new file with that text, its panel set.
    TVLMgTutorial& Tutorial(const std::string& xml, const char* skipCreditKey = TVLMgTutorial::kFpSetCountKey)
    {
        // The resource manager keeps the first document read under a path.
        const std::string path = "config/minigame_test/tutorial" + std::to_string(++mFileCount) + ".xml";
        mFiles.Add(path, xml);
        TResourceManager::GetInstance()->LoadXml(path.c_str());
        return TutorialOn(path, skipCreditKey);
    }
    // The same on the file of that path as it is (missing, say).
    TVLMgTutorial& TutorialOn(const std::string& path, const char* skipCreditKey = TVLMgTutorial::kFpSetCountKey)
    {
        mTutorial.reset(); // one instance at a time
        mTutorial =
            std::make_unique<TVLMgTutorial>(VT51::str(path.c_str()), kFpStepCount, &ParseFpTutorialStep, skipCreditKey);
        mTutorial->SetPanel(&Panel());
        return *mTutorial;
    }

    // The step number, skip flag, whole seconds and clicks of every step record.
    std::vector<std::vector<long long>> StepRecords() const
    {
        std::vector<std::vector<long long>> records;
        for (const std::vector<long long>& record : Records("TutorialTextExit"))
            records.emplace_back(record.end() - 4, record.end());
        return records;
    }

    TVLMgTutorialPanel* mPanel = nullptr;
    int mFileCount = 0;
    std::unique_ptr<TVLMgTutorial> mTutorial;
};

} // namespace minigame_test
