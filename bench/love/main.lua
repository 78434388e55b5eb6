-- The engine benchmark's cases (bench/engine.cpp) for LÖVE 11 as a yardstick, drawing the same
-- pixels from the same sample files on the same software renderer:
--   love bench/love <asset folder> <case> [pipelined|finish] [frames]
-- cases: sprites, manysprites, rotated, animated, particles, texts, changingtexts, manytexts, and startup (one frame, then quit).
-- Prints "love <case> <mode> <fps> fps <ms> ms/frame <covered> covered <mean> mean <thread> cpu-ms/frame
-- <all> all-cpu-ms/frame" like the engine's lines (CPU milliseconds a frame of the drawing thread and
-- of every thread).
--
-- The frame loop is this file's love.run, with the rules of bench/support/frame_timing.h: every
-- frame steps by 1/60 s, draws, finishes (finish mode), presents; no sleep and no event polling
-- between frames (the stock loop sleeps 1 ms a frame); pipelined mode finishes once after the
-- last timed frame; one more frame is read back to count the pixels that are not the clear colour.

local ffi = require("ffi")
ffi.cdef [[
void* SDL_GL_GetProcAddress(const char* proc);
typedef struct { long tv_sec; long tv_nsec; } bench_timespec;
int clock_gettime(int clock, bench_timespec* now);
]]
local CLOCK_PROCESS_CPUTIME_ID, CLOCK_THREAD_CPUTIME_ID = 2, 3
-- CPU seconds of the calling thread and of every thread, as bench/support/frame_timing.cpp counts them.
local function CpuSeconds(clock)
  local now = ffi.new("bench_timespec")
  ffi.C.clock_gettime(clock, now)
  return tonumber(now.tv_sec) + tonumber(now.tv_nsec) * 1e-9
end
local function GlFunction(name, signature)
  return ffi.cast(signature, ffi.C.SDL_GL_GetProcAddress(name))
end
local glFinish = GlFunction("glFinish", "void (*)(void)")
local glReadPixels = GlFunction("glReadPixels", "void (*)(int, int, int, int, unsigned int, unsigned int, void*)")
local GL_RGBA, GL_UNSIGNED_BYTE = 0x1908, 0x1401

local assetFolder = arg[2] or "assets"
local caseName = arg[3] or "sprites"
local modeName = arg[4] or "pipelined"
local frameCount = tonumber(arg[5] or "300")
local fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" -- the engine's default font's source

local W, H = 1024, 768
local kWarmupFrames = 10
local kFrameSeconds = 1 / 60
local clearR, clearG, clearB = 26 / 255, 26 / 255, 51 / 255 -- bytes, as the engine's

-- A file's bytes as LÖVE file data (the asset folder lies outside LÖVE's own file system).
local function ReadFile(path)
  local file = assert(io.open(path, "rb"), "cannot read " .. path)
  local bytes = file:read("*a")
  file:close()
  return love.filesystem.newFileData(bytes, path)
end

local function ReadImageData(name)
  return love.image.newImageData(ReadFile(assetFolder .. "/" .. name))
end

-- The engine case's four images stacked in one 256 x 256 atlas image, as the bare GLES program
-- packs them; answers the image and one quad for each.
local function MakeAtlas()
  local files = { "images/button_up.png", "images/button_over.png", "images/button_down.png", "images/thumb.png" }
  local page = love.image.newImageData(256, 256)
  local cells, top = {}, 0
  for i, file in ipairs(files) do
    local data = ReadImageData(file)
    local w, h = data:getDimensions()
    page:paste(data, 0, top, 0, 0, w, h)
    cells[i] = { quad = love.graphics.newQuad(0, top, w, h, 256, 256), w = w, h = h }
    top = top + h
  end
  return love.graphics.newImage(page), cells
end

local function Rgb(r, g, b) return r / 255, g / 255, b / 255, 1 end

