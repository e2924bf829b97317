# A thin front for CMake: `make`, `make test`, `make play`.
BUILD ?= build
SANITIZE ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all test play clean

all: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKULKTON_SANITIZE=$(SANITIZE)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: all
	./tools/play.sh $(BUILD)

clean:
	rm -rf $(BUILD)
