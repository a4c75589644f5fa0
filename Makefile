# Thin wrapper over CMake for the usual tasks; see README.md.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
BUILD ?= build
CMAKE_FLAGS ?=
FUZZ_TIME ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SOURCES = $(wildcard src/*.cpp src/*.h src/explain/*.cpp src/explain/*.h tests/unit/*.cpp tests/unit/*.h \
                     tests/reference/*.cpp tests/reference/*.h \
                     bench/*.cpp fuzz/*.cpp web/*.cpp web/*.h)

.PHONY: all example test asan fuzz lint bench windows windows-test web web-deps \
        web-test web-bench clean

all:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --parallel $(JOBS)

# Builds the tool, runs it on a bundled example and shows the output file.
example: all
	$(BUILD)/lossless examples/textbook-lossless.in.txt $(BUILD)/example.out.txt
	@echo "--- $(BUILD)/example.out.txt, shown in UTF-8 ---"
	@iconv -f LATIN1 -t UTF-8 $(BUILD)/example.out.txt; echo

# Builds everything and runs all tests.
test: all
	ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS)

# The whole test suite under AddressSanitizer and UBSan, built with clang.
asan:
	cmake -S . -B build-asan -DLOSSLESS_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan --parallel $(JOBS)
	ctest --test-dir build-asan --output-on-failure --parallel $(JOBS)

# Runs the libFuzzer target for FUZZ_TIME seconds on the seed corpus (new
# inputs go to fuzz/corpus-work, which is not kept), after replaying every
# input that ever failed.
fuzz:
	cmake -S . -B build-fuzz -DLOSSLESS_FUZZ=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz --parallel $(JOBS) --target lossless_fuzz
	build-fuzz/fuzz/lossless_fuzz fuzz/regressions/* fuzz/corpus/*
	mkdir -p fuzz/corpus-work
	build-fuzz/fuzz/lossless_fuzz -max_total_time=$(FUZZ_TIME) -max_len=4096 \
	  -dict=fuzz/lossless.dict -artifact_prefix=fuzz/corpus-work/ \
	  -print_final_stats=1 fuzz/corpus-work fuzz/corpus

# clang-format, clang-tidy and cppcheck; any finding fails.
lint:
	clang-format --dry-run --Werror $(SOURCES)
	cmake -S . -B build-tidy -DCMAKE_CXX_COMPILER=clang++ -DLOSSLESS_BENCH=ON \
	  -DLOSSLESS_FUZZ=ON >/dev/null
	run-clang-tidy -quiet -p build-tidy -j $(JOBS) '/(src|tests|bench|fuzz|web)/' 2>&1 | \
	  sed '/warnings generated\.$$/d; /^clang-tidy-14 /d; /^Suppressed /d; /^Use -header-filter/d'
	cppcheck --enable=warning,style,performance,portability --std=c++17 \
	  --library=googletest --inline-suppr --error-exitcode=1 --quiet \
	  -I src -I tests/reference -I web src tests bench fuzz web

# Times the whole run at growing sizes (see doc/performance.md).
bench:
	cmake -S . -B build-bench -DLOSSLESS_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build build-bench --parallel $(JOBS) --target lossless_bench
	build-bench/bench/lossless_bench

# The Windows build (MinGW-w64, static) and its tests under Wine.
windows:
	cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
	cmake --build build-win --parallel $(JOBS)

windows-test: windows
	bash tests/e2e/windows.sh build-win/lossless.exe

# The page in the browser, build-web/lossless.html (see README.md), with the
# native tool beside it; web-deps installs emscripten, Node.js, Chromium and
# the pinned playwright-core that the page's tests drive Chromium with.
web-deps:
	bash scripts/install-deps web browser
	npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

web:
	bash scripts/install-deps web
	cmake -S . -B build-web -DLOSSLESS_WEB=ON $(CMAKE_FLAGS)
	cmake --build build-web --parallel $(JOBS) --target lossless lossless_wasm
	@echo "The page: build-web/lossless.html"

web-test: web-deps web
	ctest --test-dir build-web --output-on-failure -R '^web'

# The page's engine against the native tool on the 13 MB input of the
# benchmark's random family.
web-bench: web-deps web
	cmake -S . -B build-web -DLOSSLESS_BENCH=ON
	cmake --build build-web --parallel $(JOBS) --target lossless_bench
	build-web/bench/lossless_bench --write random 400000 build-web/random-400000.txt
	node bench/web_bench.js build-web/lossless.html build-web/lossless \
	  build-web/random-400000.txt

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-tidy build-bench build-win build-web