-- The engine's text dialog: a panel and columns of 50 lines (columnWidth apart); lineOf(line,
-- frame) gives a line's text.
local function TextDialog(lineOf, columns, columnWidth)
  columns, columnWidth = columns or 1, columnWidth or 0
  local font = love.graphics.newFont(ReadFile(fontFile), 12)
  local frame = 0
  return {
    update = function() frame = frame + 1 end,
    draw = function()
      love.graphics.setColor(Rgb(230, 217, 191))
      love.graphics.rectangle("fill", 100, 20, 824, 728)
      love.graphics.setColor(Rgb(42, 30, 60))
      love.graphics.setFont(font)
      for i = 1, 50 * columns do
        local column, row = math.floor((i - 1) / 50), (i - 1) % 50
        love.graphics.print(lineOf(i, frame), 120 + column * columnWidth, 26 + row * 14)
      end
      love.graphics.setColor(1, 1, 1, 1)
    end,
  }
end

local cases = {
  -- 2000 sprites of 32 x 32 pixels moving a little every frame.
  sprites = function()
    local atlas, cells = MakeAtlas()
    local batch = love.graphics.newSpriteBatch(atlas, 2000, "stream")
    local t = 0
    return {
      update = function(dt) t = t + dt end,
      draw = function()
        batch:clear()
        for i = 0, 1999 do
          local cell = cells[i % 4 + 1]
          local x = (i % 60) * 17 + math.sin(t + i) * 4
          batch:add(cell.quad, x, math.floor(i / 60) * 22, 0, 32 / cell.w, 32 / cell.h)
        end
        love.graphics.draw(batch)
      end,
    }
  end,
  -- 20000 sprites of one texture drawn at 16 x 16, 125 a row, swaying every frame.
  manysprites = function()
    local image = love.graphics.newImage(ReadImageData("sprites/star.png"))
    local scale = 16 / image:getWidth()
    local t = 0
    return {
      update = function(dt) t = t + dt end,
      draw = function()
        for i = 0, 19999 do
          local x = (i % 125) * 8 + math.sin(t + i) * 2
          love.graphics.draw(image, x, math.floor(i / 125) * 4.75, 0, scale, scale)
        end
      end,
    }
  end,
  -- 2000 sprites turning and pulsing, each from one of four images in turn.
  rotated = function()
    local images = {}
    for i, file in ipairs({ "sprites/coin.png", "sprites/gem_blue.png", "sprites/gem_red.png", "sprites/star.png" }) do
      images[i] = love.graphics.newImage(ReadImageData(file))
    end
    local t = 0
    return {
      update = function(dt) t = t + dt end,
      draw = function()
        for i = 0, 1999 do
          local image = images[i % 4 + 1]
          local scale = 0.75 + 0.5 * math.sin(t + i * 0.37)
          love.graphics.draw(image, (i % 50) * 20 + 12, math.floor(i / 50) * 19 + 12, t + i * 0.1, scale, scale,
            image:getWidth() / 2, image:getHeight() / 2)
        end
      end,
    }
  end,
  -- 500 sprites of the sample's 16 x 16 signal frames, one frame every 100 ms.
  animated = function()
    local image = love.graphics.newImage(ReadImageData("anims/signal.png"))
    local frames = {}
    for f = 0, 3 do frames[f + 1] = love.graphics.newQuad(f * 16, 0, 16, 16, 64, 16) end
    local t = 0
    return {
      update = function(dt) t = t + dt end,
      draw = function()
        local quad = frames[math.floor(t / 0.1) % 4 + 1]
        for i = 0, 499 do
          love.graphics.draw(image, quad, (i % 40) * 25 + 16, math.floor(i / 40) * 55 + 16, 0, 1, 1, 8, 8)
        end
      end,
    }
  end,
  -- A fountain of 1000 live sparks: each lives one second, 1000 a second, added blending.
  particles = function()
    local system = love.graphics.newParticleSystem(love.graphics.newImage(ReadImageData("fx/spark.png")), 1000)
    system:setParticleLifetime(1, 1)
    system:setEmissionRate(1000)
    system:setSpeed(60, 140)
    system:setSpread(math.pi * 2)
    system:setSizes(0.4, 0.9)
    system:setColors(1, 0.9, 0.5, 1, 1, 0.9, 0.5, 0)
    for _ = 1, 90 do system:update(0.016) end -- fill the pool, as the engine case does
    return {
      update = function(dt) system:update(dt) end,
      draw = function()
        love.graphics.setBlendMode("add")
        love.graphics.draw(system, W / 2, H / 2)
        love.graphics.setBlendMode("alpha")
      end,
    }
  end,
  -- A panel of 50 text lines in DejaVu Sans. LÖVE's size 12 (the em in pixels) covers the same ink
  -- pixels as the engine's size 14 (which measures the line), as the pixel check shows.
  texts = function()
    return TextDialog(function(i) return "Text window number " .. i .. ": the quick brown fox" end)
  end,
  -- The same panel with every line changed every frame (the same number of glyphs each time).
  changingtexts = function()
    return TextDialog(function(i, frame)
      return string.format("Text window number %2d: the score is %07d", i, (frame * 7919 + (i - 1) * 104729) % 10000000)
    end)
  end,
  -- 300 short lines in six columns, every line changed every frame.
  manytexts = function()
    return TextDialog(function(i, frame)
      return string.format("%3d: %07d", i, (frame * 7919 + (i - 1) * 104729) % 10000000)
    end, 6, 134)
  end,
}

