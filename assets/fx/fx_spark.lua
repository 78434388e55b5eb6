-- Spark: a small flash at the emitter that grows and fades within a quarter of a second.

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pLife = Allocate(1)

pPosition:Init(dLocus or Vec2(0, 0))
pLife:Init(0.25)
pScale:Init(0.3)
pColor:Init(Color(1, 1, 0.8, 1))

pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale + fTimeScale(3))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.25, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(4)

local burst = NewTimeout(0.05)
local generator = NewParticleGenerator()

function Update(seconds)
    if burst(seconds) then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    CreateParticles(generator(80, seconds * 1000))
end
