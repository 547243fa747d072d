# make test      build everything and run every test (installs what is missing first)
# make sanitize  the same with AddressSanitizer and UndefinedBehaviorSanitizer
# make fuzz      build the fuzz targets with clang and run each for FUZZ_SECONDS
# make bench     build and run the benchmarks
# make demo      build and start the demo (without a display: render it into PNG files)
# make pictures  render the README's pictures (docs/*.png) anew from the build
# make chaos     a long seeded chaos run of the inspector window under the sanitizers
#                (CHAOS_SEED, CHAOS_STEPS; the test suite runs a short one)

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
CHAOS_SEED ?= 1
CHAOS_STEPS ?= 20000
JOBS ?= $(shell nproc)
# Compiler warnings of the project's own code stop the build (WERROR=OFF lets them pass).
WERROR ?= ON
# The tests run offscreen; the demo uses the caller's own display setting.
CALLER_QPA := $(QT_QPA_PLATFORM)
export QT_QPA_PLATFORM ?= offscreen

.PHONY: all deps test sanitize fuzz bench demo pictures chaos clean

all: test

deps:
	@scripts/install-deps.sh

# Optimised as shipped, with line tables only: backtraces and debuggers still name files and
# lines, and the build takes about a fifth less time than with full debug information.
# Configured again when this file changes, so that a build made before takes its settings.
$(BUILD)/build.ninja: Makefile | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
	  -DINSPECTOR_WERROR=$(WERROR)
	touch $@

test: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINSPECTOR_SANITIZE=ON -DINSPECTOR_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DINSPECTOR_FUZZ=ON -DINSPECTOR_TESTS=OFF -DINSPECTOR_BENCH=OFF -DINSPECTOR_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh

bench: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)
	for b in $(BUILD)/bench/*_bench; do $$b; done

demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target demo
	QT_QPA_PLATFORM="$(CALLER_QPA)" scripts/run-demo.sh $(BUILD)

pictures: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target demo inspector_test demo_test qtinspector_test compare_pictures oi-attach oi_attach oi_attach_inspector attached_program
	scripts/readme-pictures.sh $(BUILD)

chaos: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DINSPECTOR_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target inspector_test
	CHAOS_SEED=$(CHAOS_SEED) CHAOS_STEPS=$(CHAOS_STEPS) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(ASAN_BUILD)/tests/inspector/inspector_test --gtest_filter='*Chaos*'

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
