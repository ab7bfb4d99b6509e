#!/usr/bin/env python3
"""Writes the level tracks (content/tracks/) and the two map progressions (content/MapSO.json,
content/MapSO_New.json) from the layouts below.

A layout lists, per map, the animation, the track speed and the sections in order: ("g", v) a
glass wall with target drag value v, ("t", v) the glass wall that carries the tutorial obstacle,
("w", c) a wooden obstacle from the catalogue of the level's pose, cleared around drag value c.
Sections stand 10 units apart from 10 on; coins follow the line a good player takes.

The wooden planks come from a search over the rig's bone boxes (every drag value of the pose
sampled 0.01 apart): each design is clear for the drag values in `clear` and hit by most others.
The content checker works the clearance out again from the rig and the pose, so a change to a
pose or to the character that breaks a design is reported there.

The speed of each map comes from curve.json beside this file (tools/content/tune_curve.py).

Usage: make_tracks.py CONTENT_DIR
"""
import json
import os
import sys

WALK, POSE = 0, 1
ANIMATION = {"Walk": 1, "Pose_01": 3, "Pose_02": 4, "Pose_03": 5, "Pose_04": 6, "Pose_05": 7}
START = {"Walk": 0.5, "Pose_01": 0.5, "Pose_02": 0.5, "Pose_03": 0.4, "Pose_04": 0.5, "Pose_05": 0.5}


def plank(x, y, w, h):
    return {"center": [x, y, 0], "size": [w, h, 0.2]}


# pose -> clear point c -> (the clear drag values around c, planks)
WOOD = {
    "Pose_01": {
        0.0: ((0.0, 0.08), [plank(-0.4, 1.2, 0.3, 0.3), plank(-0.7, 1.7, 0.2, 0.7)]),
        0.15: ((0.08, 0.27), [plank(-0.4, 1.2, 0.3, 0.3), plank(-0.1, 2.1, 0.7, 0.2)]),
        0.3: ((0.23, 0.39), [plank(-0.4, 0.8, 0.3, 0.3), plank(-0.4, 1.7, 0.3, 0.3)]),
        0.5: ((0.42, 0.58), [plank(-0.5, 1.6, 0.2, 0.7), plank(0.4, 1.8, 0.2, 0.7), plank(0.9, 1.1, 0.7, 0.2)]),
        0.7: ((0.61, 0.8), [plank(0.4, 0.8, 0.3, 0.3), plank(0.5, 1.8, 0.7, 0.2)]),
        0.85: ((0.78, 0.93), [plank(0.4, 1.2, 0.3, 0.3), plank(0.3, 2.2, 0.3, 0.3), plank(0.7, 1.3, 0.3, 0.3)]),
        1.0: ((0.92, 1.0), [plank(0.4, 1.2, 0.3, 0.3), plank(0.7, 1.7, 0.2, 0.7)]),
    },
    "Pose_02": {
        0.0: ((0.0, 0.08), [plank(-0.7, 1.2, 1.0, 0.2), plank(-0.7, 1.6, 0.2, 0.7)]),
        0.15: ((0.08, 0.27), [plank(-0.7, 1.2, 1.0, 0.2), plank(-0.3, 2.1, 0.3, 0.3)]),
        0.3: ((0.23, 0.39), [plank(-0.4, 0.2, 0.3, 0.3), plank(-0.6, 1.7, 0.7, 0.2), plank(-0.4, 0.8, 0.3, 0.3)]),
        0.5: ((0.41, 0.61), [plank(-0.8, 0.2, 1.0, 0.2), plank(-0.5, 1.6, 0.2, 0.7)]),
        0.7: ((0.55, 0.82), [plank(-0.4, 1.3, 0.2, 0.7), plank(-0.6, 0.3, 0.3, 0.3), plank(-0.4, 0.9, 0.3, 0.3)]),
        0.85: ((0.65, 1.0), [plank(0.0, 0.2, 0.3, 0.3)]),
        1.0: ((0.81, 1.0), [plank(-0.2, 1.9, 0.3, 0.3)]),
    },
    "Pose_03": {
        0.0: ((0.0, 0.11), [plank(0.4, 1.4, 0.3, 0.3)]),
        0.15: ((0.09, 0.23), [plank(0.4, 1.2, 0.3, 0.3), plank(-0.2, 2.1, 1.0, 0.2)]),
        0.3: ((0.21, 0.41), [plank(0.5, 1.7, 0.7, 0.2), plank(-0.5, 0.8, 0.3, 0.3)]),
        0.5: ((0.35, 0.58), [plank(-0.5, 1.7, 0.7, 0.2), plank(-0.8, 1.6, 0.2, 0.7)]),
        0.7: ((0.63, 0.81), [plank(-0.2, 1.9, 0.3, 0.3), plank(-0.8, 1.1, 0.3, 0.3)]),
        0.85: ((0.78, 0.94), [plank(-0.4, 1.3, 0.3, 0.3), plank(-0.8, 1.6, 0.3, 0.3), plank(0.0, 2.3, 0.2, 0.7)]),
        1.0: ((0.9, 1.0), [plank(-0.4, 1.5, 0.3, 0.3)]),
    },
    "Pose_04": {
        0.0: ((0.0, 0.11), [plank(-0.3, 0.2, 0.3, 0.3)]),
        0.15: ((0.07, 0.24), [plank(-0.8, 1.0, 1.0, 0.2), plank(-0.6, 1.7, 1.0, 0.2)]),
        0.3: ((0.22, 0.57), [plank(0.5, 1.4, 0.2, 0.7), plank(-0.9, 1.4, 0.3, 0.3)]),
        0.5: ((0.4, 0.59), [plank(-0.5, 1.5, 0.2, 0.7), plank(0.6, 1.2, 0.2, 0.7)]),
        0.7: ((0.47, 0.8), [plank(-0.6, 0.2, 0.7, 0.2), plank(0.7, 1.7, 0.2, 0.7)]),
        0.85: ((0.76, 0.95), [plank(0.8, 1.0, 1.0, 0.2), plank(0.6, 1.8, 0.3, 0.3)]),
        1.0: ((0.89, 1.0), [plank(0.3, 0.2, 0.3, 0.3)]),
    },
    "Pose_05": {
        0.0: ((0.0, 0.09), [plank(-0.3, 0.4, 0.3, 0.3)]),
        0.15: ((0.05, 0.29), [plank(-0.7, 0.2, 1.0, 0.2), plank(-0.9, 0.9, 0.7, 0.2)]),
        0.3: ((0.18, 0.49), [plank(-0.6, 1.0, 0.2, 0.7), plank(0.4, 0.5, 0.2, 0.7)]),
        0.5: ((0.41, 0.59), [plank(-0.8, 0.6, 1.0, 0.2), plank(-0.7, 1.1, 0.3, 0.3)]),
        0.85: ((0.73, 0.95), [plank(-0.4, 1.0, 0.3, 0.3), plank(-0.4, 2.0, 0.2, 0.7)]),
        1.0: ((0.91, 1.0), [plank(-0.6, 1.1, 0.7, 0.2), plank(-0.8, 1.3, 0.2, 0.7)]),
    },
}

