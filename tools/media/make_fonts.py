#!/usr/bin/python3
"""Copies the two bundled fonts and their licences out of Debian's font packages.

Leckerli One (display: praise words, titles) and Quicksand Bold (interface
text), both under the SIL Open Font License 1.1.
Usage: make_fonts.py OUT_DIR
"""

import shutil
import sys
from pathlib import Path

FONTS = [
    # (Debian package, font file, licence file in the package)
    ("fonts-leckerli-one", "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
     "/usr/share/doc/fonts-leckerli-one/copyright"),
    ("fonts-quicksand", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
     "/usr/share/doc/fonts-quicksand/copyright"),
]


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    for package, font, licence in FONTS:
        for path in (font, licence):
            if not Path(path).is_file():
                sys.exit(f"make_fonts: {path} not found; install the Debian package {package}")
        shutil.copyfile(font, out / Path(font).name)
        shutil.copyfile(licence, out / (Path(font).stem + ".LICENSE.txt"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "content/fonts")
