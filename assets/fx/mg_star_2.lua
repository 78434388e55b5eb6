-- Minigame twinkles: small white-blue stars that flash around a flying picture in little bursts
-- and fall back a little. It bursts while gActive is true; once its owner sets gActive to false
-- it declares itself done as soon as its last stars have faded.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(4, 20)))
pVelocity:Init(dUp * fRange(-40, -10))
pLife:Init(fRange(0.25, 0.5))
pScale:Init(fRange(0.2, 0.5))
pColor:Init(Color(0.8, 0.9, 1, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale + fTimeScale(0.8))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.25, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(32)

local kBurstPeriod = 0.12 -- seconds between two bursts
local kBurstSize = 4
local sinceBurst = kBurstPeriod

function Update(seconds)
    if not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    sinceBurst = sinceBurst + seconds
    if sinceBurst >= kBurstPeriod then
        sinceBurst = sinceBurst - kBurstPeriod
        CreateParticles(kBurstSize)
    end
end