# Each map: its animation, the kinds of its sections in order ("g" glass, "t" the lesson's wall,
# "w" wood) and, for the maps the lesson and the tests are built around, the layout itself. The
# other maps take their values from the rhythm below and their speed from curve.json, which
# tools/content/tune_curve.py writes from measured win rates.
#
# The first progression: walking and the lesson first, each pose brought in once, then mixed in,
# with more sections, wider jumps and a faster track towards the end.
MAP_SO = [
    # Theme_01
    ("Walk", "gtgg", [("g", 0.3), ("t", 0.5), ("g", 0.7), ("g", 0.5)]),
    ("Walk", "ggggg", [("g", 0.35), ("g", 0.65), ("g", 0.4), ("g", 0.7), ("g", 0.5)]),
    ("Pose_01", "gggg", [("g", 0.3), ("g", 0.7), ("g", 0.2), ("g", 0.8)]),
    ("Walk", "gggggg", None),
    ("Pose_02", "gwggw", [("g", 0.3), ("w", 0.3), ("g", 0.75), ("g", 0.15), ("w", 0.85)]),
    # Theme_02
    ("Walk", "gggggg", None),
    ("Pose_03", "gwgwgg", None),
    ("Walk", "ggggggg", None),
    ("Pose_04", "gwgwgg", None),
    ("Pose_05", "gwgwgwg", None),
    # Theme_03
    ("Walk", "gggggggg", None),
    ("Pose_01", "gwgwgwg", None),
    ("Pose_02", "gwgwgwgg", None),
    ("Walk", "ggggggggg", None),
    ("Pose_03", "gwgwgwgw", None),
    # Theme_04
    ("Pose_04", "gwgwgwgwg", None),
    ("Walk", "gggggggggg", None),
    ("Pose_05", "gwgwgwgwg", None),
    ("Pose_01", "gwgwgwgwgw", None),
    ("Walk", "gggggggggggg", None),
]

