pBig = Allocate(200)
Anim(fDebug(pColor, 1, Vec3(1, 2, 3)))
SetNumParticles(8)
function Update(s) CreateParticles(2) end
