#!/usr/bin/python3
"""Draws every sprite of the game into content/sprites/.

Usage: make_sprites.py OUT_DIR FONTS_DIR
FONTS_DIR holds the bundled fonts (make_fonts.py writes them there first).
Also writes skins/palettes.json (skin colours for the 3D skins) and
slices.json (9-slice borders of the stretchable backgrounds).
"""

import json
import sys
from pathlib import Path

import numpy as np

import spritekit as sk
from names import PRAISE_WORDS
from spritekit import PALETTE as P, Art, intersect, subtract, union

PRAISE_TEXT = {
    "AvantGarde": "Avant-Garde!", "Beautiful": "Beautiful!", "Brilliant": "Brilliant!",
    "Dashing": "Dashing!", "Dazzling": "Dazzling!", "Fabulous": "Fabulous!", "Gorgeous": "Gorgeous!",
    "GreatJob": "Great Job!", "InVogue": "In Vogue!", "OohLaLa": "Ooh La La!", "Radiant": "Radiant!",
    "Ravishing": "Ravishing!",
}

# Body, accent and hair of each shop skin; the 3D skins use the same colours.
SKINS = {
    "Skin_01": {"body": "#ff6fa8", "accent": "#ffc94a", "hair": "#5b3a2e"},
    "Skin_02": {"body": "#8e5bd9", "accent": "#ffd1e6", "hair": "#2e2a3a"},
    "Skin_03": {"body": "#33b8c4", "accent": "#fff1a8", "hair": "#e8b04b"},
    "Skin_04": {"body": "#ff8a5c", "accent": "#3d5a80", "hair": "#a0522d"},
    "Skin_05": {"body": "#f4f1f8", "accent": "#e0457b", "hair": "#1f1b24"},
    "Skin_06": {"body": "#2b2d42", "accent": "#ffc94a", "hair": "#f2dfc0"},
    "Skin_07": {"body": "#c8102e", "accent": "#ffd166", "hair": "#3b2418"},
    "Skin_08": {"body": "#6fcf8f", "accent": "#ff9fc6", "hair": "#7a4fa3"},
    "Skin_09": {"body": "#ffc8d8", "accent": "#b39dff", "hair": "#c2557a"},
}

# 9-slice borders (left, top, right, bottom) in pixels of the stretchable pictures.
SLICES = {
    "ui/dialog_bg.png": [64, 64, 64, 64],
    "ui/notice_bg.png": [36, 36, 36, 36],
    "ui/button_primary.png": [44, 36, 44, 48],
    "ui/button_secondary.png": [44, 36, 44, 48],
    "ui/button_disabled.png": [44, 36, 44, 48],
    "ui/progress_frame.png": [26, 20, 26, 20],
    "ui/progress_fill.png": [18, 14, 18, 14],
}

WARM = [(0.0, "#fff3b0"), (0.3, P["gold"]), (0.68, P["pink"]), (1.0, "#c93d8f")]  # praise words
PINK = [(0.0, P["pink_light"]), (0.5, P["pink"]), (1.0, P["pink_deep"])]
PURPLE = [(0.0, P["lavender"]), (0.45, "#a57ee6"), (1.0, P["purple_deep"])]
GOLD = [(0.0, P["gold_light"]), (0.5, P["gold"]), (1.0, P["gold_deep"])]
GREY = [(0.0, P["grey_light"]), (0.55, P["grey"]), (1.0, P["grey_deep"])]
CREAM = [(0.0, P["white"]), (1.0, P["cream"])]


