# Lingka: the two set-up commands are `make run` and `make test`.
.PHONY: run test build bench fuzz soak tsan deps clean

JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/lingka --assets assets

test: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	ctest --preset release
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: deps
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	bash scripts/run-bench.sh build/bench

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/run-fuzz.sh build/fuzz

soak: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	LINGKA_SOAK=1 ctest --preset asan -R monkey

tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target test_reliability
	TSAN_OPTIONS=halt_on_error=1 SDL_AUDIODRIVER=dummy ./build/tsan/test_reliability --gtest_filter='RewardThread.*'

clean:
	rm -rf build
