#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a font file holds, as JSON: read_font.py FONT [NUMBER]

Its flavor (woff2 or none), its tables, its names (family, full name,
PostScript name) and the code points of its best cmap; NUMBER picks a face
of a collection.
"""

import json
import sys

from fontTools.ttLib import TTFont


def main(argv):
    number = int(argv[2]) if len(argv) > 2 else -1
    font = TTFont(argv[1], fontNumber=number, lazy=True)
    names = font["name"]
    json.dump(
        {
            "flavor": font.flavor,
            "tables": sorted(font.keys()),
            "family": names.getDebugName(1),
            "fullName": names.getDebugName(4),
            "postScriptName": names.getDebugName(6),
            "codepoints": sorted(font.getBestCmap()),
        },
        sys.stdout,
    )


if __name__ == "__main__":
    main(sys.argv)
