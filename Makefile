# Tavrin's entry points. `make run` and `make test` set up a fresh Debian 12 machine themselves.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
PACKAGES := $(shell grep -v '^\#' debian-packages.txt)
SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

# Fuzzing: a small clang build of the parsers of outside input (fuzz/), each target run for
# FUZZ_SECONDS by `make fuzz`, and for FUZZ_CI_SECONDS as the last step of `make test`.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_CI_SECONDS ?= 3
FUZZERS := $(basename $(notdir $(wildcard fuzz/*Fuzzer.cpp)))

.PHONY: deps configure build test run bench format clean fuzz-build fuzz

deps:
	@missing=""; \
	for p in $(PACKAGES); do dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		$(SUDO) apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz FUZZ_SECONDS=$(FUZZ_CI_SECONDS)

$(FUZZ_DIR)/build.ninja:
	cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14

fuzz-build: deps $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# New inputs go to the build folder's corpus; the seeds in fuzz/corpus are only read. A failing
# input is kept as $(FUZZ_DIR)/findings/<target>-crash-… and the run stops with its report.
fuzz: fuzz-build
	@mkdir -p $(FUZZ_DIR)/findings
	@for f in $(FUZZERS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$f; \
		if $(FUZZ_DIR)/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=25 -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_DIR)/findings/$$f- $(FUZZ_DIR)/corpus/$$f fuzz/corpus/$$f \
			> $(FUZZ_DIR)/$$f.log 2>&1; then \
			echo "$$f: $$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' $(FUZZ_DIR)/$$f.log | grep -o '[0-9]*$$') inputs in $(FUZZ_SECONDS) s, no finding"; \
		else \
			tail -n 60 $(FUZZ_DIR)/$$f.log; echo "$$f found a fault (log: $(FUZZ_DIR)/$$f.log)" >&2; exit 1; \
		fi; \
	done

run: build
	@if [ -z "$$DISPLAY" ]; then echo "Tavrin needs an X11 session: DISPLAY is not set." >&2; exit 1; fi
	$(BUILD_DIR)/Tavrin

# Every *Bench target, then what Tavrin costs at rest beside a bare tray application (about 20 minutes).
bench: build
	@for b in $(BUILD_DIR)/bench/*Bench; do [ -x "$$b" ] && "$$b"; done
	python3 bench/rest_cost.py --tavrin $(BUILD_DIR)/Tavrin --bare $(BUILD_DIR)/bench/BareTrayApp

# Formats every tracked C and C++ file in place with the house style in .clang-format.
format: deps
	git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
