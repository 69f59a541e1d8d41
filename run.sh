#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the
# arguments given (./run.sh --print 1 --output set1.pdf), in the folder it
# was called from, so that a relative --output lands there.
#
# ./run.sh --web [PORT] builds the web edition into build/web/ instead and
# serves it on 127.0.0.1:PORT (8080 by default, 0 for any free port),
# printing its address, until Ctrl+C.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
source=$PWD
# What they print goes to standard error, out of the way of a pipe.
scripts/setup.sh >&2
if [[ ${1-} == --web ]]; then
    port=${2-8080}
    scripts/build-web.sh >&2
    exec node tools/web/serve.mjs "$port" build/web
fi
scripts/build.sh >&2
cd "$caller"
exec "$source/build/src/bunsho-mondai" "$@"
