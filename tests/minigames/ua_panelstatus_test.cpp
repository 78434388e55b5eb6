// The up-in-the-air status panel: what it hands the level (the timer bar's place, each ticket
// product's flight target), the ticket loaded from the level's keys in the current world's folder,
// the unused slots hidden, slots filled as the collect flights land, the combo timer over the
// slot filled last and its bonus when the set completes in time, the dish flights and the
// counter that waits for them, the sprites in the overlay once however often a run registers
// them, and the tutorial steps it resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "levelui/panelsupport.h"
#include "minigames/framework/tutorial.h"
#include "minigames/up_in_the_air/datakeys.h"
#include "minigames/up_in_the_air/fxflyimage.h"
#include "minigames/up_in_the_air/panelstatus.h"
#include "minigames/up_in_the_air/tutorialsteps.h"
#include "progress/datacontainer.h"
#include "shell/utils.h"
#include "support/minigame_fixture.h"
#include "support/window_ground.h"
#include "toolkit/spriteholder.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace minigame_test {
namespace {

// Slots 120 pixels apart down the right edge; the counter flies 200 pixels.
const std::string kUaStatusLayout = R"(UaPanelStatus{ name = "status", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 900, start_pos_y = 10, end_pos_x = 600, end_pos_y = 20, move_speed = 1000,
      pic_reward_pos_x = 910.7, pic_reward_pos_y = 112.2,
      ticket_1_pos_x = 910, ticket_1_pos_y = 262, icon_1_pos_x = 866, icon_1_pos_y = 222,
      product_1_pos_x = 914.9, product_1_pos_y = 266.5,
      ticket_2_pos_x = 910, ticket_2_pos_y = 382, icon_2_pos_x = 866, icon_2_pos_y = 342,
      product_2_pos_x = 914, product_2_pos_y = 386,
      ticket_3_pos_x = 910, ticket_3_pos_y = 502, icon_3_pos_x = 866, icon_3_pos_y = 462,
      product_3_pos_x = 914, product_3_pos_y = 506,
      timer_pos_x = 420.8, timer_pos_y = 36.3,
      subs_start_x = 100, subs_start_y = 100, subs_end_x = 100, subs_end_y = 300,
      subs_back_texture = "minigame_up_in_the_air/{world}/counter", subs_back_layer = 120,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 40, subs_text_layer = 121,
    })";

// Six steps that wait to be resumed; the first holds the time from the start.
constexpr const char* kUaTutorialFile = "config/minigame_up_in_the_air/status_test_tutorial.xml";
// The order matters: collect_complete comes before collect_timer, and the last test skips forward
// through the steps by that order.
constexpr const char* kUaTutorial = R"(<tutorial string_table_prefix="mg_ua_tut_">
  <step name="intro_ingredients" lock_timer="wait"/><step name="collect_plate_1"/><step name="collect_plate_2"/>
  <step name="collect_complete"/><step name="collect_timer"/><step name="final_try_more"/>
</tutorial>)";

// At this level the {world} in the picture paths stands for log_ride, the folder the expected
// textures are read from.
constexpr unsigned kLogRideLevel = 12;

class UaPanelStatusTest : public restaurant_test::WindowGround<MinigameTest>
{
protected:
    void SetUp() override
    {
        WindowGround::SetUp();
        // The level comes before the panel, so that the pictures the panel is built with already
        // come from the right world's folder.
        SetCurrentLevel(kLogRideLevel);
        mFiles.Add(kUaTutorialFile, kUaTutorial);
        // The file has to be added first, since this loads it by the same name. The tests that
        // need a tutorial build it from there later.
        TResourceManager::GetInstance()->LoadXml(kUaTutorialFile);
        // The layout names the window type, so the type must be known before the layout can be
        // made into a panel.
        AddWindowType<TVLUaPanelStatus>();
        mPanel = Make<TVLUaPanelStatus>(kUaStatusLayout, "status");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null panel.
        ASSERT_NE(nullptr, mPanel);
    }
    void TearDown() override
    {
        mTutorial.reset();
        // Dish flights live in a static storage and not in the panel, so those still in the air
        // would otherwise be found by the next test.
        TStorage<TVLUaFxFlyImage>::DestroyAll();
        WindowGround::TearDown();
    }

