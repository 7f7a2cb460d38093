# Lanesplit — the two commands a newcomer needs are `make run` and `make test`.
#
# Two build trees: build/release for the game and the benchmarks, build/asan
# for the tests (AddressSanitizer + UndefinedBehaviorSanitizer).

SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo

PREFIX ?= /usr/local

# Every Debian package the build, the game and the tests need. `make deps` checks
# them first and does nothing when all are there, whatever the machine; on Debian it
# installs what is missing, elsewhere it lists it under its Fedora and Arch names
# (scripts/deps.sh has the table and how each is found without dpkg).
DEPS := build-essential cmake ninja-build pkg-config clang-format \
        libsdl2-dev libgl-dev libepoxy-dev libbullet-dev libsqlite3-dev \
        libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev fonts-dejavu-core \
        libgtest-dev libgmock-dev libbenchmark-dev \
        xvfb xauth libxtst-dev mesa-utils libgl1-mesa-dri glslang-tools \
        clang libclang-rt-14-dev desktop-file-utils appstream

# `make fuzz`: every fuzz target (or FUZZ_TARGET, a ctest pattern) for
# FUZZ_SECONDS each; `make test` runs each for FUZZ_SMOKE_SECONDS.
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 3
FUZZ_TARGET ?= .

# `make test` fails a test program that runs longer than this (seconds), so a
# hang costs minutes, not the whole CI budget; the longest takes about three
# minutes on a loaded two-core machine.
TEST_TIMEOUT ?= 900

.PHONY: deps configure build run test bench fuzz install clang format format-check clean

deps:
	@./scripts/deps.sh $(DEPS)

build/release/build.ninja:
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLANESPLIT_TESTS=OFF

build/asan/build.ninja:
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLANESPLIT_SANITIZE=ON

# The fuzz targets' own tree: clang, sanitized, -O1 (see fuzz/CMakeLists.txt).
build/fuzz/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLANESPLIT_FUZZ=ON

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/app/lanesplit $(ARGS)

test: deps build/asan/build.ninja build/fuzz/build.ninja
	cmake --build build/asan -j $(JOBS)
	cd build/asan && ctest --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)
	cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	cd build/fuzz && LANESPLIT_FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) ctest --output-on-failure -j $(JOBS) \
	    --timeout $(TEST_TIMEOUT)

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	cd build/fuzz && LANESPLIT_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -j $(JOBS) \
	    --timeout $$(( $(FUZZ_SECONDS) + 120 )) -R '$(FUZZ_TARGET)'

# The reliability harnesses at full size, each with its figures printed (they are
# in docs/RELIABILITY.md); `make test` runs each small. RELIABILITY_JOBS launches
# of the game at once; KILLS kills of the game while it writes, PAIRS paired
# launches, every asset mutation (MUTATIONS=N draws N; the game plays one in
# TAKEN_LAUNCHES of those its loaders take and one in REFUSED_LAUNCHES of those
# they refuse), SOAK_LAUNCHES launches of SOAK_RUNS runs from launch SOAK_FIRST;
# `make reliability` runs them all and `make fuzz`.
RELIABILITY_JOBS ?= 4
KILLS ?= 1000
PAIRS ?= 100
MUTATIONS ?= 0
TAKEN_LAUNCHES ?= 1
REFUSED_LAUNCHES ?= 10
SOAK_LAUNCHES ?= 40
SOAK_RUNS ?= 25
SOAK_FIRST ?= 0
harness = cmake --build build/asan --target $(1) -j $(JOBS) && cd build/asan && \
    ctest -V --timeout 86400 -R '^$(1)$$'

durability: deps build/asan/build.ninja
	export LANESPLIT_KILLS=$(KILLS) LANESPLIT_KILL_CHAINS=$(RELIABILITY_JOBS); \
	    $(call harness,test_reliability_store)

paired-launches: deps build/asan/build.ninja
	export LANESPLIT_PAIRS=$(PAIRS); $(call harness,test_reliability_launches)

asset-mutations: deps build/asan/build.ninja
	export LANESPLIT_MUTATIONS=$(MUTATIONS) LANESPLIT_MUTATION_SECONDS=0 \
	    LANESPLIT_MUTATION_JOBS=$(RELIABILITY_JOBS) LANESPLIT_TAKEN_LAUNCHES=$(TAKEN_LAUNCHES) \
	    LANESPLIT_REFUSED_LAUNCHES=$(REFUSED_LAUNCHES); $(call harness,test_reliability_assets)

soak-nightly: deps build/asan/build.ninja
	export LANESPLIT_SOAK_LAUNCHES=$(SOAK_LAUNCHES) LANESPLIT_SOAK_RUNS=$(SOAK_RUNS) \
	    LANESPLIT_SOAK_FIRST=$(SOAK_FIRST) LANESPLIT_SOAK_JOBS=$(RELIABILITY_JOBS); \
	    $(call harness,test_reliability_soak)

reliability: durability paired-launches asset-mutations soak-nightly fuzz

# The game, its data, desktop entry, icon and metainfo under $(PREFIX).
install: build
	cmake --install build/release --prefix $(PREFIX)

# The same tree built with clang (Debian's clang 14 and later), warnings as errors.
# Not part of `make test`, which stays one build on CI's two cores.
clang: deps
	@command -v clang++ >/dev/null || { echo "make clang needs clang (on Debian: apt-get install clang)"; exit 1; }
	CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build build/clang -j $(JOBS)

bench: build
	./scripts/run-benchmarks.sh build/release

format:
	find app engine game sdk tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

format-check:
	find app engine game sdk tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
