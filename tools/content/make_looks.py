#!/usr/bin/env python3
"""Writes the character's looks: the hair and the face of both models (content/characters/,
their `detail` and `parts`; the body limbs, which give the colliders, are left as they are), the
face materials (content/materials/) and one look per skin (content/looks/): the hair colour and
the outfit pieces of the shop portrait's colours (tools/media/make_sprites.py, SKINS).

The hair is the portraits' style for every skin: a bun on top, a bob to the shoulders and a
swept fringe. It belongs to the silhouette the posing walls are cut to; the face and the outfit
do not, so the outfit keeps within the wall's margin (0.05) of the body and hair.

Usage: make_looks.py CONTENT_DIR
"""
import json
import math
import os
import sys

# Portrait colours: body (the skin's material), accent, hair.
SKINS = {
    "Skin_01": ("#ff6fa8", "#ffc94a", "#5b3a2e"),
    "Skin_02": ("#8e5bd9", "#ffd1e6", "#2e2a3a"),
    "Skin_03": ("#33b8c4", "#fff1a8", "#e8b04b"),
    "Skin_04": ("#ff8a5c", "#3d5a80", "#a0522d"),
    "Skin_05": ("#f4f1f8", "#e0457b", "#1f1b24"),
    "Skin_06": ("#2b2d42", "#ffc94a", "#f2dfc0"),
    "Skin_07": ("#c8102e", "#ffd166", "#3b2418"),
    "Skin_08": ("#6fcf8f", "#ff9fc6", "#7a4fa3"),
    "Skin_09": ("#ffc8d8", "#b39dff", "#c2557a"),
}

FACE_MATERIALS = {
    "SkinTone": "#f7d1ba",
    "FaceInk": "#4a2456",
    "EyeShine": "#ffffff",
    "Smile": "#e0457b",
    "Blush": "#ff9dbb",
}

# The head's body limb: a capsule from y 0.06 to 0.16 in Head space, radius 0.11, facing -z.
HEAD_LOW, HEAD_HIGH = 0.06, 0.16
SKIN_RADIUS = 0.113


def r4(v):
    return [int(x) if float(x).is_integer() else round(x, 4) for x in v]


def capsule(bone, a, b, radius):
    """A capsule from a to b (bone space)."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(x * x for x in d))
    if length < 1e-6:
        return {"bone": bone, "shape": "capsule", "length": 0.001, "radius": radius,
                "offset": r4(a), "axis": [0, 1, 0]}
    return {"bone": bone, "shape": "capsule", "length": round(length, 4), "radius": radius,
            "offset": r4(a), "axis": r4([x / length for x in d])}


def box(bone, offset, axis, length, half):
    return {"bone": bone, "shape": "box", "length": length, "radius": half, "offset": offset,
            "axis": axis}


def on_face(x, y, out):
    """The point of the skin's surface in front (-z) at x, y, pushed out by `out`."""
    cy = min(max(y, HEAD_LOW), HEAD_HIGH)
    dy = y - cy
    r = SKIN_RADIUS + out
    z = -math.sqrt(max(r * r - x * x - dy * dy, 0.0))
    return [x, y, z]


def hair_limbs():
    return [
        # the cap over the crown, the back and the sides; the face shows in front of it
        capsule("Head", [0, 0.10, 0.02], [0, 0.17, 0.02], 0.124),
        # the bob behind the neck, and a lock either side of the face down to the shoulders
        capsule("Head", [0, 0.15, 0.065], [0, -0.07, 0.065], 0.1),
        capsule("Head", [-0.085, 0.12, 0.02], [-0.088, -0.09, 0.03], 0.05),
        capsule("Head", [0.085, 0.12, 0.02], [0.088, -0.09, 0.03], 0.05),
        # the swept fringe, lower on her right (-x)
        capsule("Head", on_face(-0.07, 0.178, -0.012), on_face(0.035, 0.222, -0.016), 0.03),
        # the bun
        capsule("Head", [0, 0.29, 0.03], [0, 0.3, 0.03], 0.062),
    ]


def face_parts():
    eyes, shine, brows, smile, blush = [], [], [], [], []
    for side in (-1, 1):
        ex = 0.042 * side
        top, bottom = on_face(ex, 0.14, -0.014), on_face(ex, 0.118, -0.014)
        eyes.append(capsule("Head", bottom, top, 0.023))
        s = on_face(ex + 0.008 * side, 0.142, 0.008)
        shine.append(capsule("Head", s, s, 0.008))
        inner, outer = on_face(0.02 * side, 0.172, -0.003), on_face(0.068 * side, 0.182, -0.005)
        brows.append(capsule("Head", inner, outer, 0.008))
        c = on_face(0.072 * side, 0.096, -0.013)
        blush.append(capsule("Head", c, c, 0.022))
    # the smile: an arc of short strokes under the nose
    arc = [on_face(0.036 * math.sin(t), 0.088 - 0.018 * math.cos(t), -0.002)
           for t in [math.radians(a) for a in (-70, -35, 0, 35, 70)]]
    for a, b in zip(arc, arc[1:]):
        smile.append(capsule("Head", a, b, 0.008))
    skin = [
        capsule("Head", [0, HEAD_LOW, 0], [0, HEAD_HIGH, 0], SKIN_RADIUS),
        {"bone": "Neck", "shape": "capsule", "length": 0.07, "radius": 0.048, "offset": [0, -0.01, 0],
         "axis": [0, 1, 0]},
        {"bone": "Hand_L", "shape": "capsule", "length": 0.08, "radius": 0.048, "axis": [0, -1, 0]},
        {"bone": "Hand_R", "shape": "capsule", "length": 0.08, "radius": 0.048, "axis": [0, -1, 0]},
    ]
    return [
        {"name": "Skin", "material": "materials/SkinTone", "limbs": skin},
        # the features sit on the front half of the head: not drawn while she looks away
        {"name": "Eyes", "material": "materials/FaceInk", "limbs": eyes + brows, "front": [0, 0, -1]},
        {"name": "EyeShine", "material": "materials/EyeShine", "limbs": shine, "front": [0, 0, -1]},
        {"name": "Smile", "material": "materials/Smile", "limbs": smile, "front": [0, 0, -1]},
        {"name": "Blush", "material": "materials/Blush", "limbs": blush, "front": [0, 0, -1]},
    ]


