# The README's commands. Everything goes through CMake + Ninja in build/.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all bootstrap configure build run test bench clean

all: build

bootstrap:
	@tools/bootstrap

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: bootstrap configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/kav $(if $(wildcard examples/atelier.kav),examples/atelier.kav $(wildcard examples/atelier.prg))

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@if [ -x $(BUILD)/kav_bench ]; then $(BUILD)/kav_bench; else echo "no benchmarks built"; fi

clean:
	rm -rf $(BUILD)