    // Frames of 100 ms: the clocks step, then the panel.
    void PanelFrames(int count)
    {
        // A count of 0 runs no frame at all, which the case with a combo time of 0 uses.
        for (int i = 0; i < count; ++i)
            ClockFrame(100, [&](float) { mPanel->OnTaskAnimate(); });
    }
    // The level's ticket: the recipe's three products (name "empty" for an empty slot) and its
    // dish, loaded by the panel's next frame.
    void AskFor(const char* first, const char* second, const char* third, int emptyFrom = 3)
    {
        const char* names[] = {first, second, third};
        for (int k = 0; k < 3; ++k)
        {
            // Numbers follow the position, 1 to 3, and become 0 from emptyFrom on: with emptyFrom
            // 2 the slots get 1, 2, 0. The names are written as given, so the caller passes
            // "empty" to match.
            Values().SetInt(str::getFormatted("ua_mg_product_type_%d", k), k < emptyFrom ? k + 1 : 0);
            Values().SetStr(str::getFormatted("ua_mg_product_name_%d", k), names[k]);
        }
        Values().SetStr("ua_mg_dish", "clam_soup");
        Values().SetInt("ua_mg_load_products", 1);
        // A default that outlasts the usual test. One that needs another time writes it after
        // AskFor, which would overwrite it, and before Land, whose frame starts the timer.
        Values().SetFloat("ua_mg_combo_time", 1.0f);
        PanelFrames(1);
    }
    // A collect flight of that product lands; the panel takes it in its next frame.
    void Land(int product)
    {
        // One key holds one product, and 0 means that none has landed. The frame must follow at
        // once, or a second landing would overwrite the first.
        Values().SetInt("ua_mg_collected_product", product);
        PanelFrames(1);
    }
    // The level's word that the set is complete and every collect flight is in.
    void CompleteSet(int sets)
    {
        // No frame is run here, so a caller can still change a key before the panel reacts; it has
        // to run that frame itself.
        Values().SetInt("ua_mg_curr_subs", sets);
        Values().SetInt("ua_mg_run_subs_effect", 1);
        Values().SetInt("ua_mg_update_subs", 1);
    }
    static void FlyDishFlights()
    {
        // Steps the flights alone: the panel gets no frame and so cannot notice a landing until
        // the test lets it. The limit of 200 rounds keeps a flight that never ends from hanging
        // the test.
        for (int frame = 0; frame < 200 && !TStorage<TVLUaFxFlyImage>::mHolder.empty(); ++frame)
        {
            TStorage<TVLUaFxFlyImage>::ForEach(&TVLUaFxFlyImage::Update);
            TStorage<TVLUaFxFlyImage>::Remove();
        }
    }
    static TTexturePtr Texture(const std::string& name) { return levelui::Texture(name.c_str()); }
    static TDataContainer& Values() { return *TDataContainer::GetInstance(); }
    const TVLUaPanelStatus::TProduct& Slot(unsigned i) const { return mPanel->GetSlot(i); }

    // Not owned here: the panel goes with its window, so after CloseTop this pointer must not be
    // used.
    TVLUaPanelStatus* mPanel = nullptr;
    // Empty in the tests without a tutorial. The panel is never handed it, but finds the tutorial
    // by itself once one exists.
    std::unique_ptr<TVLMgTutorial> mTutorial;
};

TEST_F(UaPanelStatusTest, BuildsAnEmptyTicketAndHandsTheLevelTheTimerPlace)
{
    EXPECT_EQ(TVec2(900, 10), mPanel->GetCurrentPosition()) << "hidden at the start";
    // The layout says 420.8, which rounding would have made 421.
    EXPECT_FLOAT_EQ(420.0f, Values().GetFloat("ua_mg_timer_pos_x", 0)) << "truncated";
    EXPECT_FLOAT_EQ(36.0f, Values().GetFloat("ua_mg_timer_pos_y", 0));
    EXPECT_EQ(TVec2(910, 112), restaurant_test::Where(*mPanel->GetDishPicture()));
    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_EQ(3u, mPanel->GetProductCount());
    for (unsigned i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Slot(i).collected);
        EXPECT_EQ(0, Slot(i).number);
        // The background pictures are numbered from 1 while the slots count from 0.
        EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/icons_back_" + std::to_string(i + 1)),
                  Slot(i).back->GetTexture());
        EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/icons/empty"), Slot(i).icon->GetTexture());
        EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/products/empty"), Slot(i).product->GetTexture());
        // The slots lie 120 px apart, so the icons are at y 222, 342 and 462.
        EXPECT_EQ(TVec2(866, 222 + 120 * i), restaurant_test::Where(*Slot(i).icon));
    }
    EXPECT_EQ(TVec2(914, 266), restaurant_test::Where(*Slot(0).product)) << "truncated";
    EXPECT_EQ(TVec2(910, 382), restaurant_test::Where(*Slot(1).back));
}

