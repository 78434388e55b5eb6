pBig = Allocate(200)
Anim(fFade(fAge(), 1))
SetNumParticles(8)
function Update(s) CreateParticles(2) end
