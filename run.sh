#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the
# arguments given (./run.sh --print 1 --output set1.pdf), in the folder it
# was called from, so that a relative --output lands there.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
source=$PWD
# What they print goes to standard error, out of the way of a pipe.
scripts/setup.sh >&2
scripts/build.sh >&2
cd "$caller"
exec "$source/build/src/bunsho-mondai" "$@"
