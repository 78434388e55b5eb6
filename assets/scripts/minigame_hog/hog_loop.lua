-- Hidden objects: the screen window (which builds and plays the level and opens the start,
-- continue and fail panels) over the scene its level draws, the status panel in the column on the
-- right (the reward dish with the set counter, the progress dish with its combo ring, the orders
-- to find and the time bar below them), the pause button, and the tutorial's hint panel with its
-- skip-step button.
local kPause = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

-- The pause menu and the exit question wait for the start panel to start play.
SetPauseMenuCanShow(false)
SetConfirmExitCanShow(false)
-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("minigame_hog_{world}") end

MakeDialog{
  HOGMinigame{ name = "hogminigame", x = 0, y = 0, w = 1024, h = 768,
    -- The panel's pictures are placed on the screen; the window itself rests at (0, 0).
    HogPanelStatus{ name = "hogpanelstatus", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 0, start_pos_y = 0, end_pos_x = 0, end_pos_y = 0, move_speed = 2000,
      -- The column beside the scene (x 800 to 1024).
      pic_background_texture = "minigame_hog/panel_background", pic_background_layer = 100,
      pic_background_pos_x = 912, pic_background_pos_y = 384,
      -- The reward dish on its holder: finished sets fly to it; the set counter beside it.
      pic_holder_texture = "minigame_hog/holder", pic_holder_layer = 101,
      pic_holder_pos_x = 900, pic_holder_pos_y = 168,
      pic_reward_layer = 102, pic_reward_pos_x = 900, pic_reward_pos_y = 168,
      -- The progress dish fills from the left as found objects land on it, inside the combo ring.
      pic_progress_back_texture = "minigame_hog/progress_back", pic_progress_back_layer = 103,
      pic_progress_back_pos_x = 912, pic_progress_back_pos_y = 322,
      pic_progress_layer = 104, pic_progress_pos_x = 912, pic_progress_pos_y = 322,
      pic_combo_timer_texture = "minigame_hog/combo_timer", pic_combo_timer_layer = 105,
      pic_combo_timer_pos_x = 912, pic_combo_timer_pos_y = 322,
      -- The orders: five lines at most, each centred in the column; a found label is struck.
      order_start_position_x = 912, order_start_position_y = 418, order_additional_offset = 8,
      order_max_visible = 5, order_text_font = "fonts/vagrounded.mvec", order_text_size = 26,
      order_text_line_padding = 2, order_text_color = Color(60, 35, 20, 255), order_text_layer = 110,
      order_stroke_texture = "minigame_hog/stroke", order_stroke_layer = 111,
      -- The time bar's top left corner.
      timer_pos_x = 812, timer_pos_y = 700,
      -- The set counter: a dish with the number of sets, flying in beside the reward dish when
      -- the first set is made.
      subs_start_x = 1120, subs_start_y = 110, subs_end_x = 972, subs_end_y = 236,
      subs_text_offset_x = -50, subs_text_offset_y = -20,
      subs_back_texture = "minigame_hog/subs_back", subs_back_layer = 120,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 34, subs_text_color = Color(70, 40, 20, 255),
      subs_text_layer = 121, subs_sound_collected = "audio/sfx/minigame_hog/right",
    },
    Button{ name = "pause", x = 940, y = 14, graphics = kPause,
      command = function() DoModal("scripts/minigame_hog/hog_pause.lua") end,
      Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_pause_label" },
    },
    -- The tutorial's hint: each step places the box over the scene and, for the objects to
    -- find, points an arrow at them.
    MgPanelTutorial{ name = "hog_panel_tutorial", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "tut_hint", x = 220, y = 40, image = "ui/surfaces/hint_box.png",
        Text{ name = "tut_tutorial_text", x = 16, y = 12, w = 328, h = 74, label = "#" },
        Button{ name = "tut_button_skip_step", x = 80, y = 88, graphics = kWideButton,
          command = function() MgSkipTutorialStep(true) end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_step_label" },
        },
      },
    },
  },
}
