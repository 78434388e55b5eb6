-- The bonus dish's fountain: when the dish flashes in, golden stars burst up out of it and rain
-- down round it, and a few more spring up while it shows. Once the owner clears gActive the
-- script is done as soon as the last star has fallen.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pLife = Allocate(1)
RequireVelocity()
SetUpGravity(260)

pVelocity:Init(dUp * fRange(90, 220) + f2dRadius(fRange(30, 120)))
pPosition:Init(dLocus + f2dRadius(fRange(0, 25)))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Init(fRange(0.6, 1.0))
pLife:Anim(pLife - fTimeScale(1))
pScale:Init(fRange(0.5, 0.9))
pColor:Init(Color(1, 0.85, 0.35, 1))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.4, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(72)

local kBurst = 40
local springs = NewParticleGenerator()
local burst = false

function Update(seconds)
    if not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    if not burst then
        burst = true
        CreateParticles(kBurst)
    end
    CreateParticles(springs(15, seconds * 1000))
end
