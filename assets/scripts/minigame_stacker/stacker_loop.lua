-- The stacker: the screen window (which builds and plays the level and opens the start,
-- continue and fail panels), its status panel with the level's dish and the set counter in the
-- top right corner and the timer bar's place in the top left, the pause button, and the
-- tutorial's hint panel with its skip-step button.
local kPause = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

-- The pause menu and the exit question wait for the start panel to start play.
SetPauseMenuCanShow(false)
SetConfirmExitCanShow(false)
-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("minigame_stacker_{world}") end

MakeDialog{
  StackerMinigame{ name = "stackerminigame", x = 0, y = 0, w = 1024, h = 768,
    -- The panel's pictures are sprites at fixed places over the ceiling; the window has no
    -- children of its own to slide, so it rests at (0, 0).
    StackerPanelStatus{ name = "stackerpanelstatus", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 0, start_pos_y = 0, end_pos_x = 0, end_pos_y = 0, move_speed = 2000,
      pic_background_texture = "minigame_stacker/panel/background", pic_background_layer = 1400,
      pic_background_pos_x = 900, pic_background_pos_y = 110,
      pic_holder_texture = "minigame_stacker/panel/holder", pic_holder_layer = 1410,
      pic_holder_pos_x = 900, pic_holder_pos_y = 128,
      -- The completed orders fly to the dish.
      pic_dish_layer = 1420, pic_dish_pos_x = 900, pic_dish_pos_y = 75,
      -- The timer bar's top left corner, over the ceiling; the bonus hearts fly to its end.
      timer_pos_x = 24, timer_pos_y = 18,
      -- The set counter: a badge with the number of sets under the dish, flying in from the
      -- right when the first set is made.
      subs_start_x = 1120, subs_start_y = 180, subs_end_x = 900, subs_end_y = 180,
      subs_text_offset_x = -42, subs_text_offset_y = -24,
      subs_back_texture = "minigame_stacker/panel/sets_back", subs_back_layer = 1430,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 40, subs_text_color = Color(70, 40, 20, 255),
      subs_text_layer = 1431, subs_sound_collected = "audio/sfx/minigame_stacker/stack_collected",
    },
    Button{ name = "pause", x = 690, y = 14, graphics = kPause,
      command = function() DoModal("scripts/minigame_stacker/stacker_pause.lua") end,
      Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_pause_label" },
    },
    -- The tutorial's hint: each step places the box (its arrow, when a step has one, points at
    -- the heroine or the held product).
    MgPanelTutorial{ name = "stacker_panel_tutorial", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "tut_hint", x = 312, y = 120, image = "ui/surfaces/hint_box.png",
        Text{ name = "tut_tutorial_text", x = 16, y = 12, w = 328, h = 74, label = "#" },
        Button{ name = "tut_button_skip_step", x = 80, y = 88, graphics = kWideButton,
          command = function() MgSkipTutorialStep(true) end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_step_label" },
        },
      },
    },
  },
}
