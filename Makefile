# Roll Home: the two commands of the quick start are `make run` and `make test`.
# Each installs what is missing (Debian packages), configures and builds.
#
#   make run                              build the game alone (no tests, no benchmarks) and play
#   make run ARGS="--size 2340x1080"      options go to the game through ARGS
#   make test JOBS=2                      JOBS sets how many compilers run at once

# One compiler per core, but no more than the free memory holds (about 1.5 GiB for the
# biggest files each), and at least one: a loaded machine is not driven out of memory.
JOBS    ?= $(shell cores=$$(nproc 2>/dev/null || echo 2); \
             mem=$$(awk '/^MemAvailable:/ { print int($$2 / 1572864) }' /proc/meminfo 2>/dev/null); \
             [ -n "$$mem" ] || mem=$$cores; j=$$cores; [ "$$mem" -lt "$$j" ] && j=$$mem; \
             [ "$$j" -ge 1 ] || j=1; echo $$j)
BUILD   ?= build
ASAN    ?= build-asan
CMAKE_FLAGS ?=
ARGS    ?=
# What `make run` needs: the game, its content tool, and the resources built with it.
GAME_TARGETS = rollhome rollhome_pack rollhome_atlases rollhome_sounds

.PHONY: all deps build game run test test-asan bench clean jobs

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

game: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target $(GAME_TARGETS)

run: game
	./$(BUILD)/rollhome $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DROLLHOME_SANITIZE=ON -DROLLHOME_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Prints the number of parallel jobs the build would use here.
jobs:
	@echo $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN)
