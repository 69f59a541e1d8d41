#!/usr/bin/env bash
# Formats the C++ sources as .clang-format says, and the JavaScript (web/,
# tools/web/, tests/web/, bench/*.mjs) as biome.json says. With --check it
# changes nothing: it names every file it would change, runs the
# JavaScript's linter (Biome's recommended rules), and fails if there is a
# file to change or a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
# One version of each tool, so that every machine formats alike: Debian's
# clang-format 14, and the Biome that package-lock.json pins (npm ci, in
# scripts/setup.sh).
format=clang-format-14
biome=node_modules/.bin/biome
if [[ ! -x $biome ]]; then
    echo "$biome is missing: scripts/setup.sh installs it (npm ci)" >&2
    exit 1
fi

mapfile -t files < <(find src tests bench tools fuzz -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [[ ${1-} != --check ]]; then
    "$format" -i "${files[@]}"
    "$biome" format --write --colors=off --no-errors-on-unmatched .
    exit 0
fi

status=0
unformatted=()
for file in "${files[@]}"; do
    if ! "$format" "$file" | cmp -s - "$file"; then
        unformatted+=("$file")
    fi
done
if ((${#unformatted[@]})); then
    echo "Not formatted as .clang-format says (scripts/format.sh formats them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    status=1
else
    echo "Formatting: ${#files[@]} files as .clang-format says"
fi
# The files the formatter would change, and the linter's findings by file and
# rule; a warning counts as a finding.
if ! "$biome" ci --colors=off --reporter=summary --error-on-warnings .; then
    echo "JavaScript not formatted as biome.json says, or a finding of its linter" \
        "(scripts/format.sh formats; the linter's findings are fixed by hand)" >&2
    status=1
fi
exit $status
