-- The profile screen: up to ten profiles as radio buttons, New (a name field that shows its
-- Create button only while it holds a name), Delete (after a confirmation) and OK, which makes
-- the selected profile the current one. Opened from the main menu, and by CheckUsers before the
-- first game when there is no profile yet.

local kPanel = "ui/chooseplayer/panel.png"
local kProfileButton = { "ui/chooseplayer/profile_off.png", "ui/chooseplayer/profile_on.png",
                         "ui/chooseplayer/profile_off.png", "ui/chooseplayer/profile_on.png" }
local kButton = { "ui/chooseplayer/button_up.png", "ui/chooseplayer/button_down.png", "ui/chooseplayer/button_up.png" }
local kProfiles = 10

-- The name entry or the delete confirmation over the list; nil closes both. The name field has
-- the keyboard as soon as its panel shows; otherwise the screen has it (Enter and Escape press
-- the default and cancel buttons showing, never a hidden field's).
local function ShowPanel(name)
  SetWindowVisible("newplayer_panel", name == "newplayer_panel")
  SetWindowVisible("delete_panel", name == "delete_panel")
  SetWindowVisible("list_buttons", name == nil)
  SetFocus(name == "newplayer_panel" and "name" or "chooseplayer_screen")
end

-- Called by the ChoosePlayerWindow with the current profile, the number of profiles and the
-- first ten names: one button per name, the current one on; no profile opens the name entry.
function UpdatePlayerChoices(current, count, names)
  for i = 0, kProfiles - 1 do
    local name = names[i + 1]
    SetWindowVisible("button" .. i, name ~= nil)
    if name ~= nil then
      SetLabel("label" .. i, GetString("chooseplayer_name", name))
      SetButtonToggleState("button" .. i, i == current)
    end
  end
  SetWindowVisible("delete", count > 0)
  SetWindowVisible("ok", count > 0)
  SetWindowVisible("new", count < kProfiles)
  if count == 0 then
    ShowPanel("newplayer_panel")
  end
end

-- The message under the name field ("name_in_use" or "name_empty"); nil shows none.
local function ShowNameMessage(name)
  SetWindowVisible("name_in_use", name == "name_in_use")
  SetWindowVisible("name_empty", name == "name_empty")
end

-- The settings trim the name and refuse one that is nothing but spaces.
local function CreatePlayer()
  local name = GetLabel("name")
  if IsNameInUse(name) then
    ShowNameMessage("name_in_use")
    return
  end
  if not CreateNewUser(name) then
    ShowNameMessage("name_empty")
    return
  end
  ShowNameMessage(nil)
  ShowPanel(nil)
  SetPlayerChoices()
  -- The new profile is the current one already: OK has nothing more to change.
  UpdateStartSelectedIndex()
end

-- A fresh name entry: empty, so Create shows once a name is typed.
local function NewPlayer()
  SetLabel("name", "")
  SetWindowVisible("create", false)
  ShowNameMessage(nil)
  ShowPanel("newplayer_panel")
end

local function DeleteSelected()
  DeleteUser(GetCurrentSelectedUser())
  ShowPanel(nil)
  SetPlayerChoices()
  UpdateStartSelectedIndex()
  -- The last one gone, the screen asks for a name afresh, not with what was typed before.
  if GetNumUsers() == 0 then
    NewPlayer()
  end
end

-- Back to the screen below, which greets whoever is selected now (nobody after every profile
-- was deleted).
local function Close()
  if SetWelcomeName then
    SetWelcomeName()
  end
  CloseWindow()
end

local function Done()
  if UserChanged() then
    SetCurrentUser(GetCurrentSelectedUser())
  end
  Close()
end

local function ProfileButton(i)
  local row, column = i % 5, (i - i % 5) / 5
  return Button{ name = "button" .. i, x = 40 + column * 260, y = 90 + row * 56, type = kRadio, graphics = kProfileButton,
    Text{ name = "label" .. i, x = 0, y = 10, w = 240, h = 30, label = "#" },
  }
end

-- keys: "default" (Enter presses it), "cancel" (Escape presses it), both or nil.
local function PanelButton(name, x, y, label, command, keys)
  return TButtonHand{ name = name, x = x, y = y, graphics = kButton, command = command,
    default = keys == "default" or keys == "both", cancel = keys == "cancel" or keys == "both",
    Text{ name = "label", x = 0, y = 12, w = 160, h = 30, label = label },
  }
end

local list = { name = "chooseplayer", x = 0, y = 0, w = 600, h = 500, BeginGroup() }
for i = 0, kProfiles - 1 do
  list[#list + 1] = ProfileButton(i)
end

MakeDialog{
  Window{ name = "chooseplayer_screen", x = 0, y = 0, w = 1024, h = 768,
    Bitmap{ name = "backdrop", x = 0, y = 0, image = "ui/startscreen/backdrop.png" },
    Window{ name = "panel_holder", x = kCenter, y = kCenter, w = 600, h = 500,
      Bitmap{ name = "panel", x = 0, y = 0, image = kPanel },
      Text{ name = "title", x = 0, y = 24, w = 600, h = 40, label = "chooseplayer_title" },
      ChoosePlayerWindow(list),
      Window{ name = "list_buttons", x = 30, y = 400, w = 540, h = 52,
        PanelButton("new", 0, 0, "chooseplayer_new", NewPlayer),
        PanelButton("delete", 190, 0, "chooseplayer_delete", function() ShowPanel("delete_panel") end),
        PanelButton("ok", 380, 0, "chooseplayer_ok", Done, "both"),
      },
      Window{ name = "newplayer_panel", x = 60, y = 110, w = 480, h = 260,
        Bitmap{ name = "newplayer_back", x = 0, y = 0, image = "ui/chooseplayer/entry_panel.png" },
        Text{ name = "newplayer_title", x = 0, y = 20, w = 480, h = 36, label = "chooseplayer_enter_name" },
        TextEdit{ name = "name", x = 70, y = 86, w = 340, h = 36, length = 12, clearinitial = true,
          font = { "fonts/vagrounded.mvec", 26, Color(42, 30, 60, 255) },
          enablewindow = "create", label = "player" },
        Text{ name = "name_in_use", x = 0, y = 130, w = 480, h = 30, label = "chooseplayer_name_in_use" },
        Text{ name = "name_empty", x = 0, y = 130, w = 480, h = 30, label = "chooseplayer_name_empty" },
        PanelButton("create", 60, 180, "chooseplayer_create", CreatePlayer, "default"),
        PanelButton("cancel", 260, 180, "chooseplayer_cancel", function()
          if GetNumUsers() == 0 then Close() else ShowPanel(nil) end
        end, "cancel"),
      },
      Window{ name = "delete_panel", x = 60, y = 110, w = 480, h = 260,
        Bitmap{ name = "delete_back", x = 0, y = 0, image = "ui/chooseplayer/question_panel.png" },
        Text{ name = "delete_title", x = 40, y = 50, w = 400, h = 90, label = "chooseplayer_delete_confirm" },
        PanelButton("delete_yes", 60, 180, "chooseplayer_yes", DeleteSelected),
        PanelButton("delete_no", 260, 180, "chooseplayer_no", function() ShowPanel(nil) end, "cancel"),
      },
    },
  },
}
-- The list filled in before the buttons below it existed: once more now that they do.
SetPlayerChoices()
ShowNameMessage(nil)
ShowPanel(GetNumUsers() == 0 and "newplayer_panel" or nil)
