-- Minigame star trail: golden sparks that a flying picture sheds behind it. It emits while
-- gActive is true; once its owner sets gActive to false it lets the last sparks die out and
-- declares itself done.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(0, 12)))
pVelocity:Init(f2dRadius(fRange(20, 60)))
pLife:Init(fRange(0.4, 0.7))
pScale:Init(fRange(0.4, 0.8))
pColor:Init(Color(1, 0.85, 0.3, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale - fTimeScale(0.6))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.3, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(48)

local generator = NewParticleGenerator()

function Update(seconds)
    if not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    CreateParticles(generator(60, seconds * 1000))
end
