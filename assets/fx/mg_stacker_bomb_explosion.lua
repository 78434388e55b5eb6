-- Stacker bomb explosion: one burst of hot orange sparks flung out in every direction from where
-- the bomb was caught, slowing as they fly and fading within about half a second. It runs once
-- and declares itself done when its last spark has faded (its owner never stops it). gActive
-- false cuts the burst short all the same.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(0, 10)))
pVelocity:Init(f2dRadius(fRange(150, 420)))
pLife:Init(fRange(0.3, 0.6))
pScale:Init(fRange(0.7, 1.4))
pColor:Init(Color(1, 0.55, 0.15, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pVelocity:Anim(pVelocity - fTimeScale(pVelocity * 2.5))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale + fTimeScale(0.8))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.3, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(60)

local kBurstSize = 48
local burst = NewTimeout(0.05)

function Update(seconds)
    if burst(seconds) or not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    CreateParticles(kBurstSize)
    gActive = false -- one burst only
end