-- The pixels of the frame that are not the clear colour and the mean of all colour channels, as
-- bench/support/frame_timing.cpp reads them; with OX_BENCH_CAPTURE set to a folder, the frame is
-- also written there as "love-<case>.ppm".
local function ReadCoverage()
  local pixels = ffi.new("uint8_t[?]", W * H * 4)
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels)
  local r, g, b = math.floor(clearR * 255 + 0.5), math.floor(clearG * 255 + 0.5), math.floor(clearB * 255 + 0.5)
  local covered, sum = 0, 0
  for i = 0, W * H * 4 - 1, 4 do
    if pixels[i] ~= r or pixels[i + 1] ~= g or pixels[i + 2] ~= b then covered = covered + 1 end
    sum = sum + pixels[i] + pixels[i + 1] + pixels[i + 2]
  end
  local folder = os.getenv("OX_BENCH_CAPTURE")
  if folder then
    local rgb = ffi.new("uint8_t[?]", W * H * 3)
    for y = 0, H - 1 do -- top row first
      for x = 0, W - 1 do
        local from, to = ((H - 1 - y) * W + x) * 4, (y * W + x) * 3
        rgb[to], rgb[to + 1], rgb[to + 2] = pixels[from], pixels[from + 1], pixels[from + 2]
      end
    end
    local file = io.open(folder .. "/love-" .. caseName .. ".ppm", "wb")
    if file then
      file:write(string.format("P6\n%d %d\n255\n", W, H), ffi.string(rgb, W * H * 3))
      file:close()
    end
  end
  return covered, sum / (3 * W * H)
end

function love.run()
  return function()
    local make = cases[caseName == "startup" and "sprites" or caseName]
    if not make or (modeName ~= "pipelined" and modeName ~= "finish") then
      print("usage: love bench/love <asset folder> <sprites|manysprites|rotated|animated|particles|texts|changingtexts|manytexts|startup> [pipelined|finish] [frames]")
      return 2
    end
    local case = make()
    local finish = modeName == "finish"

    local function Draw()
      case.update(kFrameSeconds)
      love.graphics.origin()
      love.graphics.clear(clearR, clearG, clearB, 1)
      case.draw()
      love.graphics.flushBatch()
    end
    local function Run(count)
      glFinish()
      local threadStart, processStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID)
      local start = love.timer.getTime()
      for _ = 1, count do
        Draw()
        if finish then glFinish() end
        love.graphics.present()
      end
      glFinish()
      return love.timer.getTime() - start, CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart,
        CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart
    end

    if caseName == "startup" then
      Run(1)
      return 0
    end
    Run(kWarmupFrames)
    local seconds, threadSeconds, processSeconds = Run(frameCount)
    Draw()
    local covered, mean = ReadCoverage()
    love.graphics.present()
    print(string.format("love %s %s %.1f fps %.3f ms/frame %d covered %.2f mean %.3f cpu-ms/frame %.3f all-cpu-ms/frame",
      caseName, modeName, frameCount / seconds, seconds * 1000 / frameCount, covered, mean,
      threadSeconds * 1000 / frameCount, processSeconds * 1000 / frameCount))
    return 0
  end
end
