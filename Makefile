# Everything a user needs: `make run` and `make test` install what is missing, configure, build and go.
JOBS        ?= $(shell nproc)
BUILD_DIR   ?= build
TEST_DIR    ?= build-test
BENCH_DIR   ?= build-bench
FUZZ_DIR    ?= build-fuzz
TSAN_DIR    ?= build-tsan
# The test areas whose code runs on several threads, for the race detector.
TSAN_AREAS  ?= loader shell sound sound_wave asset config foundation prefs online
FUZZ_SECONDS ?= 60
CMAKE_GEN   := -G Ninja

.PHONY: all deps build run test tsan bench fuzz music format-check clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	cd assets && ../$(BUILD_DIR)/vellop

# The sanitized test build compiles with clang: about twice as fast as GCC on the test code,
# which is most of what the suite compiles. Its debug information is line tables only: the
# sanitizers' reports still name every function, file and line, and compiling is about 6% faster.
# Each target's files are compiled in batches of eight, each batch one translation unit: the
# headers, templates and inline functions the files share are then compiled once a batch instead
# of once a file, which takes about a third of the compile time. File-local names must therefore
# differ between the files of one target (a clash is a compile error here).
#
# The run ends with what it cost in CPU minutes, the build's processes and the tests' (user and
# system time, which a busy machine changes far less than the wall clock), against the budget
# that keeps a cold run within CI's 90 minutes on two cores with half of it left for growth
# (docs/testing.md). Over the budget it warns and never fails. `scripts/cpu-where build-test` then
# says where they went: the build by target, the tests by executable and by suite.
CPU_BUDGET_MINUTES ?= 90
test: deps
	@start=$$(date +%s); cpu=$(abspath $(TEST_DIR))/cpu-seconds; mkdir -p $$cpu; rm -f $$cpu/build $$cpu/tests $$cpu/tests-by-process; \
	scripts/cpu-seconds $$cpu/build \
	cmake -S . -B $(TEST_DIR) $(CMAKE_GEN) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
	      -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only -O1" \
	      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
	      -DOX_TESTS=ON -DOX_SANITIZE=ON && \
	scripts/cpu-seconds $$cpu/build cmake --build $(TEST_DIR) -j $(JOBS) && \
	echo "build time: $$(( $$(date +%s) - start )) s" && \
	{ OX_TEST_CPU_LOG=$$cpu/tests-by-process scripts/cpu-seconds $$cpu/tests ctest --test-dir $(TEST_DIR) -j $(JOBS) -LE long_play --output-on-failure --timeout 600; \
	  status=$$?; echo "build and test time: $$(( $$(date +%s) - start )) s"; \
	  scripts/cpu-budget $$cpu/build $$cpu/tests $(CPU_BUDGET_MINUTES); exit $$status; }

# The threaded tests under ThreadSanitizer, one executable per area; any race report fails the run.
tsan: deps
	cmake -S . -B $(TSAN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
	      -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DOX_TESTS=ON -DOX_TSAN=ON -DOX_GROUP_TESTS=OFF \
	      -DOX_TEST_AREAS="$(subst $(eval) ,;,$(strip $(TSAN_AREAS)))"
	cmake --build $(TSAN_DIR) -j $(JOBS) --target $(addprefix test_,$(TSAN_AREAS)) vellop
	ctest --test-dir $(TSAN_DIR) -j $(JOBS) --output-on-failure --timeout 900

bench: deps
	@scripts/install-deps love # the yardstick engine of bench/compare.sh, for the benchmark only
	cmake -S . -B $(BENCH_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DOX_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@rm -rf $(BENCH_DIR)/bench-output; mkdir -p $(BENCH_DIR)/bench-output
	@for b in $(BENCH_DIR)/bench/bench_*; do case $$b in *bench_engine|*bench_bare_gles) continue;; esac; echo "== $$b"; \
	  { (cd assets && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ../$$b) || echo "$$b" >> $(BENCH_DIR)/bench-output/failed; } \
	    | tee $(BENCH_DIR)/bench-output/$$(basename $$b).txt; \
	  if [ -e $(BENCH_DIR)/bench-output/failed ]; then echo "$$b failed"; exit 1; fi; done
	@echo "== the game's figures: start-up, the level frames and level starts of both worlds, the tour's screens (each bench's output in $(BENCH_DIR)/bench-output)"
	@grep -h '^figure:' $(BENCH_DIR)/bench-output/*.txt | sed 's/^figure: /  /' || echo '  (no bench printed a figure)'
	@echo "== engine against LÖVE 11 and bare OpenGL ES 1.1"; bench/compare.sh $(BENCH_DIR)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOX_FUZZ=ON -DOX_SANITIZE=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for f in $(FUZZ_DIR)/fuzz/fuzz_*; do \
	  name=$$(basename $$f | sed 's/^fuzz_//'); mkdir -p $(FUZZ_DIR)/corpus/$$name; \
	  echo "== $$name for $(FUZZ_SECONDS) s"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) $$(cat fuzz/$$name.options 2>/dev/null) \
	    $(FUZZ_DIR)/corpus/$$name fuzz/corpus/$$name || exit 1; \
	done

# Renders the music from its scores (tools/makeassets/scores) into assets/audio/music, where it is
# committed: the synthesiser and a General MIDI SoundFont are installed for this target only.
music: deps
	@scripts/install-deps libfluidsynth-dev fluid-soundfont-gm
	cmake -S . -B $(BUILD_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS) --target makeassets
	$(BUILD_DIR)/tools/makeassets --music assets

# Lists the C and C++ files git keeps whose layout differs from .clang-format (the house style,
# docs/architecture.md); a report for the one who brings them to it, never a failure.
format-check:
	@format=$$(command -v clang-format-14 || command -v clang-format); \
	if [ -z "$$format" ]; then echo "format-check: no clang-format (apt-get install clang-format-14)"; exit 0; fi; \
	differ=$$(git ls-files '*.c' '*.cpp' '*.h' | xargs -P $(JOBS) -n 20 $$format --style=file --dry-run 2>&1 \
	  | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: \(warning\|error\): code should be clang-formatted.*/\1/p' | sort -u); \
	if [ -n "$$differ" ]; then echo "$$differ"; echo "format-check: $$(echo "$$differ" | wc -l) files differ from .clang-format"; \
	else echo "format-check: every file follows .clang-format"; fi

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(TSAN_DIR) $(BENCH_DIR) $(FUZZ_DIR)
