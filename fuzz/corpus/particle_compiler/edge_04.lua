pBig = Allocate(200)
pBig:Init(pBig + Vec2(1, 2))
SetNumParticles(8)
function Update(s) CreateParticles(2) end
