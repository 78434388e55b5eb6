# Precompiled headers: only headers that never change while we work (the standard library and
# the test framework), so editing an engine header never invalidates them. Each set is compiled
# once by its owner target; the others reuse it, which the compiler accepts only where the
# compile flags match, so the users below share their owner's flags.

set(OX_STANDARD_HEADERS
  <algorithm> <atomic> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <map> <memory> <mutex> <string> <utility> <vector>)

# The engine library compiles the standard headers its sources use most.
function(ox_precompile_engine_headers target)
  if(OX_PCH)
    target_precompile_headers(${target} PRIVATE ${OX_STANDARD_HEADERS})
  endif()
endfunction()

# The test framework and the standard headers, compiled once by the test helpers' library and
# reused by every test executable.
function(ox_precompile_test_headers owner)
  if(OX_PCH)
    target_precompile_headers(${owner} PRIVATE
      ${OX_STANDARD_HEADERS} <filesystem> <fstream> <thread> <gtest/gtest.h> <gmock/gmock.h>)
  endif()
endfunction()

function(ox_reuse_test_headers target owner)
  if(OX_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
