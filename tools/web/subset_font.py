#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 bunsho-mondai developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a WOFF2 subset of one face of a font collection with pyftsubset.

subset_font.py COLLECTION FAMILY TEXT_FILE OUTPUT

The face is the one whose family name (name ID 1) is FAMILY; the subset
holds exactly the characters of TEXT_FILE that the face has, and prints
them as JSON with the face's number and its copyright notice. An OUTPUT
that already holds exactly those characters and is newer than the
collection is left as it is.
"""

import json
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTCollection, TTFont

# Tables that a page never reads: hinting and device metrics, vertical
# metrics (the drill writes across), the signature, and the old kern table
# (GPOS holds the kerning). pyftsubset drops the glyph names and the hints
# of the outlines by its options below.
DROPPED_TABLES = ["VORG", "vhea", "vmtx", "hdmx", "LTSH", "VDMX", "DSIG", "kern"]


def face_number(collection_path, family):
    collection = TTCollection(collection_path, lazy=True)
    for number, face in enumerate(collection):
        if face["name"].getDebugName(1) == family:
            return number, face["name"].getDebugName(0) or "", set(face.getBestCmap())
    raise SystemExit(f"{collection_path}: no face of the family {family!r}")


def subset_codepoints(path):
    if not os.path.exists(path):
        return None
    font = TTFont(path, lazy=True)
    return set(font.getBestCmap())


def main(argv):
    if len(argv) != 5:
        raise SystemExit(__doc__)
    collection_path, family, text_path, output = argv[1:]
    with open(text_path, encoding="utf-8") as text:
        wanted = {ord(character) for character in text.read()}
    number, notice, covered = face_number(collection_path, family)
    held = wanted & covered
    current = subset_codepoints(output)
    # Up to date: the same characters, made after the face and after this
    # script (which says how a subset is made) last changed.
    fresh = (
        current == held
        and os.path.getmtime(output) > os.path.getmtime(collection_path)
        and os.path.getmtime(output) > os.path.getmtime(__file__)
    )
    if not fresh:
        with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8") as unicodes:
            unicodes.write(",".join(f"{codepoint:04X}" for codepoint in sorted(held)))
            unicodes.flush()
            subprocess.run(
                [
                    "pyftsubset",
                    collection_path,
                    f"--font-number={number}",
                    f"--unicodes-file={unicodes.name}",
                    "--flavor=woff2",
                    f"--output-file={output}",
                    "--no-hinting",
                    "--desubroutinize",
                    "--drop-tables+=" + ",".join(DROPPED_TABLES),
                    "--no-glyph-names",
                    "--notdef-outline",
                    "--name-IDs=0,1,2,3,4,5,6",
                    "--name-languages=0x409",
                    # palt: the face's proportional kana and signs, which the
                    # page asks for, as the desktop's proportional face sets them.
                    "--layout-features=ccmp,locl,kern,liga,calt,mark,mkmk,palt",
                ],
                check=True,
            )
    json.dump(
        {
            "number": number,
            "notice": notice,
            "codepoints": sorted(held),
            "missing": sorted(wanted - covered),
            "written": not fresh,
        },
        sys.stdout,
    )


if __name__ == "__main__":
    main(sys.argv)
