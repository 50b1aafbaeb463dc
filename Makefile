# Thin wrapper over CMake presets. Every target that builds installs missing packages first.
JOBS ?= $(shell nproc)
PRESET ?= release
WERROR ?= OFF

.PHONY: deps configure build play test bench asan clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) -DSTARLIFT_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build build/$(PRESET) -j $(JOBS)

play: build
	./build/$(PRESET)/starlift

test: build
	cd build/$(PRESET) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-bench build/$(PRESET)

asan:
	$(MAKE) test PRESET=asan-ubsan

clean:
	rm -rf build
