#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition alone into build/web/, the folder of static files
# to deploy: the build's target bunsho_web_edition (cmake/WebEdition.cmake),
# which `cmake --build build` makes too, beside the program. A second run
# remakes only what changed.
#
# BUNSHO_HOME_PAGE=ADDRESS scripts/build-web.sh builds an edition whose
# ホームページへようこそ opens ADDRESS; without it, the edition's own
# home page (or the build's BUNSHO_HOME_PAGE).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default "-DBUNSHO_WEB_HOME_PAGE=${BUNSHO_HOME_PAGE-}" >/dev/null
cmake --build build --target bunsho_web_edition
