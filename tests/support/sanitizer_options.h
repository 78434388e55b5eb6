// The address sanitizer's memory settings for every sanitized process the tests start, the test
// executables and the programs they run alike.
//
// By default freed blocks wait in a 256 MB quarantine before their memory is used again, and
// freed memory goes back to the system every few seconds. A game test frees and loads pictures
// and sounds all the time, so nearly every large block came from pages the system had to
// map and clear afresh: a fifth of a whole-game test's CPU time went on page faults and on
// clearing. A 32 MB quarantine still holds a block long after the frame that freed it, which
// is where a use after free shows; the processes also stay at half their size.
//
// Every allocation and every free records its call stack, 30 frames deep by default: a paced
// level makes some five million allocations, and walking and storing those stacks was about a
// tenth of its CPU time. Eight frames are kept (malloc_context_size). A report still shows the
// whole stack of the bad access itself; the stacks of where the block was allocated and freed,
// and those of a leak, show their eight innermost calls, which name the function that made or
// freed the block and its callers near it. Every check stays on; the leak suppressions of the
// system libraries match those innermost frames.
#pragma once

#define OX_ASAN_MEMORY_OPTIONS "quarantine_size_mb=32:allocator_release_to_os_interval_ms=-1:malloc_context_size=8"
