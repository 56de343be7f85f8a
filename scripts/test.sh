#!/usr/bin/env bash
# Builds every program and test binary (Release) and runs all tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUARNEL_TESTS=ON >/dev/null
cmake --build build -j"$(nproc)"
# Engine sessions are timed: a moderate number of parallel tests keeps
# them clear of the limits they check.
ctest --test-dir build --output-on-failure -j4
