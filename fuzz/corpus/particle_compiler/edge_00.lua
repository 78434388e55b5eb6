pBig = Allocate(200)
pBig = Allocate(200)
SetNumParticles(8)
function Update(s) CreateParticles(2) end
