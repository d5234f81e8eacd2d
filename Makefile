# Entry points: `make play` plays, `make test` runs the tests. Both install missing packages first.
JOBS ?= $(shell nproc)
BUILD_DIR := build

.PHONY: deps configure build play test test-sanitize bench clean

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

clean:
	rm -rf $(BUILD_DIR) build-sanitize