TEST_F(UaPanelStatusTest, LoadsTheTicketOnceAndPublishesEachProductsFlightTarget)
{
    AskFor("bread_for_soup", "soup_clam", "soup_onion");
    // The panel clears the key when it loads the ticket, so the ticket is loaded once per request.
    // The default of -1 would show up if the key were gone instead of 0.
    EXPECT_EQ(0, Values().GetInt("ua_mg_load_products", -1)) << "taken";
    EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/dishes/clam_soup"), mPanel->GetDishPicture()->GetTexture());
    EXPECT_EQ(2, Slot(1).number);
    EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/icons/soup_clam"), Slot(1).icon->GetTexture());
    EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/products/empty"), Slot(1).product->GetTexture())
        << "the picture shows once the product is tapped";
    // The target is where the slot's product picture sits, cut to whole pixels (914.9 becomes
    // 914), and its key carries the product's name and not the slot's number.
    EXPECT_FLOAT_EQ(914.0f, Values().GetFloat("ua_mg_bread_for_soup_effect_target_x", 0));
    EXPECT_FLOAT_EQ(266.0f, Values().GetFloat("ua_mg_bread_for_soup_effect_target_y", 0));
    EXPECT_FLOAT_EQ(506.0f, Values().GetFloat("ua_mg_soup_onion_effect_target_y", 0));
}

TEST_F(UaPanelStatusTest, ARecipeOfTwoHidesTheThirdSlotForGood)
{
    AskFor("bread_for_soup", "soup_clam", "empty", 2);
    mPanel->SetProductCount(2);
    // Registering the sprites and running a frame are the two steps that could bring the third
    // slot back into view.
    mPanel->RegisterSprites();
    PanelFrames(1);
    for (const auto& sprite : {Slot(2).back, Slot(2).icon, Slot(2).product})
        EXPECT_FALSE(sprite->IsVisible());
    EXPECT_TRUE(Slot(1).back->IsVisible());
    EXPECT_TRUE(Slot(1).product->IsVisible());
    // Reset empties the slots but keeps the count of two, so a replay needs no second
    // SetProductCount.
    mPanel->Reset();
    EXPECT_FALSE(Slot(2).back->IsVisible()) << "a replay keeps it hidden";
}

TEST_F(UaPanelStatusTest, ALandedProductFillsTheFirstSlotWaitingForItAndAnUnknownOneIsIgnored)
{
    AskFor("bread_for_soup", "soup_clam", "bread_for_soup");
    // AskFor numbers by position and gave the third slot a 3 in spite of the repeated name, so the
    // number is corrected and the ticket loaded again.
    Values().SetInt("ua_mg_product_type_2", 1); // the recipe names product 1 twice
    Values().SetInt("ua_mg_load_products", 1);
    PanelFrames(1);
    Land(1);
    EXPECT_EQ(0, Values().GetInt("ua_mg_collected_product", -1)) << "taken";
    EXPECT_TRUE(Slot(0).collected);
    EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/products/bread_for_soup"), Slot(0).product->GetTexture());
    Land(1);
    // The search goes by number and stops at slot 0 again, so the second landing changes nothing.
    EXPECT_FALSE(Slot(2).collected) << "the first matching slot, collected or not";
    // No slot asks for 7. The key is cleared all the same, or the panel would meet it again in the
    // next frame.
    Land(7);
    EXPECT_FALSE(Slot(1).collected);
    EXPECT_FALSE(Slot(2).collected);
    EXPECT_EQ(0, Values().GetInt("ua_mg_collected_product", -1));
}

TEST_F(UaPanelStatusTest, TheComboTimerRunsOverTheSlotFilledLastAndASetInTimeEarnsTheBonus)
{
    AskFor("bread_for_soup", "soup_clam", "soup_onion");
    // The products land out of ticket order, so the timer's place shows that it follows the slot
    // and not the count.
    Land(2);
    EXPECT_TRUE(mPanel->IsComboActive());
    EXPECT_TRUE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_EQ(restaurant_test::Where(*Slot(1).product), restaurant_test::Where(*mPanel->GetComboTimer()));
    Land(1);
    EXPECT_EQ(2, mPanel->GetComboCount()) << "restarted over the new slot";
    EXPECT_EQ(restaurant_test::Where(*Slot(0).product), restaurant_test::Where(*mPanel->GetComboTimer()));
    Land(3);
    // The count went to 1 with product 2 and to 2 with product 1. The third landing fills the
    // ticket and leaves it there.
    EXPECT_EQ(2, mPanel->GetComboCount()) << "the last product of the set starts no timer";

    CompleteSet(1);
    PanelFrames(1);
    // The bonus needs the timer still running: the last landing and this frame take 0.2 s of the 1
    // s allowed.
    EXPECT_EQ(1, Values().GetInt("ua_mg_combo_bonus", 0));
    // The timer still sits over slot 0, filled second, so the bonus starts from (914, 266) and not
    // from the slot filled last.
    EXPECT_FLOAT_EQ(914.0f, Values().GetFloat("ua_mg_fx_bonus_begin_x", 0)) << "from the combo timer";
    EXPECT_FLOAT_EQ(266.0f, Values().GetFloat("ua_mg_fx_bonus_begin_y", 0));
    EXPECT_FALSE(mPanel->IsComboActive());
    EXPECT_EQ(0, mPanel->GetComboCount());
    EXPECT_EQ(0, Values().GetInt("ua_mg_run_subs_effect", -1));
}

