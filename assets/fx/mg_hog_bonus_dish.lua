-- The bonus dish's flash: a ring of golden stars bursts out of the dish as it appears, then a
-- few more sparkle around it until its owner sets gActive to false; it declares itself done as
-- soon as its last stars have faded.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(10, 30)))
pVelocity:Init(f2dRadius(fRange(60, 160)))
pLife:Init(fRange(0.5, 0.9))
pScale:Init(fRange(0.5, 1))
pColor:Init(Color(1, 0.9, 0.4, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale - fTimeScale(0.5))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.35, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(64)

local kBurstSize = 36
local burst = false
local generator = NewParticleGenerator()

function Update(seconds)
    if not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    if not burst then
        burst = true
        CreateParticles(kBurstSize)
    end
    CreateParticles(generator(20, seconds * 1000))
end
