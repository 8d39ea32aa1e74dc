# The README's commands. Everything goes through CMake + Ninja in build/.
# A compiler named on the command line or in the environment (make test CXX=clang++) builds in a
# folder of its own, so that it never mixes with the default build.
ifneq ($(filter command line environment,$(origin CXX)),)
BUILD ?= build-$(notdir $(CXX))
CMAKE_FLAGS += -DCMAKE_CXX_COMPILER=$(CXX)
endif
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# The address and undefined-behaviour sanitizers: their own build folder, every test.
ASAN_BUILD ?= $(BUILD)-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The thread sanitizer: its own build folder, the tests of simulations run in threads (the build
# runs some of its programs too). Qt is not instrumented: what it does within itself is left out
# (tools/tsan.supp), never our code.
TSAN_BUILD ?= $(BUILD)-tsan
# The tests whose simulations run in threads: two workshops at once, and the programme search.
TSAN_TESTS ?= ^(DeuxSimulations|Optimiseur)\.
TSAN_ENV = TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tools/tsan.supp"
# The sanitizer of these compilers cannot lay out its memory under the strongest address
# randomisation of recent kernels: it runs without randomisation where the system allows it.
TSAN_LANCE := $(shell setarch -R true 2>/dev/null && echo setarch -R)

# The long random-event run, in both modes, under the sanitizers.
MONKEY_EVENTS ?= 100000
MONKEY_SEED ?= 1

# The readers' fuzz targets (clang), every file instrumented, under the sanitizers; each runs
# FUZZ_SECONDS on the seed corpus of tests/fuzz/corpus. What they find goes to $(FUZZ_BUILD).
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300

.PHONY: all bootstrap configure build run test bench asan tsan monkey fuzz format install uninstall package clean

all: build

bootstrap:
	@tools/bootstrap $(if $(findstring clang,$(CXX)),clang)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: bootstrap configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program it starts: the tests, fuzzers and tools wait for make build or make test.
run: bootstrap configure
	cmake --build $(BUILD) -j $(JOBS) --target kav
	$(BUILD)/kav $(if $(wildcard examples/atelier.kav),examples/atelier.kav $(wildcard examples/atelier.prg))

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# Benchmarks are measured on an optimised build, in a folder of its own. BENCH_ARGS goes to the
# benchmark program (e.g. BENCH_ARGS=--benchmark_filter=Simulation).
BENCH_BUILD ?= $(BUILD)-release
BENCH_ARGS ?=
bench: bootstrap
	@[ -f $(BENCH_BUILD)/build.ninja ] || cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target kav kav_bench
	@if [ -x $(BENCH_BUILD)/kav_bench ]; then $(BENCH_BUILD)/kav_bench $(BENCH_ARGS); else echo "no benchmarks built"; fi

# Into DESTDIR (for a packager) or, without it, into PREFIX itself; then the desktop's MIME,
# menu and icon caches of PREFIX are rebuilt.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@set -e; if [ -z "$(DESTDIR)" ]; then \
	  ! command -v update-mime-database >/dev/null || update-mime-database "$(PREFIX)/share/mime"; \
	  ! command -v update-desktop-database >/dev/null || update-desktop-database -q "$(PREFIX)/share/applications"; \
	  ! command -v gtk-update-icon-cache >/dev/null || gtk-update-icon-cache -qtf "$(PREFIX)/share/icons/hicolor"; \
	fi

# The Debian package, $(PAQUET_BUILD)/kav_VERSION_ARCH.deb, from a build of its own with the
# package's link flags (KAV_PAQUET), of the programs and data it installs only.
PAQUET_BUILD ?= $(BUILD)-paquet
package: bootstrap
	@[ -f $(PAQUET_BUILD)/build.ninja ] || cmake -S . -B $(PAQUET_BUILD) -G Ninja -DKAV_PAQUET=ON $(CMAKE_FLAGS)
	cmake --build $(PAQUET_BUILD) -j $(JOBS) --target kav kav-etudiant kav_donnees
	cd $(PAQUET_BUILD) && cpack -G DEB

# Removes what make install put in DESTDIR/PREFIX (the same arguments), then rebuilds the caches.
# What it removes is found by installing the same build once more elsewhere: the programs and data
# must be there, nothing else.
uninstall: bootstrap configure
	cmake --build $(BUILD) -j $(JOBS) --target kav kav-etudiant kav_donnees
	DESTDIR="$(DESTDIR)" cmake -DBUILD="$(BUILD)" -DPREFIX="$(PREFIX)" -P cmake/desinstalle.cmake
	@set -e; if [ -z "$(DESTDIR)" ]; then \
	  ! command -v update-mime-database >/dev/null || update-mime-database "$(PREFIX)/share/mime"; \
	  ! command -v update-desktop-database >/dev/null || update-desktop-database -q "$(PREFIX)/share/applications"; \
	  ! command -v gtk-update-icon-cache >/dev/null || gtk-update-icon-cache -qtf "$(PREFIX)/share/icons/hicolor"; \
	fi

asan:
	$(SANITIZER_ENV) $(MAKE) test BUILD=$(ASAN_BUILD) CMAKE_FLAGS="$(CMAKE_FLAGS) -DKAV_SANITIZE=ON"

tsan: bootstrap
	$(MAKE) configure BUILD=$(TSAN_BUILD) CMAKE_FLAGS="$(CMAKE_FLAGS) -DKAV_TSAN=ON"
	$(TSAN_ENV) $(TSAN_LANCE) cmake --build $(TSAN_BUILD) -j $(JOBS) --target kav_tests_simulation kav_tests_engine kav_tests
	cd $(TSAN_BUILD) && $(TSAN_ENV) QT_QPA_PLATFORM=offscreen $(TSAN_LANCE) ctest --output-on-failure -j $(JOBS) \
	  --timeout 600 -R '$(TSAN_TESTS)' --no-tests=error

monkey:
	$(MAKE) build BUILD=$(ASAN_BUILD) CMAKE_FLAGS="$(CMAKE_FLAGS) -DKAV_SANITIZE=ON"
	for mode in normal prof; do \
	  $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen $(ASAN_BUILD)/kav_monkey --evenements $(MONKEY_EVENTS) \
	    --graine $(MONKEY_SEED) --mode $$mode --journal $(ASAN_BUILD)/monkey-$$mode.journal || exit 1; \
	done

fuzz:
	@tools/bootstrap clang
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKAV_SANITIZE=ON -DKAV_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target kav_fuzz_atelier kav_fuzz_programme kav_fuzz_partie
	for lecteur in atelier programme partie; do \
	  mkdir -p $(FUZZ_BUILD)/corpus-$$lecteur; \
	  $(SANITIZER_ENV) $(FUZZ_BUILD)/kav_fuzz_$$lecteur -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/trouve-$$lecteur- \
	    $(FUZZ_BUILD)/corpus-$$lecteur tests/fuzz/corpus/$$lecteur || exit 1; \
	done

# The layout of .clang-format applied to every source (FORMAT=--dry-run lists what would change).
FORMAT ?= -i
format:
	@tools/bootstrap format
	find src tests bench tools -path tests/fuzz/corpus -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | \
	  xargs clang-format $(FORMAT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(BUILD)-release $(BUILD)-paquet $(FUZZ_BUILD)
