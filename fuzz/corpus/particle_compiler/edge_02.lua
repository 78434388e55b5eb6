pBig = Allocate(200)
pScale:Init(fSelect(7, 1, 2))
SetNumParticles(8)
function Update(s) CreateParticles(2) end
