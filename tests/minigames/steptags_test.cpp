// The tutorial step names of the hidden-object, stacker and up-in-the-air games.
#include <gtest/gtest.h>

#include "minigames/hog/tutorialsteps.h"
#include "minigames/stacker/tutorialsteps.h"
#include "minigames/up_in_the_air/tutorialsteps.h"

namespace {

// The tests check that each game's parser and its step enum agree. A table of names is parsed to
// expected numbers, and then every step of every game is turned into its tag and parsed back. A
// name the game does not know, the empty one included, gives the game's step count, one past its
// last step.
struct StepName
{
    unsigned (*parse)(const VT51::str&);
    const char* name;
    unsigned step;
};

TEST(MinigameStepTags, NamesParseToTheirSteps)
{
    // Rows with a plain 4, 5 or 6 pin the number itself, so they fail when the enum is reordered
    // even though names and constants still match.
    const StepName cases[] = {
        {&ParseHogTutorialStep, "intro_items", kHogIntroItems},
        {&ParseHogTutorialStep, "collect_complete", kHogCollectComplete},
        {&ParseHogTutorialStep, "final_try_more", kHogFinalTryMore},
        {&ParseStTutorialStep, "collect_diff_food", kStCollectDiffFood},
        {&ParseStTutorialStep, "collect_timer", 4},
        {&ParseStTutorialStep, "final_try_more", 6},
        {&ParseUaTutorialStep, "intro_ingredients", kUaIntroIngredients},
        {&ParseUaTutorialStep, "collect_timer", 4},
        {&ParseUaTutorialStep, "final_try_more", 5},
        // Another game's step name is not one of this game's steps.
        {&ParseStTutorialStep, "intro_items", kStStepCount},
        {&ParseUaTutorialStep, "collect_same_food", kUaStepCount},
        {&ParseHogTutorialStep, "", kHogStepCount},
    };
    for (const StepName& c : cases)
        EXPECT_EQ(c.parse(c.name), c.step) << c.name;
}

TEST(MinigameStepTags, EveryStepHasItsName)
{
    // The counts are also the limits of the loops below, so a count that is too small would leave
    // steps untried.
    EXPECT_EQ(unsigned(kHogStepCount), 7u);
    EXPECT_EQ(unsigned(kStStepCount), 7u);
    EXPECT_EQ(unsigned(kUaStepCount), 6u);
    // A step whose tag is missing or shared with another step would not parse back to its own
    // number.
    for (unsigned s = 0; s < kStStepCount; ++s)
        EXPECT_EQ(ParseStTutorialStep(TTags<eStTutorialStep>::getTag(eStTutorialStep(s))), s);
    for (unsigned s = 0; s < kUaStepCount; ++s)
        EXPECT_EQ(ParseUaTutorialStep(TTags<eUaTutorialStep>::getTag(eUaTutorialStep(s))), s);
    for (unsigned s = 0; s < kHogStepCount; ++s)
        EXPECT_EQ(ParseHogTutorialStep(TTags<eHogTutorialStep>::getTag(eHogTutorialStep(s))), s);
}

} // namespace
