pBig = Allocate(200)
Init(CreateValue('newindex', {pScale, 400, 5}))
SetNumParticles(8)
function Update(s) CreateParticles(2) end
