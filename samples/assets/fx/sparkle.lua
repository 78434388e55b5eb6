-- Sparkles: a short burst of little stars flying out from the emitter, slowing down and fading out.
-- The effect ends by itself once the burst is over and the last star has gone.

SetTexture("spark.png") -- also found next to this script
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2) -- pixels per second
pLife = Allocate(1)     -- seconds left

local origin = dLocus or Vec2(0, 0) -- the emitter, when the effect sprite feeds it

pPosition:Init(origin)
pVelocity:Init(f2dRadius(fRange(60, 140)))
pLife:Init(fRange(0.6, 1.0))
pScale:Init(fRange(0.4, 0.9))
pUp:Init(f2dRotation(fRange(0, 6.2831853)))
pColor:Init(fPick(Color(1, 1, 0.6, 1), Color(1, 0.8, 0.3, 1), Color(1, 1, 1, 1)))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pVelocity:Anim(pVelocity * 0.97)
pLife:Anim(pLife - fTimeScale(1))
-- Full brightness until the last 0.3 seconds, then fade to nothing.
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.3, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(64)

local burst = NewTimeout(0.15)
local generator = NewParticleGenerator()

function Update(seconds)
    if burst(seconds) then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    CreateParticles(generator(300, seconds * 1000))
end
