#!/usr/bin/env bash
# Formats the C++ sources as .clang-format says. With --check it changes
# nothing: it names every file it would change and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
# One version of the tool, so that every machine formats alike.
format=clang-format-14

mapfile -t files < <(find src tests bench tools fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [[ ${1-} != --check ]]; then
    "$format" -i "${files[@]}"
    exit 0
fi

unformatted=()
for file in "${files[@]}"; do
    if ! "$format" "$file" | cmp -s - "$file"; then
        unformatted+=("$file")
    fi
done
if ((${#unformatted[@]})); then
    echo "Not formatted as .clang-format says (scripts/format.sh formats them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "Formatting: ${#files[@]} files as .clang-format says"
