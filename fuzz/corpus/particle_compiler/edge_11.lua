pBig = Allocate(200)
Anim({cmd = 'assign', params = {Color(1, 2, 3, 4), 250, 4}})
SetNumParticles(8)
function Update(s) CreateParticles(2) end
