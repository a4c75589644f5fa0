# Thin wrapper over CMake for the usual tasks; see README.md.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all example test clean

all:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) --parallel

# Builds the tool, runs it on a bundled example and shows the output file.
example: all
	$(BUILD)/lossless examples/textbook-lossless.in.txt $(BUILD)/example.out.txt
	@echo "--- $(BUILD)/example.out.txt (Latin-1) ---"
	@iconv -f LATIN1 -t UTF-8 $(BUILD)/example.out.txt; echo

# Builds everything and runs all tests.
test: all
	ctest --test-dir $(BUILD) --output-on-failure

clean:
	rm -rf $(BUILD)
