# The two commands of the README: `make play` and `make test`.
BUILD_DIR ?= build
TEST_DIR ?= build-test
JOBS ?= $(shell nproc)
FRAMES ?= 36000
SANITIZE ?= 0
TEST_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

.PHONY: deps build play test bench fuzz clean

deps:
	@tools/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TESTS=OFF -DGAME_DEBUG_TOOLS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target game

# A window when a display exists (until the player closes it), otherwise a headless autoplayed run with its
# summary; ARGS go to the game (make play ARGS="--save-dir /tmp/save").
play: build
	@FRAMES=$(FRAMES) tools/play $(BUILD_DIR)/game $(ARGS)

# The test build has the debug tools in, so that the cheats are tested; `make play` builds without them.
# ctest runs each test in its own process; each binary then runs once more whole and shuffled, where what one
# test leaves behind reaches the others (the seed is printed, SEED=N repeats it).
test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGAME_BENCH=OFF -DGAME_DEBUG_TOOLS=ON \
		-DGAME_SANITIZE=$(if $(filter 1,$(SANITIZE)),ON,OFF)
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)
	$(TEST_ENV) tools/run-shuffled $(TEST_DIR)

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF
	cmake --build build-bench -j $(JOBS) --target game_bench
	build-bench/game_bench

fuzz: deps
	CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_FUZZ=ON -DGAME_TESTS=OFF -DGAME_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) build-bench build-fuzz
