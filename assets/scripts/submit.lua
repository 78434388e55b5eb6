-- The score submission dialog: a name for an anonymous submission, or an account with its
-- password (remembered when asked), sent by the SubmitWindow. The opener may set
-- gSubmitMedalsOnly to send only the medals. The dialog closes itself with gReturnValue
-- 'qualified' or 'success'; a failure shows the message and an OK that returns to the form.

local kButton = { "ui/hiscore/wide_up.png", "ui/hiscore/wide_up.png", "ui/hiscore/wide_down.png" }
local kCheck = { "ui/hiscore/check_off.png", "ui/hiscore/check_off.png", "ui/hiscore/check_off.png",
                 "ui/hiscore/check_on.png" }

local medalsOnly = gSubmitMedalsOnly == true
gSubmitMedalsOnly = nil
local setup = loadstring(GetLuaServerSubmitSetupVars(medalsOnly))
if setup then
  setup()
end

-- busy: the request is on its way (the form gives way to the connecting text). The form's name
-- field has the keyboard whenever the form shows.
function SwitchModes(busy)
  SetWindowVisible("form", not busy)
  SetWindowVisible("submitconnect", busy)
  SetWindowVisible("submiterror", false)
  SetWindowVisible("submiterrorok", false)
  SetFocus(busy and "submitwindow" or "nameedit")
end

local function Send()
  SubmitToServer(GetLabel("nameedit"), GetLabel("accountedit"), GetLabel("passedit"),
    GetButtonToggleState("remember"), gMedalsMode)
end

local function Field(name, y, label, text, password)
  return Window{ name = name .. "_holder", x = 40, y = y, w = 480, h = 44,
    Text{ name = name .. "_label", x = 0, y = 8, w = 150, h = 30, label = label },
    Bitmap{ name = name .. "_frame", x = 160, y = 0, image = "ui/hiscore/field.png" },
    TextEdit{ name = name, x = 170, y = 8, w = 300, h = 30, label = text, length = 20, password = password },
  }
end

MakeDialog{
  SubmitWindow{ name = "submitwindow", x = kCenter, y = kCenter, w = 560, h = 440,
    Bitmap{ name = "panel", x = 0, y = 0, image = "ui/hiscore/dialog.png" },
    Text{ name = "title", x = 0, y = 16, w = 560, h = 40, label = medalsOnly and "submit_medals_title" or "submit_title" },
    Window{ name = "form", x = 0, y = 70, w = 560, h = 360,
      Text{ name = "score", x = 0, y = 0, w = 560, h = 30,
        label = "#" .. (medalsOnly and "" or GetString("submit_score", tostring(gEligibleScore or 0))) },
      Field("nameedit", 40, "submit_name", gNameEdit or "", false),
      Text{ name = "or", x = 0, y = 92, w = 560, h = 30, label = "submit_or" },
      Field("accountedit", 124, "submit_account", gAccountEdit or "", false),
      Field("passedit", 176, "submit_password", gPassEdit or "", true),
      Button{ name = "remember", x = 200, y = 228, type = kToggle, graphics = kCheck },
      Text{ name = "remember_label", x = 244, y = 232, w = 260, h = 30, label = "submit_remember" },
      Button{ name = "submittoserver", x = 60, y = 280, graphics = kButton, default = true, command = Send,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "submit_send" },
      },
      Button{ name = "cancel", x = 300, y = 280, graphics = kButton, cancel = true, command = function() CloseWindow() end,
        Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "submit_cancel" },
      },
    },
    Text{ name = "submitconnect", x = 0, y = 200, w = 560, h = 40, label = "submit_connect" },
    Text{ name = "submiterror", x = 30, y = 150, w = 500, h = 120, label = "#" },
    Button{ name = "submiterrorok", x = 180, y = 350, graphics = kButton, default = true, cancel = true,
      command = function() SwitchModes(false) end,
      Text{ name = "label", x = 0, y = 14, w = 200, h = 30, label = "submit_ok" },
    },
  },
}

SetButtonToggleState("remember", gRemember == true)
SwitchModes(false)
-- The confirm button waits for a name or an account.
SetWindowVisible("submittoserver", (gNameEdit or "") ~= "" or (gAccountEdit or "") ~= "")