TEST_F(UaPanelStatusTest, ATimerThatRunsOutBreaksTheComboForTheRestOfTheSet)
{
    const struct
    {
        const char* name;
        // Three frames of 100 ms make 0.3 s and pass 0.25 s. A time of 0 needs no extra frame,
        // because the landing's own frame is enough to break the combo.
        float comboTime;
        int frames;
    } cases[] = {
        {"the timer runs out", 0.25f, 3},
        {"a combo time of 0", 0.0f, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one panel, so ticket, combo and bonus key are put back before each.
        mPanel->Reset();
        Values().SetInt("ua_mg_combo_bonus", 0);
        AskFor("bread_for_soup", "soup_clam", "soup_onion");
        // Written after AskFor, which sets the time to 1 s, and before the landing that starts the
        // timer.
        Values().SetFloat("ua_mg_combo_time", c.comboTime);
        Land(1);
        PanelFrames(c.frames);
        EXPECT_TRUE(mPanel->IsComboBroken());
        EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
        Land(2);
        EXPECT_FALSE(mPanel->IsComboActive()) << "no new combo in this set";
        Land(3);
        CompleteSet(1);
        PanelFrames(1);
        EXPECT_EQ(0, Values().GetInt("ua_mg_combo_bonus", 0)) << "no bonus";
        // Completing the set clears the broken mark, so it lasts for one set only.
        EXPECT_FALSE(mPanel->IsComboBroken()) << "the next set may start one again";
        // Completing the set sent the dish flights off; they are flown to their end so that the
        // next case starts with none in the air.
        FlyDishFlights();
    }
}

TEST_F(UaPanelStatusTest, TheComboTimerStandsStillWhileTheTutorialHoldsTheTime)
{
    mTutorial = std::make_unique<TVLMgTutorial>(kUaTutorialFile, kUaStepCount, &ParseUaTutorialStep);
    AskFor("bread_for_soup", "soup_clam", "soup_onion");
    Values().SetFloat("ua_mg_combo_time", 0.3f);
    // Holds because the first step of the test file has lock_timer set; without it the frames
    // below would prove nothing.
    ASSERT_TRUE(mTutorial->LockedTimer());
    Land(1);
    // Five frames are 0.5 s, more than the 0.3 s of the combo, so only a held timer can still be
    // active.
    PanelFrames(5);
    EXPECT_TRUE(mPanel->IsComboActive()) << "held";
    // The next step holds no time, so the timer starts to count from here.
    mTutorial->SkipStep(false);
    ASSERT_FALSE(mTutorial->LockedTimer());
    // Four frames are 0.4 s, enough to use up the 0.3 s that the hold had left untouched.
    PanelFrames(4);
    EXPECT_TRUE(mPanel->IsComboBroken());
}

TEST_F(UaPanelStatusTest, TheTicketFliesIntoTheDishAndTheCounterChangesAfterTheLastFlightLands)
{
    AskFor("bread_for_soup", "soup_clam", "soup_onion");
    Land(1);
    Land(2);
    Land(3);
    CompleteSet(1);
    // Takes back one of the two keys CompleteSet wrote. The panel must wait for both and leave the
    // request for the effect standing meanwhile.
    Values().SetInt("ua_mg_update_subs", 0); // a collect flight is still in the air
    PanelFrames(1);
    EXPECT_TRUE(TStorage<TVLUaFxFlyImage>::mHolder.empty());
    // This key alone is written again; the one for the effect is still pending from above.
    Values().SetInt("ua_mg_update_subs", 1);
    PanelFrames(1);
    EXPECT_EQ(3u, TStorage<TVLUaFxFlyImage>::mHolder.size());
    for (unsigned i = 0; i < 3; ++i)
    {
        // The slots are emptied as the flights start, not when they land, so the ticket can
        // already take the next set.
        EXPECT_FALSE(Slot(i).collected);
        EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/products/empty"), Slot(i).product->GetTexture());
    }
    // The panel leaves itself a note that the counter is due, and acts on it only in a frame that
    // finds no dish flight in the storage.
    EXPECT_EQ(1, Values().GetInt("ua_mg_update_counter", 0));
    PanelFrames(1);
    EXPECT_EQ(0, mPanel->GetScore()->GetTargetValue()) << "the products are still flying";
    FlyDishFlights();
    // FlyDishFlights gave the panel no frame, so it takes this one to see the empty storage and
    // pass the 1 on to the counter.
    PanelFrames(1);
    EXPECT_EQ(1, mPanel->GetScore()->GetTargetValue());
    EXPECT_EQ(0, Values().GetInt("ua_mg_update_counter", -1));
}

TEST_F(UaPanelStatusTest, EveryRunRegistersItsSpritesOnceAndTheWindowTakesThemOutWhenItGoes)
{
    mPanel->RegisterSprites();
    mPanel->RegisterSprites(); // a replay's start panel registers them again
    // A reference to the live list, so the counts after the window has closed see its new content.
    const auto& sprites = TSpriteHolder::GetInstance()->GetSprites();
    auto count = [&](const TSpritePtr& sprite) { return std::count(sprites.begin(), sprites.end(), sprite); };
    EXPECT_EQ(1, count(mPanel->GetDishPicture()));
    EXPECT_EQ(1, count(mPanel->GetComboTimer()));
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_EQ(1, count(Slot(i).back));
        EXPECT_EQ(1, count(Slot(i).icon));
        EXPECT_EQ(1, count(Slot(i).product));
    }
    // The panel and its slots are gone after CloseTop, so the sprites to look for are kept here
    // beforehand.
    const TSpritePtr dish = mPanel->GetDishPicture();
    const TSpritePtr product = Slot(2).product;
    CloseTop();
    EXPECT_EQ(0, count(dish));
    EXPECT_EQ(0, count(product));
}

