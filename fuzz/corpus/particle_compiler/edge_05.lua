pBig = Allocate(200)
pPosition:Anim(fAlpha(1) + pPosition[300])
SetNumParticles(8)
function Update(s) CreateParticles(2) end
