-- Up in the air: the screen window (which builds and plays the level over the world's playfield
-- and opens the start, continue and fail panels), its status panel on the shelf along the top
-- (the dish, the recipe ticket with its three slots, the set counter and the time bar's place),
-- the pause button, and the tutorial's hint panel with its skip-step button.
local kPause = { "ui/startscreen/level_up.png", "ui/startscreen/level_up.png", "ui/startscreen/level_down.png" }
local kWideButton = { "ui/startscreen/wide_up.png", "ui/startscreen/wide_up.png", "ui/startscreen/wide_down.png" }

-- The pause menu and the exit question wait for the start panel to start play.
SetPauseMenuCanShow(false)
SetConfirmExitCanShow(false)
-- The screen's pictures, parts of atlas pages once built (scripts/picturelists.lua).
if StartPictures then StartPictures("minigame_up_in_the_air_{world}") end

MakeDialog{
  UaMinigame{ name = "uaminigame", x = 0, y = 0, w = 1024, h = 768,
    -- Rests at (0, 0): the products' flights aim at the ticket's slots where they lie here.
    UaPanelStatus{ name = "uapanelstatus", x = 0, y = 0, w = 1024, h = 768,
      start_pos_x = 0, start_pos_y = 0, end_pos_x = 0, end_pos_y = 0, move_speed = 2000,
      pic_reward_pos_x = 110, pic_reward_pos_y = 130,
      -- The ticket: three cards on the shelf beside the dish, each with the wanted product's icon
      -- on its left and, once tapped, the product in its window on the right.
      ticket_1_pos_x = 300, ticket_1_pos_y = 130, icon_1_pos_x = 248, icon_1_pos_y = 130,
      product_1_pos_x = 336, product_1_pos_y = 130,
      ticket_2_pos_x = 490, ticket_2_pos_y = 130, icon_2_pos_x = 438, icon_2_pos_y = 130,
      product_2_pos_x = 526, product_2_pos_y = 130,
      ticket_3_pos_x = 680, ticket_3_pos_y = 130, icon_3_pos_x = 628, icon_3_pos_y = 130,
      product_3_pos_x = 716, product_3_pos_y = 130,
      -- The time bar's top left corner: the bar is centred over the shelf.
      timer_pos_x = 327, timer_pos_y = 10,
      -- The set counter: a plate with the number of sets, flying in at the shelf's right end when
      -- the first set is made.
      subs_start_x = 1120, subs_start_y = 140, subs_end_x = 880, subs_end_y = 140,
      subs_text_offset_x = -50, subs_text_offset_y = -24,
      subs_back_texture = "minigame_up_in_the_air/{world}/counter", subs_back_layer = 120,
      subs_text_font = "fonts/vagrounded.mvec", subs_text_size = 44, subs_text_color = Color(70, 40, 20, 255),
      subs_text_layer = 121, subs_sound_collected = "audio/sfx/minigame_up_in_the_air/set",
    },
    Button{ name = "pause", x = 940, y = 14, graphics = kPause,
      command = function() DoModal("scripts/minigame_up_in_the_air/ua_pause.lua") end,
      Text{ name = "label", x = 0, y = 20, w = 72, h = 32, label = "lr_pause_label" },
    },
    -- The tutorial's hint: each step places the box and, for the first two, points an arrow at
    -- the product to tap.
    MgPanelTutorial{ name = "ua_panel_tutorial", x = 0, y = 0, w = 1024, h = 768,
      Bitmap{ name = "tut_hint", x = 230, y = 80, image = "ui/surfaces/hint_box.png",
        Text{ name = "tut_tutorial_text", x = 16, y = 12, w = 328, h = 74, label = "#" },
        Button{ name = "tut_button_skip_step", x = 80, y = 88, graphics = kWideButton,
          command = function() MgSkipTutorialStep(true) end,
          Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "lr_skip_step_label" },
        },
      },
    },
  },
}