TEST_F(UaPanelStatusTest, ResetEmptiesTheTicketTheComboAndTheCounter)
{
    AskFor("bread_for_soup", "soup_clam", "soup_onion");
    Land(1);
    Land(2);
    mPanel->Reset();
    EXPECT_FALSE(mPanel->IsComboActive());
    EXPECT_FALSE(mPanel->GetComboTimer()->IsVisible());
    EXPECT_EQ(0, mPanel->GetScore()->GetTargetValue());
    for (unsigned i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(Slot(i).collected);
        EXPECT_EQ(Texture("minigame_up_in_the_air/log_ride/products/empty"), Slot(i).product->GetTexture());
    }
    // Reset clears what the player did and not what was asked for.
    EXPECT_EQ(2, Slot(1).number) << "the recipe stays: the level loads it again";
}

TEST_F(UaPanelStatusTest, ResumesTheTimerStepOnAComboAndTheCompleteStepWhenTheCounterArrives)
{
    mTutorial = std::make_unique<TVLMgTutorial>(kUaTutorialFile, kUaStepCount, &ParseUaTutorialStep);
    // Each skipped step leaves the next one waiting, not active, so the tutorial stands at
    // collect_complete until the panel resumes it.
    while (mTutorial->GetCurrentStep() < unsigned(kUaCollectComplete))
        mTutorial->SkipStep(false);
    AskFor("bread_for_soup", "soup_clam", "soup_onion");
    Land(1);
    // This landing starts a combo, which resumes the timer step only when that is the current one.
    EXPECT_FALSE(mTutorial->Active()) << "not the timer step";
    Land(2);
    Land(3);
    CompleteSet(1);
    PanelFrames(1);
    FlyDishFlights();
    // The first of these frames finds the dish flights gone and sends the counter off; in the
    // second it is still on its way.
    PanelFrames(2);
    EXPECT_FALSE(mTutorial->Active()) << "the counter is still flying";
    PanelFrames(1);
    // The shown value changes on arrival, while the target value is set as soon as the counter
    // starts. The step must wait for the former.
    EXPECT_EQ(1, mPanel->GetScore()->GetShownValue()) << "arrived";
    EXPECT_TRUE(mTutorial->Active());

    mTutorial->SkipStep(false);
    ASSERT_EQ(unsigned(kUaCollectTimer), mTutorial->GetCurrentStep());
    // The completed set has emptied the slots, so the same product fills slot 0 again and starts a
    // new combo without a fresh ticket.
    Land(1);
    EXPECT_TRUE(mTutorial->Active()) << "the combo timer's step shows with the first combo";
}

} // namespace
} // namespace minigame_test
