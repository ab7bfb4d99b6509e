"""Drawing kit for the sprites: one flat, soft style shared by every picture.

Shapes are drawn as masks at 4x and reduced with a box filter at the end,
which gives clean anti-aliased edges. Coordinates are in final pixels.
"""

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgba(h, alpha=255):
    return hex_rgb(h) + (alpha,)


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ra, rb))


def shade(h, amount):
    """amount > 0 lightens towards white, < 0 darkens towards plum (never grey)."""
    return mix(h, "#ffffff", amount) if amount >= 0 else mix(h, PALETTE["plum"], -amount)


PALETTE = {
    "plum": "#4a2456",        # every outline
    "pink": "#ff6fa8",
    "pink_light": "#ffb8d6",
    "pink_deep": "#e0457b",
    "purple": "#8e5bd9",
    "lavender": "#d9c9ff",
    "purple_deep": "#5e3a9e",
    "gold": "#ffc94a",
    "gold_light": "#ffeaa8",
    "gold_deep": "#e0951f",
    "cream": "#fff5fa",
    "white": "#ffffff",
    "grey": "#cbc3d6",
    "grey_light": "#ebe6f0",
    "grey_deep": "#8f859c",
    "skin": "#f7d1ba",
    "skin_shade": "#e9b49c",
    "blush": "#ff9dbb",
}


