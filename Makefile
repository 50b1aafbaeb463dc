# Thin wrapper over CMake presets. Every target that builds installs missing packages first.
JOBS ?= $(shell nproc)
PRESET ?= release
WERROR ?= OFF

# Sanitizer settings for `make asan`: every report fails the run; Mesa's own leaks under
# offscreen GL are suppressed (scripts/lsan.supp), nothing of ours. Mesa unloads its
# software driver before the leak check, which then cannot name the driver's frames;
# preloading the driver keeps it (and its name) in the process.
MESA_DRIVER := $(firstword $(wildcard /usr/lib/*/dri/swrast_dri.so /usr/lib64/dri/swrast_dri.so))
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:verify_asan_link_order=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	$(if $(MESA_DRIVER),LD_PRELOAD=$(MESA_DRIVER))

.PHONY: deps configure build play test bench asan fuzz soak install package clean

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
	$(MAKE) build PRESET=asan-ubsan
	cd build/asan-ubsan && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# A short run of every fuzz target, built in the sanitizer tree; FUZZ_SECONDS per target.
fuzz: deps
	@JOBS=$(JOBS) bash scripts/fuzz-short $(FUZZ_SECONDS)

# 30 minutes of game time of the autopilot, and 100 reloads of the game scene;
# SOAK_SECONDS=180 for the short version CI runs.
soak: build
	@bash scripts/soak build/$(PRESET) $(SOAK_SECONDS)

# Installs into PREFIX (default /usr/local); DESTDIR works as usual.
install: build
	@cmake --install build/$(PRESET) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the game in build/$(PRESET) (starlift_<version>_<arch>.deb).
package: build
	@cd build/$(PRESET) && cpack -G DEB

clean:
	rm -rf build
