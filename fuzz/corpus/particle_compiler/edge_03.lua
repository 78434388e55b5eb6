pBig = Allocate(200)
pFrame:Init(fPick())
SetNumParticles(8)
function Update(s) CreateParticles(2) end
