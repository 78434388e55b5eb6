# Warnings for our own targets only; system headers stay quiet.
function(ox_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra
    # The game's objects give Init a signature of their own for each kind, hiding the base's
    # on purpose; the two compilers' -Wall differ here, so both keep quiet about it.
    $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)
endfunction()
