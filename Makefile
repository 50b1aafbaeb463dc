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

.PHONY: deps configure build play test test-quick bench bench-short asan fuzz soak install package clean \
	web web-deps web-serve web-test bench-web serve bench-server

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

# The inner loop: every test but the slow ones (the scenarios that drive the real binary and
# the board server's), labelled in CMakeLists.txt.
test-quick: build
	cd build/$(PRESET) && ctest -L quick --output-on-failure -j $(JOBS)

bench: build
	@bash scripts/run-bench build/$(PRESET)

# CI's short check of the physics ratios (scripts/run-bench --short).
bench-short: build
	@bash scripts/run-bench --short build/$(PRESET)

# Warnings are errors, and assertions are on (the preset keeps NDEBUG off).
asan:
	$(MAKE) build PRESET=asan-ubsan WERROR=ON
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

# The Debian packages in build/$(PRESET): the game (starlift_<version>_<arch>.deb) and the
# board server as a service (starlift-server_<version>_<arch>.deb).
package: build
	@cd build/$(PRESET) && cpack -G DEB

# The browser build: a static site in build/web/site (see docs/web.md). The libraries it
# compiles from Debian's sources are cached outside build/ (scripts/web-deps). Warnings are
# errors here, as in `make asan`: em++ is a clang of its own and warns on its own.
WEB_PORT ?= 8000
WEB_HOST ?= 127.0.0.1

web-deps:
	@bash scripts/install-deps --web

web: web-deps
	@JOBS=$(JOBS) WERROR=ON bash scripts/web-build

# Serves the site for a person to try, as web hosts do (gzip, validators: web/site-server.js);
# WEB_HOST=0.0.0.0 lets a phone on the same network in.
web-serve: web
	@node web/site-server.js build/web/site --host $(WEB_HOST) --port $(WEB_PORT)

# The phone test in the three engines phones' browsers use: Debian's chromium (headless,
# emulating a touch phone), firefox-esr and WebKitGTK (both under Xvfb), driven by
# puppeteer-core (npm, pinned by web/test/package-lock.json) and a WebDriver client of ours.
web-test: web build
	@PRESET=$(PRESET) bash scripts/web-test

bench-web: web build
	@bash scripts/web-bench

# The whole deployment on one machine: the site and the board server on 127.0.0.1:8080
# (SERVE_LISTEN), SQLite in $XDG_DATA_HOME/starlift-server; the page finds the boards on its
# own origin through the site's config.json.
SERVE_LISTEN ?= 127.0.0.1:8080

serve: web build
	@printf '{"leaderboard":"/api/v1"}\n' > build/web/site/config.json
	@echo "Starlift with its boards on http://$(SERVE_LISTEN)/ (Ctrl-C stops)"
	./build/$(PRESET)/starlift-server --listen $(SERVE_LISTEN) --site build/web/site

# The board server's figures against their bounds: verification's isolation cost, board
# reads with a million players on SQLite and PostgreSQL, 64 submitting clients (all on
# 127.0.0.1; about 6 minutes).
bench-server: build
	@bash scripts/bench-server build/$(PRESET)

clean:
	rm -rf build