# The second progression, to be tried through the "new_level" flag: the poses arrive early and
# alternate with walking, with more wooden obstacles.
MAP_SO_NEW = [
    # Theme_01
    ("Walk", "gtgg", [("g", 0.7), ("t", 0.5), ("g", 0.25), ("g", 0.6)]),
    ("Pose_01", "ggg", None),
    ("Walk", "ggggg", None),
    ("Pose_03", "gwgg", None),
    ("Walk", "gggggg", None),
    # Theme_02
    ("Pose_02", "gwgwg", None),
    ("Walk", "ggggggg", None),
    ("Pose_05", "gwgwgw", None),
    ("Walk", "ggggggg", None),
    ("Pose_04", "gwgwgwg", None),
    # Theme_03
    ("Pose_01", "gwgwgwgw", None),
    ("Walk", "gggggggg", None),
    ("Pose_03", "gwgwgwgw", None),
    ("Pose_02", "gwgwgwgwg", None),
    ("Walk", "ggggggggg", None),
    # Theme_04
    ("Pose_05", "gwgwgwgwgw", None),
    ("Walk", "gggggggggg", None),
    ("Pose_04", "gwgwgwgwgw", None),
    ("Pose_03", "gwgwgwgwgwg", None),
    ("Walk", "ggggggggggggg", None),
]

ASSETS = {"MapSO": MAP_SO, "MapSO_New": MAP_SO_NEW}
CURVE_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "curve.json")

# The rhythm of each theme: how far a wide jump and a small adjustment move the drag value, and
# the order they come in ("W" wide, "s" small). Early themes swing steadily; later ones mix quick
# small adjustments with wide jumps, and every wide jump is followed by a small one, so a hard wall
# is followed by an easy one.
RHYTHM = [
    (0.45, 0.25, "Ws"),
    (0.65, 0.2, "Ws"),
    (0.8, 0.15, "WsWss"),
    (0.9, 0.12, "WsWsWss"),
]
# The first wall of a pose's first map is an easy one: a small move from the natural stance.
FIRST_STEP = 0.2


