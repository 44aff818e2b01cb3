#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite; exits non-zero on failure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh
cd build
ctest --output-on-failure -j "$(nproc)" "$@"