class Sprites:
    def __init__(self, out, fonts):
        self.out = Path(out)
        self.display = Path(fonts) / "LeckerliOne-Regular.ttf"
        self.ui = Path(fonts) / "Quicksand-Bold.ttf"

    def save(self, art, rel):
        art.save(self.out / rel)

    # ------------------------------------------------------------ praise words

    def praise(self, name, text):
        size = 96
        f = sk.font(self.display, size)
        left, top, right, bottom = f.getbbox(text, anchor="ls")
        pad = 34
        w = int((right - left) / sk.SS + 2 * pad)
        h = int((bottom - top) / sk.SS + 2 * pad)
        art = Art(w, h)
        x = pad - left / sk.SS
        y = pad - top / sk.SS
        glyphs = art.text((x, y), text, f, anchor="ls")
        white = art.text((x, y), text, f, anchor="ls", stroke=4.5)
        outer = art.grow(white, 5)
        art.shadow(outer, dy=6, blur=4, opacity=0.4)
        art.fill(outer, P["plum"])
        art.fill(white, P["white"])
        box = sk.bbox(glyphs)
        art.fill(glyphs, art.gradient(WARM, "v", box))
        # a glossy band over the top of the letters
        band = (0, box[1], w, box[1] + (box[3] - box[1]) * 0.4)
        art.fill(intersect(glyphs, art.rrect(band, 0)),
                 art.gradient([(0, ("#ffffff", 150)), (1, ("#ffffff", 0))], "v", band))
        rng = np.random.default_rng(sum(map(ord, name)))
        art.sparkle(w - pad * 0.55, pad * 0.75, 15)
        art.sparkle(pad * 0.6, h - pad * 0.9, 11, P["gold_light"])
        art.sparkle(w * (0.3 + 0.4 * rng.random()), pad * 0.45, 8)
        self.save(art, f"praise/{name}.png")

    # ------------------------------------------------------------ hints

    def hand(self):
        art = Art(170, 204)
        finger = art.rrect((52, 10, 84, 122), 16)
        folded = [art.rrect((80, 64, 106, 114), 13), art.rrect((102, 72, 126, 118), 12),
                  art.rrect((122, 82, 144, 122), 11)]
        palm = art.rrect((40, 90, 144, 170), 30)
        thumb = art.poly([(34, 122), (44, 112), (84, 134), (76, 146)], round_by=9)
        hand = union(finger, palm, thumb, *folded)
        cuff = art.rrect((50, 160, 134, 196), 12)
        art.shadow(art.grow(union(hand, cuff), 4), dy=5, blur=4)
        art.outline(union(hand, cuff), 4.5)
        art.fill(cuff, art.gradient(PINK, "v", (50, 160, 134, 196)))
        art.fill(art.rrect((50, 168, 134, 174), 0), P["white"], 0.75)
        skin = art.gradient([(0, P["white"]), (0.7, P["cream"]), (1, "#f7e1ec")], "v", (0, 10, 170, 170))
        art.fill(hand, skin)
        # folded fingers and thumb lie over the palm, each with its own thinner outline
        for part in reversed(folded + [thumb]):
            art.outline(part, 3)
            art.fill(part, skin)
        art.fill(art.rrect((60, 16, 76, 34), 7), P["pink_light"], 0.7)  # fingernail
        art.gloss(finger, (48, 4, 80, 90), 0.5)
        self.save(art, "hints/hand.png")

    def arrow(self, direction):
        art = Art(120, 100)
        pts = [(14, 36), (62, 36), (62, 14), (106, 50), (62, 86), (62, 64), (14, 64)]
        if direction == "left":
            pts = [(120 - x, y) for x, y in pts]
        m = art.poly(pts, round_by=5)
        art.styled(m, PINK, outline=4, gloss_box=(0, 4, 120, 56))
        self.save(art, f"hints/arrow_{direction}.png")

    # ------------------------------------------------------------ prize case

    def prize_case(self, open_):
        art = Art(256, 256)
        body = art.rrect((30, 124, 226, 232), 24)
        art.fill(art.ellipse((30, 222, 226, 250)), P["plum"], 0.22)
        if open_:
            glow = art.radial((128, 112), 120, [(0, (P["gold_light"], 255)), (0.45, (P["gold"], 150)),
                                                 (1, (P["gold"], 0))])
            art.fill(art.blank().point(lambda v: 255), glow)
            lid = art.poly([(18, 44), (238, 44), (222, 108), (34, 108)], round_by=10)
            art.outline(lid, 4)
            art.fill(lid, art.gradient([(0, P["purple_deep"]), (1, "#b598f0")], "v", (18, 36, 238, 118)))
            art.fill(intersect(lid, art.rrect((110, 30, 146, 120), 0)), art.gradient(GOLD, "v", (0, 36, 256, 118)))
            inside = art.rrect((40, 108, 216, 140), 14)
            art.outline(inside, 4)
            art.fill(inside, P["purple_deep"])
            for cx, cy in ((84, 112), (124, 104), (166, 112), (104, 96), (148, 98)):
                coin = art.ellipse((cx - 17, cy - 12, cx + 17, cy + 12))
                art.outline(coin, 3)
                art.fill(coin, art.gradient(GOLD, "v", (cx - 17, cy - 12, cx + 17, cy + 12)))
                art.fill(art.ellipse((cx - 10, cy - 7, cx + 10, cy + 5)), P["gold_light"], 0.9)
        else:
            handle = art.arc((94, 50, 162, 110), 180, 360, 12)
            art.outline(handle, 4)
            art.fill(handle, art.gradient(GOLD, "v", (94, 50, 162, 90)))
        art.styled(body, PINK, outline=4.5, shadow=False, box=(30, 124, 226, 232))
        art.fill(intersect(body, art.rrect((112, 120, 144, 240), 0)), art.gradient(GOLD, "v", (0, 124, 256, 232)))
        art.fill(intersect(body, art.rrect((0, 212, 256, 240), 0)), P["pink_deep"], 0.5)
        art.gloss(body, (40, 120, 216, 190), 0.4)
        if not open_:
            lid = art.rrect((20, 80, 236, 140), 24)
            art.styled(lid, [(0, "#b598f0"), (1, P["purple_deep"])], outline=4.5, shadow=False,
                       box=(20, 80, 236, 140))
            art.fill(intersect(lid, art.rrect((112, 70, 144, 150), 0)), art.gradient(GOLD, "v", (0, 80, 256, 140)))
            art.gloss(lid, (30, 76, 226, 124), 0.45)
        clasp = art.rrect((102, 124, 154, 166), 12)
        art.outline(clasp, 3.5)
        art.fill(clasp, art.gradient(GOLD, "v", (102, 124, 154, 166)))
        heart = self.heart_mask(art, 128, 146, 11)
        art.fill(heart, P["pink_deep"])
        if open_:
            for x, y, r in ((38, 40, 18), (220, 30, 14), (200, 86, 10), (60, 92, 9), (128, 18, 12)):
                art.sparkle(x, y, r)
        self.save(art, f"prize/case_{'open' if open_ else 'closed'}.png")

    @staticmethod
    def heart_mask(art, cx, cy, r):
        left = art.circle(cx - r * 0.5, cy - r * 0.3, r * 0.58)
        right = art.circle(cx + r * 0.5, cy - r * 0.3, r * 0.58)
        point = art.poly([(cx - r * 1.05, cy - r * 0.1), (cx + r * 1.05, cy - r * 0.1), (cx, cy + r)])
        return union(left, right, point)

    def sun_rays(self):
        art = Art(512, 512)
        c, rays = 256, 18
        pts_mask = art.blank()
        for i in range(rays):
            a0 = np.radians(i * 360 / rays)
            a1 = a0 + np.radians(360 / rays * 0.5)
            pts = [(c, c), (c + 300 * np.cos(a0), c + 300 * np.sin(a0)), (c + 300 * np.cos(a1), c + 300 * np.sin(a1))]
            pts_mask = union(pts_mask, art.poly(pts))
        fade = art.radial((c, c), 256, [(0, (P["gold_light"], 255)), (0.35, (P["gold_light"], 200)),
                                         (1, (P["gold"], 0))])
        art.fill(pts_mask, fade)
        glow = art.radial((c, c), 170, [(0, ("#ffffff", 230)), (0.5, (P["gold_light"], 110)), (1, (P["gold"], 0))])
        art.fill(art.blank().point(lambda v: 255), glow)
        self.save(art, "prize/sun_rays.png")

    # ------------------------------------------------------------ icons

    def coin_art(self, art, cx, cy, r, outline=3.5):
        disc = art.circle(cx, cy, r)
        art.styled(disc, GOLD, outline=outline, shadow=False)
        inner = art.circle(cx, cy, r * 0.74)
        art.fill(inner, art.gradient([(0, P["gold_deep"]), (1, P["gold"])], "v", (cx - r, cy - r, cx + r, cy + r)))
        face = art.circle(cx, cy + r * 0.04, r * 0.68)
        art.fill(face, art.gradient([(0, P["gold_light"]), (1, P["gold"])], "v", (cx - r, cy - r, cx + r, cy + r)))
        pts = []
        for i in range(10):
            a = np.radians(i * 36 - 90)
            rr = r * (0.46 if i % 2 == 0 else 0.2)
            pts.append((cx + rr * np.cos(a), cy + r * 0.03 + rr * np.sin(a)))
        star = art.poly(pts, round_by=r * 0.03)
        art.fill(art.grow(star, r * 0.05), P["gold_deep"])  # embossed rim
        art.fill(star, P["white"], 0.9)
        art.gloss(disc, (cx - r, cy - r * 1.1, cx + r, cy + r * 0.1), 0.45)

    def coin(self):
        art = Art(96, 96)
        art.shadow(art.circle(48, 48, 42), dy=3, blur=3)
        self.coin_art(art, 48, 47, 40)
        self.save(art, "icons/coin.png")

    def money_stack(self):
        art = Art(128, 128)
        art.fill(art.ellipse((10, 104, 118, 124)), P["plum"], 0.2)

        def stack(cx, base, count):
            for i in range(count):
                y = base - i * 11
                side = union(art.rrect((cx - 30, y - 10, cx + 30, y + 6), 0), art.ellipse((cx - 30, y - 3, cx + 30, y + 13)))
                art.outline(side, 3)
                art.fill(side, art.gradient([(0, P["gold"]), (1, P["gold_deep"])], "v", (0, y - 10, 128, y + 13)))
            top = art.ellipse((cx - 30, base - count * 11 - 10, cx + 30, base - count * 11 + 10))
            art.outline(top, 3)
            art.fill(top, art.gradient([(0, P["gold_light"]), (1, P["gold"])], "v",
                                       (0, base - count * 11 - 10, 128, base - count * 11 + 10)))
            art.fill(art.ellipse((cx - 18, base - count * 11 - 5, cx + 18, base - count * 11 + 5)), P["gold_deep"], 0.45)

        stack(42, 104, 6)
        stack(86, 110, 4)
        self.coin_art(art, 88, 50, 22, outline=3)
        art.sparkle(24, 20, 10)
        self.save(art, "icons/money_stack.png")

    def lock(self):
        art = Art(96, 96)
        shackle = art.arc((26, 8, 70, 60), 180, 360, 10)
        legs = union(art.rrect((26, 32, 36, 52), 0), art.rrect((60, 32, 70, 52), 0))
        ring = union(shackle, legs)
        art.outline(ring, 3.5)
        art.fill(ring, art.gradient([(0, "#f1ebfa"), (1, "#a996c7")], "v", (26, 8, 70, 52)))
        body = art.rrect((16, 42, 80, 90), 14)
        art.styled(body, GOLD, outline=3.5, shadow=True, gloss_box=(18, 38, 78, 70))
        hole = union(art.circle(48, 60, 7), art.poly([(44, 62), (52, 62), (54, 78), (42, 78)], round_by=1.5))
        art.fill(hole, P["plum"])
        self.save(art, "icons/lock.png")

    def video_ad(self):
        art = Art(96, 96)
        screen = art.rrect((8, 16, 88, 78), 16)
        art.styled(screen, PINK, outline=3.5, gloss_box=(10, 10, 86, 50))
        tri = art.poly([(40, 32), (64, 47), (40, 62)], round_by=3)
        art.fill(tri, P["white"])
        badge = art.rrect((54, 62, 92, 88), 10)
        art.styled(badge, GOLD, outline=3, shadow=False)
        f = sk.font(self.ui, 17)
        art.fill(art.text((73, 75.5), "AD", f), P["plum"])
        self.save(art, "icons/video_ad.png")

    def play(self):
        art = Art(128, 128)
        disc = art.circle(64, 62, 54)
        art.styled(disc, [(0, P["gold_light"]), (0.5, P["pink"]), (1, P["purple"])], outline=4.5,
                   gloss_box=(14, 4, 114, 70))
        tri = art.poly([(50, 36), (90, 62), (50, 88)], round_by=5)
        art.shadow(tri, dy=3, blur=2, opacity=0.25)
        art.fill(tri, P["white"])
        self.save(art, "icons/play.png")

    # ------------------------------------------------------------ settings

    def setting(self, kind, on):
        art = Art(160, 160)
        disc = art.circle(80, 78, 66)
        art.styled(disc, [(0, P["pink_light"]), (0.5, P["pink"]), (1, P["purple"])] if on else GREY,
                   outline=5, gloss_box=(20, 8, 140, 86))
        icon = getattr(self, f"icon_{kind}")(art)
        art.shadow(icon, dy=3, blur=2, opacity=0.22)
        art.fill(icon, P["white"] if on else "#f6f3f9")
        if not on:
            slash = art.line([(46, 44), (114, 112)], 11)
            art.fill(art.grow(slash, 4), "#f6f3f9")
            art.fill(slash, P["pink_deep"])
        self.save(art, f"settings/{kind}_{'on' if on else 'off'}.png")

    @staticmethod
    def icon_music(art):
        heads = union(art.ellipse((46, 92, 72, 112)), art.ellipse((88, 84, 114, 104)))
        stems = union(art.rrect((64, 46, 72, 104), 2), art.rrect((106, 38, 114, 96), 2))
        beam = art.poly([(64, 44), (114, 34), (114, 50), (64, 60)])
        return union(heads, stems, beam)

    @staticmethod
    def icon_sound(art):
        box = art.rrect((38, 64, 60, 92), 4)
        cone = art.poly([(52, 64), (80, 44), (80, 112), (52, 92)], round_by=2)
        waves = union(art.arc((66, 54, 106, 102), -50, 50, 8), art.arc((66, 38, 130, 118), -48, 48, 8))
        return union(box, cone, waves)

    @staticmethod
    def icon_vibration(art):
        phone = subtract(art.rrect((58, 38, 102, 118), 10), art.rrect((66, 50, 94, 102), 3))
        button = art.circle(80, 110, 3.5)
        phone = subtract(phone, button)
        left = art.line([(46, 54), (38, 66), (46, 78), (38, 90), (46, 102)], 6)
        right = art.line([(114, 54), (122, 66), (114, 78), (122, 90), (114, 102)], 6)
        return union(phone, left, right)

    # ------------------------------------------------------------ panels and buttons

    def dialog_bg(self):
        art = Art(192, 192)
        panel = art.rrect((8, 6, 184, 180), 40)
        art.shadow(panel, dy=6, blur=5)
        art.outline(panel, 4)
        art.fill(panel, art.gradient([(0, P["white"]), (1, "#ffe9f3")], "v", (0, 6, 192, 180)))
        ring = subtract(art.rrect((18, 16, 174, 170), 30), art.rrect((23, 21, 169, 165), 25))
        art.fill(ring, P["pink_light"], 0.9)
        self.save(art, "ui/dialog_bg.png")

    def notice_bg(self):
        art = Art(96, 96)
        panel = art.rrect((6, 4, 90, 88), 26)
        art.shadow(panel, dy=4, blur=4, opacity=0.3)
        art.fill(panel, (P["plum"], 232))
        ring = subtract(art.rrect((10, 8, 86, 84), 22), art.rrect((13, 11, 83, 81), 19))
        art.fill(ring, P["pink_light"], 0.75)
        self.save(art, "ui/notice_bg.png")

    def button(self, kind, stops, lip):
        art = Art(160, 96)
        outer = art.rrect((6, 6, 154, 90), 30)
        face = art.rrect((6, 6, 154, 80), 30)
        art.shadow(outer, dy=3, blur=3, opacity=0.25)
        art.outline(outer, 4)
        art.fill(outer, lip)
        art.fill(face, art.gradient(stops, "v", (0, 6, 160, 80)))
        art.gloss(face, (14, -6, 146, 46), 0.5)
        self.save(art, f"ui/button_{kind}.png")

    def dots(self):
        for kind in ("done", "current", "todo"):
            art = Art(48, 48)
            if kind == "done":
                d = art.circle(24, 24, 17)
                art.styled(d, GOLD, outline=3, shadow=False, gloss_box=(8, 4, 40, 26))
                art.fill(art.line([(16, 24), (22, 30), (32, 18)], 4.5), P["white"])
            elif kind == "current":
                halo = art.circle(24, 24, 23)
                art.fill(halo, art.radial((24, 24), 23, [(0, (P["pink_light"], 200)), (1, (P["pink_light"], 0))]))
                d = art.circle(24, 24, 17)
                art.styled(d, PINK, outline=3, shadow=False, gloss_box=(8, 4, 40, 26))
                art.fill(art.circle(24, 24, 7), P["white"])
            else:
                d = art.circle(24, 24, 13)
                art.outline(d, 3)
                art.fill(d, art.gradient([(0, "#efe8ff"), (1, P["lavender"])], "v", (0, 10, 48, 38)))
            self.save(art, f"ui/dot_{kind}.png")

    def progress(self):
        art = Art(400, 44)
        frame = art.rrect((4, 4, 396, 40), 18)
        art.outline(frame, 3)
        art.fill(frame, art.gradient([(0, P["purple_deep"]), (1, "#7a52bf")], "v", (0, 4, 400, 40)))
        art.fill(subtract(frame, art.rrect((4, 7, 396, 43), 18)), P["plum"], 0.5)  # inner top shade
        self.save(art, "ui/progress_frame.png")
        art = Art(388, 32)
        fill = art.rrect((0, 0, 388, 32), 16)
        art.fill(fill, art.gradient([(0, P["gold_light"]), (0.35, P["pink_light"]), (1, P["pink"])], "v"))
        art.gloss(fill, (10, -10, 378, 16), 0.55)
        art.fill(intersect(fill, art.rrect((0, 26, 388, 32), 0)), P["pink_deep"], 0.5)
        self.save(art, "ui/progress_fill.png")

    def tap_to_start(self):
        f = sk.font(self.ui, 46)
        art = Art(440, 110)
        pill = art.rrect((10, 14, 430, 96), 41)
        art.fill(pill, (P["plum"], 120))
        letters = art.text((220, 55), "TAP TO START", f)
        art.outline(letters, 5)
        art.fill(letters, art.gradient([(0, P["white"]), (1, P["pink_light"])], "v", sk.bbox(letters)))
        art.sparkle(26, 20, 12, P["gold_light"])
        art.sparkle(418, 92, 10)
        self.save(art, "ui/tap_to_start.png")

    # ------------------------------------------------------------ skins and app icon

    def bust(self, art, colours, ox=0.0, oy=0.0, s=1.0):
        """The character from the chest up, in one skin's colours (160x160 at s=1)."""
        def B(x0, y0, x1, y1):
            return (ox + x0 * s, oy + y0 * s, ox + x1 * s, oy + y1 * s)

        def pts(seq):
            return [(ox + x * s, oy + y * s) for x, y in seq]

        body_c, accent, hair_c = colours["body"], colours["accent"], colours["hair"]
        hair_back = union(art.ellipse(B(38, 26, 122, 110)), art.rrect(B(40, 60, 120, 122), 26 * s))
        bun = art.circle(ox + 80 * s, oy + 22 * s, 17 * s)
        torso = art.poly(pts([(20, 160), (28, 128), (52, 112), (108, 112), (132, 128), (140, 160)]), round_by=8 * s)
        neck = art.rrect(B(68, 84, 92, 122), 10 * s)
        head = art.ellipse(B(50, 32, 110, 102))
        whole = union(hair_back, bun, torso, neck, head)
        art.shadow(art.grow(whole, 3 * s), dy=3 * s, blur=3 * s, opacity=0.22)
        art.outline(whole, 3.5 * s)
        art.fill(union(hair_back, bun), art.gradient([(0, sk.shade(hair_c, 0.22)), (1, sk.shade(hair_c, -0.15))],
                                                     "v", B(0, 4, 160, 122)))
        art.fill(torso, art.gradient([(0, sk.shade(body_c, 0.18)), (1, sk.shade(body_c, -0.12))], "v",
                                     B(0, 110, 160, 160)))
        # neckline and its trim in the accent colour
        scoop = art.ellipse(B(58, 96, 102, 130))
        art.fill(art.grow(intersect(scoop, torso), 3 * s), accent)
        art.fill(intersect(scoop, torso), P["skin"])
        art.fill(neck, P["skin"])
        art.fill(intersect(neck, art.rrect(B(60, 84, 100, 100), 0)), P["skin_shade"], 0.8)
        art.fill(art.grow(head, 0.01), P["skin"])
        art.fill(intersect(head, art.ellipse(B(48, 72, 112, 120))), P["skin_shade"], 0.25)
        # fringe: a swept side part over the forehead
        fringe = intersect(head, union(art.ellipse(B(40, 18, 104, 62)), art.ellipse(B(90, 24, 124, 58))))
        fringe = subtract(fringe, art.ellipse(B(60, 46, 100, 76)))
        art.fill(fringe, art.gradient([(0, sk.shade(hair_c, 0.25)), (1, hair_c)], "v", B(0, 20, 160, 70)))
        art.gloss(union(hair_back, bun), B(42, 4, 96, 40), 0.35)
        # bun ribbon
        art.fill(art.rrect(B(66, 34, 94, 40), 3 * s), accent)
        # face
        for ex in (68, 92):
            eye = art.ellipse(B(ex - 4.5, 63, ex + 4.5, 74))
            art.fill(eye, P["plum"])
            art.fill(art.circle(ox + (ex + 1.5) * s, oy + 66 * s, 1.6 * s), P["white"])
            art.fill(art.line(pts([(ex - 5, 63), (ex - 8, 60)]) if ex < 80 else pts([(ex + 5, 63), (ex + 8, 60)]),
                              1.6 * s), P["plum"])
        for bx in (60, 100):
            art.fill(art.ellipse(B(bx - 6, 76, bx + 6, 82)), P["blush"], 0.7)
        art.fill(art.arc(B(72, 72, 88, 86), 30, 150, 2.4 * s), P["pink_deep"])
        # earrings
        for ex in (50, 110):
            ring = art.circle(ox + ex * s, oy + 88 * s, 4.2 * s)
            art.outline(ring, 1.5 * s)
            art.fill(ring, accent)

    def skins(self):
        for name, colours in SKINS.items():
            art = Art(160, 160)
            self.bust(art, colours)
            self.save(art, f"skins/{name}.png")
        path = self.out / "skins" / "palettes.json"
        path.write_text(json.dumps(SKINS, indent=2) + "\n")

    def app_icon(self):
        art = Art(512, 512)
        tile = art.rrect((16, 16, 496, 496), 112)
        art.fill(tile, art.gradient([(0, P["pink_light"]), (0.45, P["pink"]), (1, P["purple"])], 60))
        runway = intersect(tile, art.poly([(200, 300), (312, 300), (420, 496), (92, 496)]))
        art.fill(runway, art.gradient([(0, ("#ffffff", 40)), (1, ("#ffffff", 150))], "v", (0, 300, 512, 496)))
        pane = art.rrect((96, 70, 416, 360), 36)
        hole = self.heart_mask(art, 256, 152, 50)
        glass = subtract(pane, hole)
        art.fill(art.grow(glass, 5), ("#ffffff", 200))
        art.fill(glass, art.gradient([(0, ("#f3f9ff", 120)), (1, ("#e6f4ff", 60))], "v", (96, 70, 416, 360)))
        for x in (150, 196):
            streak = intersect(glass, art.poly([(x, 70), (x + 26, 70), (x - 60, 360), (x - 86, 360)]))
            art.fill(streak, "#ffffff", 0.35)
        self.bust(art, SKINS["Skin_01"], ox=96, oy=196, s=2.0)
        art.sparkle(404, 84, 30, P["gold_light"])
        art.sparkle(110, 400, 20)
        art.sparkle(430, 250, 16)
        final = art.finish()
        # keep the rounded tile's edge crisp: nothing outside it
        tile_small = tile.reduce(sk.SS)
        final.putalpha(sk.ImageChops.multiply(final.getchannel("A"), tile_small))
        path = self.out / "app" / "icon_512.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        final.save(path, optimize=True)
        final.resize((128, 128), sk.Image.LANCZOS).save(self.out / "app" / "icon_128.png", optimize=True)

    def run(self):
        for name in PRAISE_WORDS:
            self.praise(name, PRAISE_TEXT[name])
        self.hand()
        self.arrow("left")
        self.arrow("right")
        self.prize_case(False)
        self.prize_case(True)
        self.sun_rays()
        self.coin()
        self.money_stack()
        self.lock()
        self.video_ad()
        self.play()
        for kind in ("music", "sound", "vibration"):
            self.setting(kind, True)
            self.setting(kind, False)
        self.dialog_bg()
        self.notice_bg()
        self.button("primary", PINK, P["pink_deep"])
        self.button("secondary", PURPLE, P["purple_deep"])
        self.button("disabled", GREY, P["grey_deep"])
        self.dots()
        self.progress()
        self.tap_to_start()
        self.skins()
        self.app_icon()
        borders = {k: dict(zip(("left", "top", "right", "bottom"), v)) for k, v in SLICES.items()}
        (self.out / "slices.json").write_text(json.dumps(borders, indent=2) + "\n")


def main(out_dir, fonts_dir):
    Sprites(out_dir, fonts_dir).run()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make_sprites.py OUT_DIR FONTS_DIR")
    main(sys.argv[1], sys.argv[2])
