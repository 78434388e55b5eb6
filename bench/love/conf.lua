-- The yardstick runs in a fixed 1024 x 768 window without vertical sync, so frames are timed
-- as fast as the renderer draws them.
function love.conf(t)
  t.identity = "vellop-bench"
  t.window.title = "bench"
  t.window.width = 1024
  t.window.height = 768
  t.window.vsync = 0
  t.modules.joystick = false
  t.modules.physics = false
  t.modules.audio = false
  t.modules.sound = false
end
