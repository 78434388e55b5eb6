-- Flip the plate: the screen window (which builds and plays the level and opens the start,
-- continue and fail panels), its status panel with the asked-for plate, the set counter and the
-- time bar's place, the pause button, and the tutorial's hint panel with its skip-step button.
local kPause = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

-- The pause menu and the exit question wait for the start panel to start play.
SetPauseMenuCanShow(false)
SetConfirmExitCanShow(false)
-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("minigame_flip_the_plate_{world}") end

MakeDialog{
  FpMinigame{ name = "fpminigame", x = 0, y = 0, w = 1024, h = 768,
    -- Rests at (0, 0): the plates' flights aim at the asked-for plate from where it lies here.
    FpPanelStatus{ name = "fppanelstatus", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 0, start_pos_y = 0, end_pos_x = 0, end_pos_y = 0, move_speed = 2000,
      pic_reward_pos_x = 870, pic_reward_pos_y = 210,
      timer_pos_x = 160, timer_pos_y = 690,
      -- The set counter: an empty plate with the number of sets, flying below the asked-for
      -- plate when the first set is made.
      subs_start_x = 1120, subs_start_y = 420, subs_end_x = 870, subs_end_y = 420,
      subs_text_offset_x = -50, subs_text_offset_y = -24,
      subs_back_texture = "minigame_flip_the_plate/{world}/plate_empty", subs_back_layer = 120,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 44, subs_text_color = Color(70, 40, 20, 255),
      subs_text_layer = 121, subs_sound_collected = "audio/sfx/minigame_flip_the_plate/right",
    },
    Button{ name = "pause", x = 940, y = 14, graphics = kPause,
      command = function() DoModal("scripts/minigame_flip_the_plate/fp_pause.lua") end,
      Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_pause_label" },
    },
    -- The tutorial's hint: each step places the box and, for the first three, points an arrow
    -- at the plate to tap.
    MgPanelTutorial{ name = "fp_panel_tutorial", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "tut_hint", x = 312, y = 40, image = "ui/surfaces/hint_box.png",
        Text{ name = "tut_tutorial_text", x = 16, y = 12, w = 328, h = 74, label = "#" },
        Button{ name = "tut_button_skip_step", x = 80, y = 88, graphics = kWideButton,
          command = function() MgSkipTutorialStep(true) end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_step_label" },
        },
      },
    },
  },
}
