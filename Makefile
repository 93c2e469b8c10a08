# radid: the two commands a user needs are `make run` and `make test`.
DATA ?= checkbook
BUILD ?= build
TEST_BUILD ?= build-test
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
RELEASE_CHECK_BUILD ?= build-release
FUZZ_SECONDS ?= 180
SOAK_KEYS ?= 1000000
SOAK_SEED ?= 1
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps deps-test deps-bench build run test lint install fuzz soak bench format clean

all: build

# What building and running need; deps-test adds what the tests, fuzzing and the soak use,
# deps-bench what the benchmarks use.
deps:
	@scripts/install-deps build

deps-test:
	@scripts/install-deps test

deps-bench:
	@scripts/install-deps bench

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DRADID_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target radid -j $(JOBS)

# Runs the program on the data folder DATA; F10 finds the manual in docs/ of this tree.
run: build
	@mkdir -p "$(DATA)"
	@"$(BUILD)/radid" -- "$(DATA)"

$(TEST_BUILD)/CMakeCache.txt:
	cmake -S . -B $(TEST_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DRADID_WERROR=ON -DRADID_SANITIZE=ON

# The release program as `make build` makes it, with warnings as errors: some of GCC's
# warnings show only when it optimises.
$(RELEASE_CHECK_BUILD)/CMakeCache.txt:
	cmake -S . -B $(RELEASE_CHECK_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DRADID_TESTS=OFF -DRADID_WERROR=ON

# The lint first: it needs only the configured test folder's compile database, and a
# finding shows in a minute instead of after the whole build and run.
test: deps-test $(TEST_BUILD)/CMakeCache.txt $(FUZZ_BUILD)/CMakeCache.txt $(RELEASE_CHECK_BUILD)/CMakeCache.txt
	scripts/lint $(TEST_BUILD) $(JOBS)
	cmake --build $(RELEASE_CHECK_BUILD) --target radid -j $(JOBS)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	@# A fuzz folder configured before its warnings were errors is told so.
	@cmake -S . -B $(FUZZ_BUILD) -DRADID_WERROR=ON >/dev/null
	cmake --build $(FUZZ_BUILD) --target radid_fuzzers -j $(JOBS)
	cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure -j $(JOBS)
	@scripts/slowest-tests $(TEST_BUILD) $(FUZZ_BUILD)

# The fuzz targets and the soak: clang with libFuzzer, AddressSanitizer and UBSan.
$(FUZZ_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DRADID_WERROR=ON -DRADID_SANITIZE=ON -DRADID_FUZZ=ON

# Every fuzz target for FUZZ_SECONDS, side by side; corpora grow in $(FUZZ_BUILD)/fuzz-work.
fuzz: deps-test $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) --target radid_fuzzers -j $(JOBS)
	tests/fuzz/fuzz_all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# SOAK_KEYS random keys over full registers, the invariants checked after every key.
soak: deps-test $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) --target radid_soak -j $(JOBS)
	$(FUZZ_BUILD)/tests/fuzz/radid_soak --keys $(SOAK_KEYS) --seed $(SOAK_SEED) --repro $(CURDIR)/$(FUZZ_BUILD)/soak-failure.bin

# The binary stripped, the manual in share/radid, radid(1). The prefix is also the one the
# program looks in for its manual.
install: build
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX="$(PREFIX)" >/dev/null
	cmake --build $(BUILD) --target radid -j $(JOBS)
	cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# Benchmarks against the performance targets, printed as one table (never part of `make test`).
bench: deps-bench
	@BENCH_BUILD="$(BENCH_BUILD)" bench/run-bench

# clang-format's check of every tracked C++ file, and clang-tidy with the checks of
# .clang-tidy over src/ (scripts/lint).
lint: deps-test $(TEST_BUILD)/CMakeCache.txt
	scripts/lint $(TEST_BUILD) $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(RELEASE_CHECK_BUILD)
