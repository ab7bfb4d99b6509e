#!/usr/bin/python3
"""Lays every sprite out on one labelled sheet, for looking at them together.

Usage: contact_sheet.py SPRITES_DIR OUT_PNG
Each sprite sits on a checkerboard (to show its transparency) in a fixed-size
cell, scaled down only when it does not fit.
"""

import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

CELL, LABEL, COLS = 200, 18, 8


def checker(w, h, step=10):
    img = Image.new("RGBA", (w, h), (236, 232, 242, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle((x, y, x + step - 1, y + step - 1), fill=(214, 208, 224, 255))
    return img


def main(src, out):
    files = sorted(Path(src).rglob("*.png"))
    rows = (len(files) + COLS - 1) // COLS
    sheet = Image.new("RGBA", (COLS * CELL, rows * (CELL + LABEL)), (255, 255, 255, 255))
    font = ImageFont.load_default()
    d = ImageDraw.Draw(sheet)
    for i, f in enumerate(files):
        x, y = (i % COLS) * CELL, (i // COLS) * (CELL + LABEL)
        img = Image.open(f).convert("RGBA")
        scale = min(1.0, (CELL - 8) / img.width, (CELL - 8) / img.height)
        if scale < 1.0:
            img = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
        cell = checker(CELL - 4, CELL - 4)
        cell.alpha_composite(img, ((cell.width - img.width) // 2, (cell.height - img.height) // 2))
        sheet.paste(cell, (x + 2, y + 2))
        d.text((x + 4, y + CELL), f"{f.relative_to(src)}", fill=(60, 30, 70, 255), font=font)
    Path(out).parent.mkdir(parents=True, exist_ok=True)
    sheet.convert("RGB").save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
