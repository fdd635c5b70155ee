#!/usr/bin/env bash
# Fails when a C++ file of the repository is not formatted as .clang-format says (which also
# orders the includes), or includes a header of the tree other than by its path from the root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
if git grep -n '^#include "[^/"]*"' -- '*.cpp' '*.h'; then
    echo "Include the tree's headers by their path from the repository root." >&2
    exit 1
fi
echo "Every C++ file is formatted."
