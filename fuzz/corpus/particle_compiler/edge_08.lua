pBig = Allocate(200)
pScale:Anim(fOpenCycle(0, 1, 0) + fClosedCycle(0, 1, 1))
SetNumParticles(8)
function Update(s) CreateParticles(2) end