def rhythm_values(asset, index, animation, kinds, first_of_pose):
    """The drag values of a map's sections: wide jumps and small adjustments in the theme's order,
    turning back at the ends of the range; a wooden obstacle takes the clear point of its pose
    nearest to the value the rhythm asks for."""
    wide, small, order = RHYTHM[index // 5]
    value = START[animation]
    # Alternate the side each map starts towards, so consecutive maps do not open alike.
    turn = -1 if (index + (asset == "MapSO_New")) % 2 == 0 else 1
    values = []
    for j, kind in enumerate(kinds):
        jump = order[j % len(order)] == "W" and not (j == 0 and first_of_pose)
        if jump:
            # A wide jump crosses to the far side, as far as the theme allows.
            side = turn if value == 0.5 else (-1 if value > 0.5 else 1)
            want = value + side * wide
        else:
            step = FIRST_STEP if j == 0 and first_of_pose else small
            want = value + turn * step
            if want < 0.0 or want > 1.0:
                want = value - turn * step
            turn = -turn
        want = min(1.0, max(0.0, want))
        if kind == "w":
            points = sorted(WOOD[animation])
            want = min(points, key=lambda c: (abs(c - want), c))
            values.append((kind, want))
            value = wood_value(WOOD[animation][want][0])
        else:
            want = round(want, 2)
            values.append((kind, want))
            value = want
    return values


def load_curve():
    """The speed of every map, as tuned: {asset: [speed of map 1, ...]}."""
    with open(CURVE_FILE) as f:
        return json.load(f)


def layouts(asset, curve=None):
    """The (animation, speed, sections) of the twenty maps of an asset."""
    curve = curve or load_curve()
    seen = set()
    out = []
    for index, (animation, kinds, fixed) in enumerate(ASSETS[asset]):
        first_of_pose = animation != "Walk" and animation not in seen
        seen.add(animation)
        sections = fixed or rhythm_values(asset, index, animation, kinds, first_of_pose)
        assert "".join(k for k, _ in sections) == kinds, (asset, index)
        out.append((animation, curve[asset][index], sections))
    return out


SPACING = 10.0
# Posing coins: chest height, distance past the wall before, and how far apart the pair is (both
# within her chest's width, so she takes both at every point of a pose; see build_track).
COIN_HEIGHT = 1.4
COIN_AFTER = 4.0
COIN_APART = 0.24


def wood_value(clear):
    lo, hi = clear
    return round((lo + hi) / 2, 3)


def build_track(animation, speed, layout):
    sections = []
    for i, (kind, arg) in enumerate(layout):
        z = SPACING * (i + 1)
        s = {"kind": {"g": "glass", "t": "tutorial", "w": "wood"}[kind], "z": z, "idObstacle": i + 1}
        if kind == "w":
            clear, planks = WOOD[animation][arg]
            s["value"] = wood_value(clear)
            s["boxes"] = planks
        else:
            s["value"] = arg
        if kind == "t":
            # Every value that would hit the wall stops the track; the gap is the wall's tolerance.
            s["listOfArea"] = [[0.0, round(arg - 0.05, 3)], [round(arg + 0.05, 3), 1.0]]
            s["obstacleNumber"] = i + 1
        sections.append(s)

    # Coins on the way to each section. Walking, on the line from wall to wall. Posing, a pair side
    # by side on her line at chest height, COIN_AFTER past the wall before it: seen from the camera
    # they stay above the head of that wall's cut-out while she nears it, and below the feet of the
    # next one once she is through, so they never read as floating in a hole.
    coins = []
    previous_z, previous_v = 0.0, START[animation]
    for s in sections:
        if animation == "Walk":
            for f in (0.3, 0.5, 0.7):
                z = previous_z + (s["z"] - previous_z) * f
                v = previous_v + (s["value"] - previous_v) * f
                coins.append([round(2 * v - 1, 3), 0.8, round(z, 3)])
        else:
            for x in (-COIN_APART / 2, COIN_APART / 2):
                coins.append([x, COIN_HEIGHT, round(previous_z + COIN_AFTER, 3)])
        previous_z, previous_v = s["z"], s["value"]
    return {"animationName": ANIMATION[animation], "speed": speed, "sections": sections, "coins": coins}


def write_track(path, track):
    lines = ["{", f'  "animationName": {track["animationName"]},', f'  "speed": {track["speed"]},', '  "sections": [']
    for i, s in enumerate(track["sections"]):
        lines.append("    " + json.dumps(s) + ("," if i + 1 < len(track["sections"]) else ""))
    lines.append("  ],")
    lines.append('  "coins": [')
    for i, c in enumerate(track["coins"]):
        lines.append("    " + json.dumps(c) + ("," if i + 1 < len(track["coins"]) else ""))
    lines += ["  ]", "}"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_maps(root, name, maps):
    assert len(maps) == 20, name
    all_map = []
    for theme in range(4):
        levels = []
        for level in range(5):
            index = theme * 5 + level
            animation, speed, layout = maps[index]
            track_path = f"tracks/{name}_{index + 1:02d}"
            write_track(os.path.join(root, track_path + ".json"), build_track(animation, speed, layout))
            levels.append({"level": level, "state": WALK if animation == "Walk" else POSE,
                           "animationName": ANIMATION[animation], "data": track_path})
        all_map.append({"theme": theme, "themeObj": f"sceneries/Theme_{theme + 1:02d}", "listMap": levels})
    lines = ["{", '  "currentTheme": 0,', '  "currentLevel": 0,', '  "allMap": [']
    for t, theme in enumerate(all_map):
        lines.append(f'    {{"theme": {theme["theme"]}, "themeObj": {json.dumps(theme["themeObj"])}, "listMap": [')
        for l, level in enumerate(theme["listMap"]):
            lines.append("      " + json.dumps(level) + ("," if l + 1 < len(theme["listMap"]) else ""))
        lines.append("    ]}" + ("," if t + 1 < len(all_map) else ""))
    lines += ["  ]", "}"]
    with open(os.path.join(root, name + ".json"), "w") as f:
        f.write("\n".join(lines) + "\n")


def write_all(root, curve=None):
    os.makedirs(os.path.join(root, "tracks"), exist_ok=True)
    for asset in ASSETS:
        write_maps(root, asset, layouts(asset, curve))


def main():
    write_all(sys.argv[1])


if __name__ == "__main__":
    main()
