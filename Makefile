# The two set-up commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
# The release tests wait far more than they compute (a run keeps under two cores busy), so two more run at
# once than there are cores (twice as many on two cores); the sanitizer ones compute and keep JOBS.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + 2 )))
ARGS ?=

# A build folder outside the checkout, where nothing finds the assets by walking up: kept between runs (one
# per checkout) so that a second `make test` only rebuilds what changed.
OUT_OF_TREE ?= $(or $(TMPDIR),/tmp)/tindra-out-of-tree-$(shell printf %s "$(CURDIR)" | md5sum | cut -c1-8)

.PHONY: run test test-asan-out-of-tree deps build build-asan format format-check bench fuzz fuzz-ci clean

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

test: format-check build
	ctest --preset release -j $(TEST_JOBS)
	$(MAKE) test-asan-out-of-tree
	$(MAKE) fuzz-ci

# The sanitizer configuration is built in a folder outside the checkout, where nothing finds the assets
# by walking up, so one build both runs every test under the sanitizers and proves the out-of-tree case
# (the installed tree included). A whole binary in one process, the screenshot renders, the multiplier
# e2e test and the spin e2e that spends every free spin (minutes of software-rendered frames under the
# sanitizers; their logic runs there in the multiplier's and the spin tab's client tests) and the raffle
# e2e whose draw comes half a minute of real time after its login (slower than that under the sanitizers;
# the raffle cell tests cover the draw there) run in release only.
test-asan-out-of-tree: deps
	cmake -S . -B $(OUT_OF_TREE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTINDRA_SANITIZE=ON
	cmake --build $(OUT_OF_TREE) -j $(JOBS) --target test_programs
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(OUT_OF_TREE) -j $(JOBS) --timeout 600 --output-on-failure --no-tests=error \
	  --label-exclude '^(tools|whole)$$' --exclude-regex 'Screenshot|MultiplierE2E|SpinE2E.FreeSpinsUsedUp|RaffleE2E.AFreeEntryHeld'


# clang-format 14 with the root .clang-format; `make test` checks first, so CI fails on unformatted code.
format: deps
	@bash scripts/format.sh

format-check: deps
	@bash scripts/format.sh --check

# The libFuzzer targets of tests/fuzz (clang preset): 5 minutes each, or 30 s each in CI. A crash fails
# the run and saves its input under tests/fuzz/regressions/.
fuzz: deps
	SECONDS_PER_TARGET=300 JOBS=$(JOBS) bash scripts/fuzz.sh

fuzz-ci: deps
	SECONDS_PER_TARGET=30 JOBS=$(JOBS) bash scripts/fuzz.sh

bench: build
	./build/release/bin/engine_bench

clean:
	rm -rf build $(OUT_OF_TREE)
