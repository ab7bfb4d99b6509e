"""Joins PNG pictures into an animated GIF at half their size.

Usage: make_gif.py OUT.gif MS_PER_PICTURE PICTURE.png ...
"""
import sys

from PIL import Image


def main():
    out, delay, paths = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    frames = []
    for path in paths:
        with Image.open(path) as picture:
            small = picture.convert("RGB").resize((picture.width // 2, picture.height // 2), Image.LANCZOS)
        frames.append(small.quantize(colors=192, method=Image.Quantize.MEDIANCUT))
    frames[0].save(out, save_all=True, append_images=frames[1:], duration=delay, loop=0, optimize=True)


if __name__ == "__main__":
    main()
