# Entry points: `make play` plays, `make test` runs the tests. Both install missing packages first.
JOBS ?= $(shell nproc)
BUILD_DIR := build

# `make fuzz` runs every fuzz target for FUZZ_SECONDS each, under the sanitizers.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := level asset store input_script json

.PHONY: deps configure build play test test-sanitize bench fuzz format check-format clean

deps:
	@scripts/install-deps --check 2>/dev/null || scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

play: build
	./$(BUILD_DIR)/stickblast play

test: build
	ctest --preset default -j $(JOBS)

test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	./$(BUILD_DIR)/stickblast_bench

fuzz:
	@scripts/install-deps --fuzz --check 2>/dev/null || scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	scripts/run-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

check-format: deps
	scripts/check-format

clean:
	rm -rf $(BUILD_DIR) build-sanitize build-fuzz
