-- The particle library: the vocabulary effect scripts are written in.
--
-- Values are plain tables: a constant vector {x, y[, z[, w]]}, a command {cmd = name, params = {...}},
-- or a table of values (compiled as "fVec" over its entries). Members are userdata handed out by
-- Allocate (and the engine's data sources). Arithmetic on values and members builds commands; a
-- statement (member:Init / member:Anim, or Init / Anim) compiles a command into native instructions
-- through CompileParam, which calls back into CompileParameters for each command's arguments.
--
-- Runs once in every new particle state, after the engine has created ParticleMemberMT and bound
-- its functions (Allocate, CompileParam, CreateParticles, ...), before the renderer's members exist.

-- Blend modes for SetBlendMode.
kBlendNormal = 0
kBlendOpaque = 1
kBlendAdditiveAlpha = 2
kBlendSubtractive = 3
kBlendMultiplicative = 4
kBlendMode = "blendmode"

ValueMT = {}

function CreateValue(name, args)
    return setmetatable({ cmd = name, params = args }, ValueMT)
end

-- Operators on values and members build commands. Lua turns the results of __lt and __le into
-- booleans, so scripts compare with fLess, fLessEqual, fGreater and fGreaterEqual instead.
local function AddOperators(mt)
    mt.__lt = function(a, b) return CreateValue("lt", { a, b }) end
    mt.__le = function(a, b) return CreateValue("le", { a, b }) end
    mt.__add = function(a, b) return CreateValue("add", { a, b }) end
    mt.__sub = function(a, b) return CreateValue("sub", { a, b }) end
    mt.__div = function(a, b) return CreateValue("div", { a, b }) end
    mt.__mul = function(a, b) return CreateValue("mul", { a, b }) end
    -- Lua hands the operand twice; only the first counts.
    mt.__unm = function(a) return CreateValue("unm", { a }) end
end

AddOperators(ValueMT)

-- value[i] is component i (counted from 1) of the value.
ValueMT.__index = function(value, key)
    if type(key) == "number" then
        return CreateValue("vindex", { value, key })
    end
    return ValueMT[key]
end

local MemberMT = ParticleMemberMT
AddOperators(MemberMT)

-- member[i] is float i (counted from 1) of the member in the record, or of a data source's value.
MemberMT.__index = function(member, key)
    if type(key) == "number" then
        local offset = GetParticleMemberParts(member)
        return CreateValue("index", { offset, key })
    end
    return MemberMT[key]
end

-- Every new particle gets the value written into the member.
function MemberMT:Init(value)
    local offset, size = GetParticleMemberParts(self)
    CompileParameters({ CreateValue("assign", { value, offset, size }) })
    AccumulateInitStream()
end

-- On every update each live particle gets the value written into the member.
function MemberMT:Anim(value)
    local offset, size = GetParticleMemberParts(self)
    CompileParameters({ CreateValue("assign", { value, offset, size }) })
    AccumulateAnimStream()
end

function fGreater(a, b) return fLess(b, a) end
function fGreaterEqual(a, b) return fLessEqual(b, a) end

-- A statement run once for every new particle.
function Init(statement)
    CompileParameters({ statement })
    AccumulateInitStream()
end

-- A statement run for every live particle on every update.
function Anim(statement)
    CompileParameters({ statement })
    AccumulateAnimStream()
end

-- Compiles each entry of t in order; answers the table of their sizes in floats.
function CompileParameters(t)
    local sizes = {}
    for i = 1, #t do
        sizes[i] = CompileParam(t[i])
    end
    return sizes
end

-- Asks for num particles, then calls the script's own Create.
function Spawn(num)
    CreateParticles(num)
    Create()
end

function Value(x) return setmetatable({ x }, ValueMT) end
function Vec2(x, y) return setmetatable({ x, y }, ValueMT) end
function Vec3(x, y, z) return setmetatable({ x, y, z }, ValueMT) end
function Color(r, g, b, a) return setmetatable({ r, g, b, a }, ValueMT) end

function SetBlendMode(mode)
    SetRendererOption1(kBlendMode, mode)
end

-- A generator turns a rate (particles per second) and the elapsed milliseconds into the number of
-- particles due now, carrying the remainder. A rate of 0 or less spawns nothing and drops the
-- time gathered so far, so that raising the rate later starts without a burst.
function NewParticleGenerator()
    local accumulator = 0
    local generator = function(pps, ms)
        if not (pps > 0) then
            accumulator = 0
            return 0
        end
        accumulator = accumulator + ms
        local n = math.floor(accumulator / 1000 * pps)
        accumulator = accumulator - math.floor(n * 1000 / pps)
        return n
    end
    ParticlesPerSecond = generator
    return generator
end

-- A function of the elapsed seconds that answers true from the first call after the duration
-- has been used up.
function NewTimeout(seconds)
    local remaining = seconds
    return function(elapsed)
        if remaining < 0 then
            return true
        end
        remaining = remaining - elapsed
        return false
    end
end

function SetTexture(texture)
    _SetTexture(texture)
end

function RequireVelocity()
    if not pVelocity then
        pVelocity = Allocate(2)
    end
end

-- The velocity gains accel pixels per second, downwards; the script still moves the position.
function SetUpGravity(accel)
    RequireVelocity()
    pVelocity:Anim(pVelocity + fTimeScale(Vec2(0, accel)))
end

-- Effect scripts replace it: called with the elapsed seconds before the particles are animated.
function Update()
end

-- Hooks of an effect editor; in the game they hand back their defaults.
function GUI_Slider(default) return default end
function GUI_Texture(default) return default end
function GUI_Select(default) return default end
function GUI_PickTexture(default) return default end
function GUI_Graph(t) return t end
function GUI_ColorPick(r, g, b, a) return r, g, b, a end