class Art:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.size = (w * SS, h * SS)
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))

    # ------------------------------------------------------------ masks

    def blank(self):
        return Image.new("L", self.size, 0)

    @staticmethod
    def _box(box):
        return [round(v * SS) for v in box]

    def rrect(self, box, r):
        m = self.blank()
        ImageDraw.Draw(m).rounded_rectangle(self._box(box), radius=round(r * SS), fill=255)
        return m

    def ellipse(self, box):
        m = self.blank()
        ImageDraw.Draw(m).ellipse(self._box(box), fill=255)
        return m

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def poly(self, points, round_by=0.0):
        m = self.blank()
        ImageDraw.Draw(m).polygon([(x * SS, y * SS) for x, y in points], fill=255)
        return self.grow(m, round_by) if round_by else m

    def line(self, points, width, closed=False):
        m = self.blank()
        d = ImageDraw.Draw(m)
        pts = [(x * SS, y * SS) for x, y in points]
        if closed:
            pts.append(pts[0])
        d.line(pts, fill=255, width=round(width * SS), joint="curve")
        r = width * SS / 2
        for x, y in (pts if closed else [pts[0], pts[-1]]):
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
        return m

    def arc(self, box, start, end, width):
        m = self.blank()
        ImageDraw.Draw(m).arc(self._box(box), start, end, fill=255, width=round(width * SS))
        # round caps
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        rx, ry = (box[2] - box[0]) / 2 - width / 2, (box[3] - box[1]) / 2 - width / 2
        for a in (start, end):
            x, y = cx + rx * np.cos(np.radians(a)), cy + ry * np.sin(np.radians(a))
            m = union(m, self.circle(x, y, width / 2))
        return m

    def text(self, xy, text, font, anchor="mm", stroke=0):
        m = self.blank()
        ImageDraw.Draw(m).text((xy[0] * SS, xy[1] * SS), text, font=font, fill=255, anchor=anchor,
                               stroke_width=round(stroke * SS), stroke_fill=255)
        return m

    def grow(self, m, by):
        """Dilation by `by` pixels with rounded corners (blur, then threshold)."""
        if by <= 0:
            return m
        blurred = m.filter(ImageFilter.GaussianBlur(by * SS / 2.0))
        return blurred.point(lambda v: 255 if v >= 6 else 0)

    # ------------------------------------------------------------ paint

    def gradient(self, stops, direction="v", box=None):
        """Linear gradient over `box` (default: the whole picture).

        stops: [(t, "#hex" or (hex, alpha)), ...] with t in 0..1.
        direction: "v" (top to bottom), "h" (left to right) or an angle in degrees.
        """
        w, h = self.size
        x0, y0, x1, y1 = self._box(box) if box else (0, 0, w, h)
        ys, xs = np.mgrid[0:h, 0:w].astype(float)
        if direction == "v":
            t = (ys - y0) / max(1, y1 - y0)
        elif direction == "h":
            t = (xs - x0) / max(1, x1 - x0)
        else:
            a = np.radians(direction)
            dx, dy = np.cos(a), np.sin(a)
            proj = (xs - x0) * dx + (ys - y0) * dy
            span = abs((x1 - x0) * dx) + abs((y1 - y0) * dy)
            t = proj / max(1.0, span)
        return self._ramp(np.clip(t, 0, 1), stops)

    def radial(self, centre, radius, stops):
        w, h = self.size
        ys, xs = np.mgrid[0:h, 0:w].astype(float)
        d = np.hypot(xs - centre[0] * SS, ys - centre[1] * SS) / (radius * SS)
        return self._ramp(np.clip(d, 0, 1), stops)

    @staticmethod
    def _ramp(t, stops):
        cols = []
        for pos, c in stops:
            if isinstance(c, tuple):
                cols.append((pos, hex_rgb(c[0]) + (c[1],)))
            else:
                cols.append((pos, hex_rgb(c) + (255,)))
        pos = [p for p, _ in cols]
        out = np.zeros(t.shape + (4,))
        for ch in range(4):
            out[..., ch] = np.interp(t, pos, [c[ch] for _, c in cols])
        return Image.fromarray(np.round(out).astype(np.uint8), "RGBA")

    def fill(self, mask, paint, opacity=1.0):
        if isinstance(paint, str):
            paint = Image.new("RGBA", self.size, rgba(paint))
        elif isinstance(paint, tuple):
            paint = Image.new("RGBA", self.size, rgba(*paint))
        layer = paint.copy()
        alpha = ImageChops.multiply(layer.getchannel("A"), mask)
        if opacity < 1.0:
            alpha = alpha.point(lambda v: round(v * opacity))
        layer.putalpha(alpha)
        self.img = Image.alpha_composite(self.img, layer)

    def outline(self, mask, width, colour=None):
        self.fill(self.grow(mask, width), colour or PALETTE["plum"])

    def shadow(self, mask, dx=0, dy=4, blur=4, opacity=0.28, colour=None):
        m = Image.new("L", self.size, 0)  # shifted without wrapping round the edges
        m.paste(mask, (round(dx * SS), round(dy * SS)))
        m = m.filter(ImageFilter.GaussianBlur(blur * SS))
        self.fill(m, colour or PALETTE["plum"], opacity)

    def gloss(self, mask, box, opacity=0.45):
        """Soft white highlight inside `mask`, strongest at the top of `box`."""
        shine = intersect(mask, self.ellipse(box))
        paint = self.gradient([(0, ("#ffffff", 255)), (1, ("#ffffff", 0))], "v", box)
        self.fill(shine, paint, opacity)

    def styled(self, mask, stops, outline=3.0, shadow=True, gloss_box=None, direction="v", box=None):
        """The house style in one call: shadow, plum outline, gradient, gloss."""
        if shadow:
            self.shadow(self.grow(mask, outline), dy=max(2, outline), blur=max(2, outline))
        if outline:
            self.outline(mask, outline)
        self.fill(mask, self.gradient(stops, direction, box or bbox(mask)))
        if gloss_box:
            self.gloss(mask, gloss_box)

    def sparkle(self, cx, cy, r, colour=None, opacity=1.0):
        """Four-pointed twinkle with a soft halo."""
        pts = []
        for i in range(8):
            a = np.radians(i * 45 - 90)
            rr = r if i % 2 == 0 else r * 0.28
            pts.append((cx + rr * np.cos(a), cy + rr * np.sin(a)))
        star = self.poly(pts)
        halo = self.circle(cx, cy, r * 0.55).filter(ImageFilter.GaussianBlur(r * SS * 0.3))
        self.fill(halo, colour or PALETTE["white"], 0.6 * opacity)
        self.fill(star, colour or PALETTE["white"], opacity)

    def finish(self):
        return self.img.reduce(SS)

    def save(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        self.finish().save(path, optimize=True)


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def intersect(a, b):
    return ImageChops.multiply(a, b)


def subtract(a, b):
    return ImageChops.subtract(a, b)


def bbox(mask):
    b = mask.getbbox() or (0, 0, mask.width, mask.height)
    return tuple(v / SS for v in b)


def font(path, size):
    return ImageFont.truetype(str(path), round(size * SS))
