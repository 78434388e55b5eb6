-- Hidden-object halo: white stars blink up on a ring round a found object and swell as they
-- fade, two at a time, keeping still where they appeared. They blink while gActive is true;
-- once the owner clears gActive, the script is done when the last star has faded.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(16, 24)))
pLife:Init(fRange(0.2, 0.3))
pLife:Anim(pLife - fTimeScale(1))
pScale:Init(fRange(0.1, 0.2))
pScale:Anim(pScale + fTimeScale(1.5))
pColor:Init(Color(1, 1, 0.85, 1))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.3, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(16)

local kBlinkEvery = 0.08 -- seconds
local kStarsABlink = 2
local untilBlink = 0

function Update(seconds)
    if not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    untilBlink = untilBlink - seconds
    while untilBlink <= 0 do
        untilBlink = untilBlink + kBlinkEvery
        CreateParticles(kStarsABlink)
    end
end
