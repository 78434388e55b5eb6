-- Smoke: soft puffs rising from the emitter, growing, drifting and fading in and out. Runs until
-- its owner lets it go.

SetTexture("spark.png")
SetBlendMode(kBlendNormal)

SetUpGravity(-20)     -- a gentle lift: pVelocity gains 20 pixels per second upwards
pAge = Allocate(1)    -- seconds since the puff was made

local origin = dLocus or Vec2(0, 0)

pPosition:Init(origin + f2dRadius(6))
pVelocity:Init(Vec2(0, -30) + f2dRadius(8))
pAge:Init(0)
pScale:Init(0.5)
pColor:Init(Color(0.6, 0.6, 0.6, 0))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pAge:Anim(pAge + fTimeScale(1))
pScale:Anim(fFade(pAge, 0.5, 3, 1.6))
pColor:Anim(fAlpha(pColor, fFade(pAge, 0, 0.5, 0.5, 2, 0)))
Anim(fExpire(fGreater(pAge, 3)))

SetNumParticles(80)

local generator = NewParticleGenerator()

function Update(seconds)
    CreateParticles(generator(20, seconds * 1000))
end
