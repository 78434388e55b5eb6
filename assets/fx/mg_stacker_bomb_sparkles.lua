-- Stacker bomb sparkles: small white-yellow twinkles that pop up around the explosion for a
-- little under a second and drift upwards as they fade, under the explosion's sparks. It ends by
-- itself once the twinkling time is over and its last twinkle has faded; gActive false ends the
-- twinkling early.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(10, 60)))
pVelocity:Init(dUp * fRange(20, 60))
pLife:Init(fRange(0.2, 0.45))
pScale:Init(fRange(0.25, 0.6))
pColor:Init(Color(1, 0.95, 0.6, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale - fTimeScale(0.4))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.2, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(40)

local twinkling = NewTimeout(0.8)
local generator = NewParticleGenerator()

function Update(seconds)
    if twinkling(seconds) or not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    CreateParticles(generator(50, seconds * 1000))
end
