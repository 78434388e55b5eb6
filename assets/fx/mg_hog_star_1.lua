-- Hidden-object glitter: a found object sheds a thin stream of green-gold glitter that falls
-- away beneath it as it flies. The stream runs while gActive is true; once the owner clears
-- gActive, the script is done as soon as the last glitter has faded.

gActive = true

SetTexture("spark.png")
SetBlendMode(kBlendAdditiveAlpha)

pLife = Allocate(1)
RequireVelocity()
SetUpGravity(160)

pVelocity:Init(f2dRadius(fRange(4, 30)))
pPosition:Init(dLocus + f2dRadius(fRange(0, 6)))
pPosition:Anim(pPosition + fTimeScale(pVelocity))
pLife:Init(fRange(0.35, 0.55))
pLife:Anim(pLife - fTimeScale(1))
pScale:Init(fRange(0.2, 0.45))
pColor:Init(Color(0.75, 1, 0.35, 1))
pColor:Anim(fAlpha(pColor, fFade(pLife, 0, 0.2, 1)))
Anim(fExpire(fLess(pLife, 0)))

SetNumParticles(40)

local stream = NewParticleGenerator()

function Update(seconds)
    if gActive then
        CreateParticles(stream(75, seconds * 1000))
    elseif GetParticleCount() == 0 then
        Done()
    end
end
