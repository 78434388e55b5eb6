// TLRTutorialManager: runs the tutorial of a restaurant level of worlds 2 to 6. The level makes
// it and deletes it; world objects reach it through m_this and tell it which steps their events
// end. Between levels (and in the shop's restaurant previews) there is no instance.
//
// Every step has two descriptors read from "config/levels/version1/tutorial2.xml": what the hint
// panel shows and which objects stay usable (all others are locked, the trash bin never is). A
// step ends when its object reports it, when its skip timer runs out, or through the scripts'
// "LR_SkipTutorialStep"; "LR_SkipTutorial" ends the whole tutorial. Four one-step context hints
// (coffee, heater, jukebox, chili) show once per player when their upgrade changed. A story level
// that brings what no lesson teaches (the file's "news" element for its number) opens, after its
// lesson if it has one, with a one-step hint saying what is new ("tutorial_news_<level>").
#pragma once

#include <array>

#include "ox/str.h"
#include "ox/rect.h"
#include "restaurant/play/tutorialsteps.h"
#include "toolkit/gametags.h"
#include "toolkit/storage.h"

namespace VT51 {
class TButton;
class TiXmlElement;
} // namespace VT51

class TLRTutorialPanel;

class TLRTutorialManager : public TSingleton<TLRTutorialManager>
{
public:
    static constexpr const char* kTutorialFile = "config/levels/version1/tutorial2.xml";
    static constexpr int kStepCount = kTutorialNone;

    // What the hint panel shows during a step.
    struct TPanelDesc
    {
        bool hideAll = true;
        bool skipButton = false;
        bool hasSkipTimer = false;
        float skipTimer = 0.0f;
        VT51::TPoint hintPosition;
        VT51::str text;
        bool arrowShown = false;
        VT51::TPoint arrowPosition;
        int arrowDirection = 2; // up

        // Sets what the "step" element gives; under "hide_all" 1 the rest keeps its values.
        void load(const VT51::TiXmlElement& element, eTutorial step);
    };

    // Which objects stay usable during a step.
    struct TLockDesc
    {
        enum ePlaceMode : uint32_t
        {
            kPlaceLocked = 0,
            kPlaceUnlocked = 1,
            kPlaceIfEmpty = 2,
            kPlaceIfOccupied = 3,
        };
        static constexpr int kTableCount = 6;
        static constexpr int kCarSlot = 6;

        bool lockAll = true;
        std::array<uint32_t, kTableCount + 1> places{}; // tables 1 to 6, then the car windows
        bool unlockOrder = false;
        bool unlockMood = false;
        bool unlockPickup = false;
        bool noCooking = false;
        eProduct source = eProduct(0);
        eProduct station = eProduct(0);
        eObjectID object = eObjectID(0);
        unsigned objectNumber = 0; // 0: every object of the kind

        // Sets what the "step" element gives; places, source, station and object loaded before stay.
        void load(const VT51::TiXmlElement& element);
    };

    TLRTutorialManager();
    ~TLRTutorialManager() override;

    // Loads every "step" element under the root of the tutorial file.
    void Init();
    // Every descriptor back to its default, then the root's steps; the root's "world_<n>"
    // sections serve the context hints. Null: no step is described.
    void LoadFile(const VT51::TiXmlElement* root);
    // Loads the "step" children of the element (the file's root or a world's section); an
    // element naming no known step is ignored with a debug line.
    void LoadSteps(const VT51::TiXmlElement* parent);
    static void InitTags(TBasicTagTable<eTutorial>& table);

    // Ends the step when it is the current one and starts the next step of its sequence;
    // any other step is ignored, so objects may name the steps of every world.
    void Complete(eTutorial step);
    // kTutorialNone while no tutorial runs.
    eTutorial GetCurrentStep() const;
    // The current step holds the kitchen's cooking timers ("no_cooking" in its lock).
    bool IsNoCooking() const;

    // The game window's hint panel and its button that skips the tutorial (null when its layout
    // has none).
    void SetPanel(TLRTutorialPanel* panel) { mPanel = panel; }
    void SetSkipButton(VT51::TButton* button) { mSkipButton = button; }
    // Starts the tutorial of the level (0: the one that runs before the start panel closes).
    void StartTutorial(int level);
    void StartStep(eTutorial step);
    // Completes the current step ("LR_SkipTutorialStep").
    void SkipStep();
    // Ends the tutorial at once; no context hint follows.
    void SkipTutorial();
    // SkipTutorial with its metrics record of the skipped step ("LR_SkipTutorial").
    void SkipTutorialLua();
    // One frame of the running step: its skip timer and its clock.
    void Update(float seconds);

    const TPanelDesc& PanelDesc(eTutorial step) const { return mPanelDescs[step]; }
    const TLockDesc& LockDesc(eTutorial step) const { return mLockDescs[step]; }
    float GetTimeInStep() const { return mTimeInStep; }

    // ---- context hints (tutorialcontext.cpp) ----
    // Loads the current world's section over the descriptors.
    void PrepareContextTutorial();
    // Starts a due context hint; true when one started.
    bool StartContextTutorial();
    // Marks the current context hint as shown.
    void FinishContextTutorial();

    // The first step of the lesson the story level starts (kTutorialNone: it has none), and
    // whether a step ends its sequence.
    static eTutorial FirstStepOfLevel(int level);
    static bool EndsSequence(eTutorial step);
    // The file's "news" element of the story level (null: it brings nothing untaught).
    static const VT51::TiXmlElement* NewsOfLevel(const VT51::TiXmlElement* root, int level);
    // Where the news box of the story level stands: its news element's "hint_pos" where the level
    // gives one (a level whose guests are seated when its news shows puts it where they are not),
    // else the news step's.
    static VT51::TPoint NewsPosition(const VT51::TiXmlElement* news, const VT51::TPoint& stepPosition);

private:
    // No step, no panel, no skip button, nothing locked.
    void EndTutorial();
    void SetupPanel();
    void SetupLock();
    void HidePanel();
    void ShowSkipButton(bool shown);
    // The tutorial-text metrics record of the current step.
    void ReportStep(eTutorial step, int skipped) const;
    // Starts the level's news hint once per level; true when it started.
    bool StartNewsHint();

    TLRTutorialPanel* mPanel = nullptr;
    VT51::TButton* mSkipButton = nullptr;
    eTutorial mStep = kTutorialNone;
    float mTimeInStep = 0.0f;
    float mSkipTimeLeft = 0.0f;
    bool mSkipTimerRunning = false;
    bool mNoCooking = false;
    bool mNewsShown = false;
    int mLevelNumber = 0; // the story level StartTutorial started
    std::array<TPanelDesc, kStepCount> mPanelDescs;
    std::array<TLockDesc, kStepCount> mLockDescs;
    std::array<bool, kStepCount> mDescribed{}; // a "step" element named the step
    const VT51::TiXmlElement* mRoot = nullptr;
};
