pBig = Allocate(200)
pColor:Init(fHsl(Color(0.3, 1, 0.5, 1)))
SetNumParticles(8)
function Update(s) CreateParticles(2) end
