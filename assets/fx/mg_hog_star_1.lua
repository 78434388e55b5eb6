-- Hidden-object star trail: warm green-gold sparks that a found object sheds on its way to the
-- status panel. It emits while gActive is true; once its owner sets gActive to false it lets
-- the last sparks die out and declares itself done.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pVelocity = Allocate(2)
pLife = Allocate(1)

pPosition:Init(dLocus + f2dRadius(fRange(0, 10)))
pVelocity:Init(f2dRadius(fRange(15, 50)))
pLife:Init(fRange(0.3, 0.6))
pScale:Init(fRange(0.3, 0.7))
pColor:Init(Color(0.85, 1, 0.45, 1))

pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Anim(pLife - fTimeScale(1))
pScale:Anim(pScale - fTimeScale(0.7))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.3, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(40)

local generator = NewParticleGenerator()

function Update(seconds)
    if not gActive then
        if GetParticleCount() == 0 then
            Done()
        end
        return
    end
    CreateParticles(generator(70, seconds * 1000))
end
