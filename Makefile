# Thin wrapper over CMake for the usual tasks; see README.md.
# Each target first installs what it needs and the machine lacks
# (scripts/install-deps).
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
BUILD ?= build
CMAKE_FLAGS ?=
FUZZ_TIME ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Warnings are errors only where the project's own checks run (CI, lint):
# a user's newer compiler must not fail the build over a new warning.
WERROR ?= OFF
CONFIGURE = cmake -S . -DLOSSLESS_WERROR=$(WERROR)
DEPS = bash scripts/install-deps
SOURCES = $(wildcard src/*.cpp src/*.h src/*/*.cpp src/*/*.h tests/unit/*.cpp tests/unit/*.h \
                     tests/reference/*.cpp tests/reference/*.h \
                     bench/*.cpp fuzz/*.cpp web/*.cpp web/*.h)

.PHONY: all example check test weak-hash-test asan fuzz lint bench windows windows-test web web-deps \
        web-test web-bench clean

all:
	$(DEPS) test
	$(CONFIGURE) -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --parallel $(JOBS)

# Builds the tool alone, runs it on a bundled example and shows the output.
example:
	$(DEPS) tool
	$(CONFIGURE) -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --parallel $(JOBS) --target lossless
	$(BUILD)/lossless --no-pause examples/textbook-lossless.in.txt $(BUILD)/example.out.txt
	@echo "--- $(BUILD)/example.out.txt, shown in UTF-8 ---"
	@iconv -f LATIN1 -t UTF-8 $(BUILD)/example.out.txt; echo

# The quick tier, for whoever changes the code: builds the tool and the
# tests and runs the unit tests and the end-to-end runs of the tool (ctest's
# label "quick"), in under a minute; the rest stays in make test and CI.
check:
	$(DEPS) test
	$(CONFIGURE) -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --parallel $(JOBS) --target lossless lossless_tests
	LOSSLESS_QUICK=1 ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS) -L quick

# Builds everything and runs all tests. pdflatex and Chromium are installed
# where that can be done; without them their checks report as skipped.
test: all
	$(DEPS) --optional docs browser
	ctest --test-dir $(BUILD) --output-on-failure --parallel $(JOBS)

# The tests that hold the chase and the tables to the reference, in a build
# whose hashes keep only 2 bits: every path that only a collision reaches
# runs all the time, and no answer may change.
weak-hash-test:
	$(DEPS) test
	$(CONFIGURE) -B build-weak-hash -DLOSSLESS_WEAK_HASH_BITS=2 -DLOSSLESS_WEB=OFF
	cmake --build build-weak-hash --parallel $(JOBS) --target weak_hash_tests
	build-weak-hash/tests/weak_hash_tests --gtest_filter='-ChaseTest.LongChain*'

# The whole test suite under AddressSanitizer and UBSan, built with clang.
asan:
	$(DEPS) test fuzz
	$(CONFIGURE) -B build-asan -DLOSSLESS_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan --parallel $(JOBS)
	ctest --test-dir build-asan --output-on-failure --parallel $(JOBS)

# Replays every input that ever failed and the seed corpus through both fuzz
# targets, then runs each for FUZZ_TIME seconds (new inputs go to
# fuzz/corpus-work, which is not kept) and prints its inputs per second.
FUZZ_TARGETS = fuzz_run fuzz_explain fuzz_textbook
fuzz:
	$(DEPS) tool fuzz
	$(CONFIGURE) -B build-fuzz -DLOSSLESS_FUZZ=ON -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz --parallel $(JOBS) --target $(FUZZ_TARGETS)
	for target in $(FUZZ_TARGETS); do \
	  build-fuzz/fuzz/$$target fuzz/regressions/* fuzz/corpus/* 2>&1 | tail -n 2 || exit 1; \
	done
	for target in $(FUZZ_TARGETS); do \
	  mkdir -p fuzz/corpus-work/$$target; \
	  build-fuzz/fuzz/$$target -max_total_time=$(FUZZ_TIME) -max_len=4096 \
	    -dict=fuzz/lossless.dict -artifact_prefix=fuzz/corpus-work/$$target- \
	    -print_final_stats=1 fuzz/corpus-work/$$target fuzz/corpus \
	    > build-fuzz/$$target.log 2>&1 || { tail -n 60 build-fuzz/$$target.log; exit 1; }; \
	  awk -v t=$$target '/stat::number_of_executed_units/ {n=$$2} \
	    /stat::average_exec_per_sec/ {r=$$2} \
	    END {printf "%s: %s inputs in all, %s inputs a second\n", t, n, r}' \
	    build-fuzz/$$target.log; \
	done

# clang-format, clang-tidy and cppcheck; any finding fails.
lint:
	$(DEPS) tool lint
	clang-format --dry-run --Werror $(SOURCES)
	cmake -S . -B build-tidy -DLOSSLESS_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ \
	  -DLOSSLESS_BENCH=ON -DLOSSLESS_FUZZ=ON >/dev/null
	run-clang-tidy -quiet -p build-tidy -j $(JOBS) '/(src|tests|bench|fuzz|web)/' 2>&1 | \
	  sed '/warnings generated\.$$/d; /^clang-tidy-14 /d; /^Suppressed /d; /^Use -header-filter/d'
	cppcheck --enable=warning,style,performance,portability --std=c++17 \
	  --library=googletest --inline-suppr --error-exitcode=1 --quiet \
	  $(addprefix -I ,$(wildcard src/*/)) -I tests/reference -I web \
	  src tests bench fuzz web

# Times the whole run at growing sizes (see doc/performance.md).
bench:
	$(DEPS) bench
	$(CONFIGURE) -B build-bench -DLOSSLESS_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build build-bench --parallel $(JOBS) --target lossless_bench
	build-bench/bench/lossless_bench

# The Windows build (MinGW-w64, static) and its tests under Wine.
windows:
	$(DEPS) tool windows
	$(CONFIGURE) -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake
	cmake --build build-win --parallel $(JOBS)

windows-test: windows
	bash tests/e2e/windows.sh build-win/lossless.exe

# The page in the browser, build-web/lossless.html (see README.md), with the
# native tool beside it; web-deps installs emscripten, Node.js, Chromium,
# the page's editor and its bundler (web/package-lock.json) and the pinned
# playwright-core that the page's tests drive Chromium with.
web-deps:
	$(DEPS) web browser
	npm ci --prefix web --no-audit --no-fund --loglevel=error
	npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

web:
	$(DEPS) web
	[ -d web/node_modules/esbuild ] || npm ci --prefix web --no-audit --no-fund --loglevel=error
	$(CONFIGURE) -B build-web -DLOSSLESS_WEB=ON $(CMAKE_FLAGS)
	cmake --build build-web --parallel $(JOBS) --target lossless lossless_wasm
	@echo "The page: build-web/lossless.html"

web-test: web-deps web
	ctest --test-dir build-web --output-on-failure -R '^web'

# The page's engine against the native tool on the 13 MB input of the
# benchmark's random family.
web-bench: web-deps web
	$(CONFIGURE) -B build-web -DLOSSLESS_BENCH=ON
	cmake --build build-web --parallel $(JOBS) --target lossless_bench
	build-web/bench/lossless_bench --write random 400000 build-web/random-400000.txt
	node bench/web_bench.js build-web/lossless.html build-web/lossless \
	  build-web/random-400000.txt

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-tidy build-bench build-win build-web
