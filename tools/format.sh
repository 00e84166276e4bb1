#!/usr/bin/env bash
# Formats the C++ and Java sources. With --check it changes nothing, and fails if one is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

options=(-i)
[ "${1:-}" != --check ] || options=(--dry-run --Werror)
find Classes stage platform tests bench \( -name '*.cpp' -o -name '*.h' -o -name '*.java' \) -print0 |
    xargs -0 clang-format "${options[@]}"
