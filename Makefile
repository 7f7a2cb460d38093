# Lanesplit — the two commands a newcomer needs are `make run` and `make test`.
#
# Two build trees: build/release for the game and the benchmarks, build/asan
# for the tests (AddressSanitizer + UndefinedBehaviorSanitizer).

SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo

# Every Debian package the build, the game and the tests need.
DEPS := build-essential cmake ninja-build pkg-config clang-format \
        libsdl2-dev libgl-dev libepoxy-dev libbullet-dev libsqlite3-dev \
        libglm-dev nlohmann-json3-dev libstb-dev libcli11-dev fonts-dejavu-core \
        libgtest-dev libgmock-dev libbenchmark-dev \
        xvfb xauth mesa-utils libgl1-mesa-dri glslang-tools \
        clang libclang-rt-14-dev

# `make fuzz`: every fuzz target (or FUZZ_TARGET, a ctest pattern) for
# FUZZ_SECONDS each; `make test` runs each for FUZZ_SMOKE_SECONDS.
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 3
FUZZ_TARGET ?= .

.PHONY: deps configure build run test bench fuzz format format-check clean

deps:
	@missing=""; \
	for p in $(DEPS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = "0" ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	  $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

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
	cd build/asan && ctest --output-on-failure -j $(JOBS)
	cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	cd build/fuzz && LANESPLIT_FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) ctest --output-on-failure -j $(JOBS)

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz --target fuzz_all -j $(JOBS)
	cd build/fuzz && LANESPLIT_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure -j $(JOBS) \
	    --timeout $$(( $(FUZZ_SECONDS) + 120 )) -R '$(FUZZ_TARGET)'

bench: build
	./scripts/run-benchmarks.sh build/release

format:
	find app engine game sdk tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

format-check:
	find app engine game sdk tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build
