# The two commands: `make run` and `make test`. `make build` builds all three builds.
.PHONY: setup build build-host build-win32 build-win64 run test screenshot bench dist clean

setup:
	@scripts/setup

# A changed preset configures the tree again, so its settings reach an existing build.
build/host/CMakeCache.txt: CMakePresets.json
	cmake --preset host
build/win32/CMakeCache.txt: CMakePresets.json
	cmake --preset win32
build/win64/CMakeCache.txt: CMakePresets.json
	cmake --preset win64

build-host: setup build/host/CMakeCache.txt
	cmake --build --preset host
build-win32: setup build/win32/CMakeCache.txt
	cmake --build --preset win32
build-win64: setup build/win64/CMakeCache.txt
	cmake --build --preset win64

build: build-host build-win32 build-win64

run: build-win32
	scripts/run-demo

# The 64-bit build runs each Wine test program whole, every test in one process; the
# 32-bit build runs each test in a process of its own. The host does both.
# Wine tests run side by side, one Wine slot (prefix, display, server) per test at a time,
# as many as the cores this make may use (nproc follows taskset).
WINE_JOBS ?= $(shell nproc)
test: build
	scripts/check-format
	scripts/check-snippets
	ctest --preset host
	scripts/fuzz --seconds 5
	PP_WINE_SLOTS=$(WINE_JOBS) PP_WINEARCH=win64 PP_WINEPREFIX=$(CURDIR)/build/wineprefix64 \
	  scripts/wine-session ctest --preset win64 -LE each
	PP_WINE_SLOTS=$(WINE_JOBS) scripts/wine-session ctest --preset win32 -LE whole
	scripts/consumer-check

# Refreshes the README's picture of the dialog.
screenshot: build-win32
	env -u DISPLAY scripts/run-demo docs/screenshot.png

# Benchmarks (not tests): start-up, painting, the selection walk, faces, size.
bench: build
	scripts/bench

# A zip per build: the program, headers, libraries and package, named with the version.
dist: build
	scripts/dist

clean:
	rm -rf build
