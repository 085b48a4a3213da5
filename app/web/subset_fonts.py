#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the game can show.

usage: subset_fonts.py PYFTSUBSET OUTPUT_FOLDER FONT... -- TEXT_FILE...

Keeps printable ASCII and Latin-1, which a player may type into a name, and every other
character that occurs in the TEXT_FILEs (the catalogues and the sources of the game's texts).
"""

import os
import subprocess
import sys
import tempfile


def main():
    args = sys.argv[1:]
    if "--" not in args or len(args) < 4:
        raise SystemExit(__doc__)
    split = args.index("--")
    tool, folder, fonts, texts = args[0], args[1], args[2:split], args[split + 1:]
    characters = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    for path in texts:
        with open(path, encoding="utf-8", errors="ignore") as f:
            characters.update(ord(c) for c in f.read() if ord(c) >= 0x80)
    os.makedirs(folder, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as listing:
        listing.write("\n".join(f"U+{c:04X}" for c in sorted(characters)))
    try:
        for font in fonts:
            # The page draws at one size with its own pixels: no hinting is needed.
            subprocess.run([tool, font, f"--unicodes-file={listing.name}", "--no-hinting",
                            f"--output-file={os.path.join(folder, os.path.basename(font))}"],
                           check=True)
    finally:
        os.unlink(listing.name)


if __name__ == "__main__":
    main()
