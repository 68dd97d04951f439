# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test deps build build-asan bench clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release
	cmake --build --preset release

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

run: build
	./build/release/bin/tindra $(ARGS)

test: build build-asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/release/bin/engine_bench

clean:
	rm -rf build