# Outfit pieces, in bone space. Hips box: y -0.08 ... 0.08, half width 0.14; legs reach x 0.175.
def ribbon(c):
    return {"name": "Ribbon", "color": c, "limbs": [box("Head", [0, 0.228, 0.03], [0, 1, 0], 0.026, 0.05)]}


def skirt(c, length=0.2, half=0.18):
    return {"name": "Skirt", "color": c, "limbs": [box("Hips", [0, 0.03, 0], [0, -1, 0], length, half)]}


def belt(c):
    return {"name": "Belt", "color": c, "limbs": [box("Hips", [0, 0.05, 0], [0, 1, 0], 0.028, 0.146)]}


def top(c, sleeves=True):
    limbs = [box("Chest", [0, -0.005, 0], [0, 1, 0], 0.25, 0.156)]
    if sleeves:
        limbs += [{"bone": b, "shape": "capsule", "length": 0.13, "radius": 0.056, "axis": [0, -1, 0]}
                  for b in ("UpperArm_L", "UpperArm_R")]
    return {"name": "Top", "color": c, "limbs": limbs}


def stripes(c, bone="Chest"):
    return {"name": "Stripes", "color": c,
            "limbs": [box(bone, [0, y, 0], [0, 1, 0], 0.03, 0.154) for y in (0.03, 0.1, 0.17)]}


def sleeve_stripes(c):
    limbs = []
    for b in ("LowerArm_L", "LowerArm_R", "UpperArm_L", "UpperArm_R"):
        for y in (-0.07, -0.16):
            limbs.append({"bone": b, "shape": "capsule", "length": 0.02, "radius": 0.053,
                          "offset": [0, y, 0], "axis": [0, -1, 0]})
    return {"name": "SleeveStripes", "color": c, "limbs": limbs}


def boots(c, high=True):
    limbs = []
    for s in ("L", "R"):
        if high:
            limbs.append({"bone": "LowerLeg_" + s, "shape": "capsule", "length": 0.2, "radius": 0.067,
                          "offset": [0, -0.2, 0], "axis": [0, -1, 0]})
        limbs.append({"bone": "Foot_" + s, "shape": "capsule", "length": 0.14, "radius": 0.057,
                      "offset": [0, 0, 0.03], "axis": [0, 0, -1]})
    return {"name": "Boots" if high else "Shoes", "color": c, "limbs": limbs}


def looks():
    plum = "#4a2456"
    out = {}
    for name, (body, accent, hair) in SKINS.items():
        parts = [ribbon(accent)]
        if name == "Skin_01":
            parts += [skirt("#e0457b"), belt(accent), boots("#ffffff", high=False)]
        elif name == "Skin_02":
            parts += [stripes(accent), boots("#5a3591")]
        elif name == "Skin_03":
            parts += [top(accent), boots("#ffffff", high=False)]
        elif name == "Skin_04":
            parts += [skirt(accent), boots(accent)]
        elif name == "Skin_05":
            parts += [stripes(accent), skirt(accent, 0.16), boots(accent, high=False)]
        elif name == "Skin_06":
            parts += [belt(accent), boots(accent), sleeve_stripes(accent)]
        elif name == "Skin_07":
            # the gala gown of the second model
            parts += [skirt(body, 0.55, 0.19), belt(accent), boots(accent, high=False)]
        elif name == "Skin_08":
            parts += [skirt(accent), sleeve_stripes(accent), boots(plum, high=False)]
        elif name == "Skin_09":
            parts += [top(accent, sleeves=False), boots(accent)]
        out[name] = {"name": name, "hair": hair, "parts": parts}
    return out


def flat(value):
    """Scalars and lists of scalars: written on one line."""
    if isinstance(value, dict):
        return all(flat(v) and not isinstance(v, dict) for v in value.values())
    if isinstance(value, list):
        return all(not isinstance(v, (dict, list)) for v in value)
    return True


def dumps(value, indent=0):
    pad, inner = "  " * indent, "  " * (indent + 1)
    if flat(value):
        return json.dumps(value)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + dumps(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def write(path, value):
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    content = sys.argv[1]
    for model in ("Model_01", "Model_02"):
        path = os.path.join(content, "characters", model + ".json")
        with open(path) as f:
            data = json.load(f)
        data["detail"] = {"name": "Hair", "material": "materials/Hair_01", "limbs": hair_limbs()}
        data["parts"] = face_parts()
        write(path, data)
    for name, color in FACE_MATERIALS.items():
        write(os.path.join(content, "materials", name + ".json"),
              {"name": name, "color": color, "transparency": "opaque"})
    os.makedirs(os.path.join(content, "looks"), exist_ok=True)
    for name, look in looks().items():
        write(os.path.join(content, "looks", name + ".json"), look)


if __name__ == "__main__":
    main()
