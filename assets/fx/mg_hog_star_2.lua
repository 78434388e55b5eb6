-- Hidden-object twinkles: small white stars that flash around a found object in little bursts
-- as it flies and drift upwards. It bursts while gActive is true; once its owner sets gActive to
-- false it declares itself done as soon as its last stars have faded.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(6, 18)))
pVelocity:Init(dUp * fRange(10, 35))
pLife:Init(fRange(0.2, 0.4))
pScale:Init(fRange(0.25, 0.45))
pColor:Init(Color(1, 1, 0.9, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale + fTimeScale(0.6))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.2, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(24)

local kBurstPeriod = 0.1 -- seconds between two bursts
local kBurstSize = 3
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
