-- The engine benchmark's cases for LÖVE 11, as a yardstick on the same software renderer:
--   love bench/love <case> [frames]
-- cases: sprites (2000 quads from one atlas), animated (500 sprites stepping through 8 frames),
-- particles (1000 particles), texts (a panel with 50 text lines), startup (time to the first frame).
-- Prints one line: "love <case> <fps> fps <ms> ms/frame".

local caseName = arg[2] or "sprites"
local frameCount = tonumber(arg[3] or "300")
local startClock = os.clock()
local startTime = love.timer.getTime()

local W, H = 1024, 768
local atlas, quads, batch, frames, system, font, texts, anims

-- A 64 x 64 atlas of four 32 x 32 cells, drawn here rather than read, so no file is needed.
local function MakeAtlas()
  local data = love.image.newImageData(64, 64)
  data:mapPixel(function(x, y)
    local cell = math.floor(x / 32) + 2 * math.floor(y / 32)
    local dx, dy = x % 32 - 16, y % 32 - 16
    if dx * dx + dy * dy > 225 then return 0, 0, 0, 0 end
    return (cell % 2), (cell >= 2) and 1 or 0.5, 0.3, 1
  end)
  local image = love.graphics.newImage(data)
  local q = {}
  for i = 0, 3 do q[i + 1] = love.graphics.newQuad((i % 2) * 32, math.floor(i / 2) * 32, 32, 32, 64, 64) end
  return image, q
end

-- A strip of eight 32 x 32 frames.
local function MakeStrip()
  local data = love.image.newImageData(256, 32)
  data:mapPixel(function(x, y)
    local f = math.floor(x / 32)
    local angle = f * math.pi / 4
    local dx, dy = x % 32 - 16 - 11 * math.sin(angle), y - 16 + 11 * math.cos(angle)
    if dx * dx + dy * dy < 20 then return 1, 0.8, 0.2, 1 end
    return 0, 0, 0, 0
  end)
  local image = love.graphics.newImage(data)
  local q = {}
  for f = 0, 7 do q[f + 1] = love.graphics.newQuad(f * 32, 0, 32, 32, 256, 32) end
  return image, q
end

local cases = {
  sprites = {
    load = function()
      atlas, quads = MakeAtlas()
      batch = love.graphics.newSpriteBatch(atlas, 2000, "stream")
    end,
    draw = function(t)
      batch:clear()
      for i = 0, 1999 do
        local x = (i % 60) * 17 + math.sin(t + i) * 4
        batch:add(quads[i % 4 + 1], x, math.floor(i / 60) * 22)
      end
      love.graphics.draw(batch)
    end,
  },
  animated = {
    load = function()
      atlas, frames = MakeStrip()
      anims = {}
      for i = 1, 500 do anims[i] = { x = (i % 40) * 25, y = math.floor(i / 40) * 55, phase = i % 8 } end
    end,
    draw = function(t)
      local step = math.floor(t / 0.08)
      for i = 1, 500 do
        local a = anims[i]
        love.graphics.draw(atlas, frames[(step + a.phase) % 8 + 1], a.x, a.y)
      end
    end,
  },
  particles = {
    load = function()
      local image = MakeAtlas()
      system = love.graphics.newParticleSystem(image, 1000)
      system:setParticleLifetime(0.6, 1.0)
      system:setEmissionRate(1000)
      system:setSpeed(60, 140)
      system:setSpread(math.pi * 2)
      system:setSizes(0.4, 0.9)
      system:setColors(1, 1, 0.6, 1, 1, 0.8, 0.3, 0)
      system:emit(1000)
    end,
    update = function(dt)
      system:update(dt)
      if system:getCount() < 1000 then system:emit(1000 - system:getCount()) end
    end,
    draw = function() love.graphics.draw(system, W / 2, H / 2) end,
  },
  texts = {
    load = function()
      font = love.graphics.newFont(14)
      texts = {}
      for i = 1, 50 do texts[i] = "Text window number " .. i .. ": the quick brown fox" end
    end,
    draw = function()
      love.graphics.setColor(0.9, 0.85, 0.75, 1)
      love.graphics.rectangle("fill", 100, 20, 824, 728, 12, 12)
      love.graphics.setColor(0.15, 0.1, 0.25, 1)
      love.graphics.setFont(font)
      for i = 1, 50 do love.graphics.print(texts[i], 120, 26 + (i - 1) * 14.4) end
      love.graphics.setColor(1, 1, 1, 1)
    end,
  },
}
cases.startup = { load = cases.sprites.load, draw = cases.sprites.draw }

local case = cases[caseName]
if not case then
  print("unknown case " .. tostring(caseName))
  love.event.quit(1)
end

function love.load()
  case.load()
end

local drawn, timedStart = 0, nil
local warmup = 10

function love.update(dt)
  if case.update then case.update(dt) end
end

function love.draw()
  case.draw(love.timer.getTime())
  drawn = drawn + 1
  if caseName == "startup" then
    -- Time from the start of main.lua to the end of the first frame's drawing (the program's
    -- own start before main.lua runs is not seen from here).
    print(string.format("love startup %.1f ms", (love.timer.getTime() - startTime) * 1000))
    love.event.quit(0)
    return
  end
  if drawn == warmup then timedStart = love.timer.getTime() end
  if drawn == warmup + frameCount then
    local seconds = love.timer.getTime() - timedStart
    print(string.format("love %s %.1f fps %.3f ms/frame", caseName, frameCount / seconds, seconds * 1000 / frameCount))
    love.event.quit(0)
  end
end
