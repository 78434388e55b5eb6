// Puts the current OpenGL ES 1.1 context back into the state a newly made one starts in, so that
// a context can serve one test after another as if each had made its own.
#pragma once

namespace VT51::test {

// Every state the engine and the tests set (capabilities, client arrays, bindings, matrices and
// their stacks, blending, texture environments, pixel storage, the current colour, pending
// errors), the viewport and scissor box on the whole drawable, and the drawable cleared to
// transparent black.
void ResetToFreshContextState(int width, int height);

} // namespace VT51::test
