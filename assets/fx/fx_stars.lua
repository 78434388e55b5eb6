-- Stars: a ring of sparks around the effect sprite, thrown out along its up direction. Each
-- spark burst is its own effect, spawned beside this one by CreateFx.

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus)
pVelocity:Init(dUp * fRange(80, 160) + f2dRadius(fRange(10, 40)))
pLife:Init(fRange(0.5, 0.8))
pScale:Init(fRange(0.5, 1.0))
pColor:Init(Color(1, 0.9, 0.4, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.3, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(32)

CreateFx{spec = "fx_spark.lua", x = -20, y = 0, layer = 1}
CreateFx{spec = "fx_spark.lua", x = 20, y = 0, layer = 1}

local burst = NewTimeout(0.2)
local generator = NewParticleGenerator()

function Update(seconds)
      if burst(seconds) then
          if GetParticleCount() == 0 then
              Done()
          end
          return
      end
      CreateParticles(generator(150, seconds * 1000))
end
