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

# The first progression: walking and the lesson first, each pose brought in once, then mixed in,
# more sections, values further apart and a faster track towards the end.
MAP_SO = [
    # Theme_01
    ("Walk", 2.0, [("g", 0.3), ("t", 0.5), ("g", 0.7), ("g", 0.5)]),
    ("Walk", 2.0, [("g", 0.35), ("g", 0.65), ("g", 0.4), ("g", 0.7), ("g", 0.5)]),
    ("Pose_01", 2.0, [("g", 0.3), ("g", 0.7), ("g", 0.2), ("g", 0.8)]),
    ("Walk", 2.0, [("g", 0.2), ("g", 0.75), ("g", 0.3), ("g", 0.8), ("g", 0.4), ("g", 0.65)]),
    ("Pose_02", 2.0, [("g", 0.3), ("w", 0.3), ("g", 0.75), ("g", 0.15), ("w", 0.85)]),
    # Theme_02
    ("Walk", 2.0, [("g", 0.15), ("g", 0.8), ("g", 0.25), ("g", 0.9), ("g", 0.1), ("g", 0.6)]),
    ("Pose_03", 2.0, [("g", 0.2), ("w", 0.15), ("g", 0.7), ("w", 0.85), ("g", 0.4), ("g", 0.95)]),
    ("Walk", 2.2, [("g", 0.1), ("g", 0.9), ("g", 0.2), ("g", 0.8), ("g", 0.05), ("g", 0.95), ("g", 0.5)]),
    ("Pose_04", 2.2, [("g", 0.25), ("w", 0.0), ("g", 0.8), ("w", 1.0), ("g", 0.35), ("g", 0.7)]),
    ("Pose_05", 2.2, [("g", 0.1), ("w", 0.3), ("g", 0.9), ("w", 0.85), ("g", 0.2), ("w", 0.0), ("g", 0.75)]),
    # Theme_03
    ("Walk", 2.5, [("g", 0.05), ("g", 0.85), ("g", 0.15), ("g", 0.95), ("g", 0.3), ("g", 0.9), ("g", 0.1),
                   ("g", 0.6)]),
    ("Pose_01", 2.5, [("g", 0.1), ("w", 0.85), ("g", 0.25), ("w", 0.0), ("g", 0.9), ("w", 0.5), ("g", 0.15)]),
    ("Pose_02", 2.5, [("g", 0.9), ("w", 0.15), ("g", 0.8), ("w", 1.0), ("g", 0.05), ("w", 0.7), ("g", 0.35),
                      ("g", 0.95)]),
    ("Walk", 2.5, [("g", 0.9), ("g", 0.1), ("g", 0.95), ("g", 0.2), ("g", 0.85), ("g", 0.0), ("g", 0.7),
                   ("g", 0.05), ("g", 1.0)]),
    ("Pose_03", 2.5, [("g", 0.9), ("w", 0.0), ("g", 0.75), ("w", 1.0), ("g", 0.1), ("w", 0.5), ("g", 0.95),
                      ("w", 0.3)]),
    # Theme_04
    ("Pose_04", 3.0, [("g", 0.05), ("w", 1.0), ("g", 0.15), ("w", 0.0), ("g", 0.9), ("w", 0.3), ("g", 0.65),
                      ("w", 0.85), ("g", 0.1)]),
    ("Walk", 3.0, [("g", 0.0), ("g", 0.9), ("g", 0.1), ("g", 1.0), ("g", 0.15), ("g", 0.85), ("g", 0.05),
                   ("g", 0.95), ("g", 0.2), ("g", 0.8)]),
    ("Pose_05", 3.0, [("g", 0.95), ("w", 0.0), ("g", 0.85), ("w", 0.15), ("g", 0.05), ("w", 1.0), ("g", 0.7),
                      ("w", 0.3), ("g", 0.2)]),
    ("Pose_01", 3.0, [("g", 0.0), ("w", 1.0), ("g", 0.85), ("w", 0.15), ("g", 0.05), ("w", 0.7), ("g", 1.0),
                      ("w", 0.0), ("g", 0.6), ("w", 0.85)]),
    ("Walk", 3.2, [("g", 0.95), ("g", 0.05), ("g", 0.9), ("g", 0.0), ("g", 1.0), ("g", 0.1), ("g", 0.85),
                   ("g", 0.0), ("g", 0.95), ("g", 0.15), ("g", 1.0), ("g", 0.05)]),
]

# The second progression, to be tried through the "new_level" flag: the poses arrive early and
# alternate with walking, with more wooden obstacles and a steadier rise in speed.
MAP_SO_NEW = [
    # Theme_01
    ("Walk", 2.0, [("g", 0.7), ("t", 0.5), ("g", 0.25), ("g", 0.6)]),
    ("Pose_01", 2.0, [("g", 0.75), ("g", 0.25), ("g", 0.85)]),
    ("Walk", 2.0, [("g", 0.6), ("g", 0.3), ("g", 0.75), ("g", 0.2), ("g", 0.55)]),
    ("Pose_03", 2.0, [("g", 0.15), ("w", 0.85), ("g", 0.6), ("g", 0.3)]),
    ("Walk", 2.0, [("g", 0.8), ("g", 0.2), ("g", 0.7), ("g", 0.15), ("g", 0.85), ("g", 0.4)]),
    # Theme_02
    ("Pose_02", 2.2, [("g", 0.85), ("w", 0.0), ("g", 0.65), ("w", 0.7), ("g", 0.2)]),
    ("Walk", 2.2, [("g", 0.9), ("g", 0.15), ("g", 0.8), ("g", 0.05), ("g", 0.75), ("g", 0.3), ("g", 0.95)]),
    ("Pose_05", 2.2, [("g", 0.9), ("w", 0.15), ("g", 0.1), ("w", 1.0), ("g", 0.7), ("w", 0.5)]),
    ("Walk", 2.4, [("g", 0.1), ("g", 0.95), ("g", 0.05), ("g", 0.85), ("g", 0.2), ("g", 1.0), ("g", 0.15)]),
    ("Pose_04", 2.4, [("g", 0.95), ("w", 0.15), ("g", 0.05), ("w", 0.85), ("g", 0.65), ("w", 0.0), ("g", 0.3)]),
    # Theme_03
    ("Pose_01", 2.6, [("g", 0.95), ("w", 0.3), ("g", 0.05), ("w", 0.7), ("g", 0.8), ("w", 0.15), ("g", 0.1),
                      ("w", 1.0)]),
    ("Walk", 2.6, [("g", 0.0), ("g", 1.0), ("g", 0.1), ("g", 0.9), ("g", 0.0), ("g", 0.8), ("g", 0.05),
                   ("g", 0.95)]),
    ("Pose_03", 2.6, [("g", 0.05), ("w", 0.7), ("g", 0.95), ("w", 0.15), ("g", 0.3), ("w", 1.0), ("g", 0.85),
                      ("w", 0.0)]),
    ("Pose_02", 2.8, [("g", 0.1), ("w", 0.85), ("g", 0.95), ("w", 0.3), ("g", 0.0), ("w", 0.5), ("g", 0.9),
                      ("w", 0.15), ("g", 0.4)]),
    ("Walk", 2.8, [("g", 1.0), ("g", 0.0), ("g", 0.9), ("g", 0.05), ("g", 1.0), ("g", 0.1), ("g", 0.95),
                   ("g", 0.0), ("g", 0.85)]),
    # Theme_04
    ("Pose_05", 3.0, [("g", 0.05), ("w", 0.85), ("g", 0.95), ("w", 0.0), ("g", 0.15), ("w", 1.0), ("g", 0.6),
                      ("w", 0.3), ("g", 0.1), ("w", 0.85)]),
    ("Walk", 3.0, [("g", 0.95), ("g", 0.0), ("g", 1.0), ("g", 0.05), ("g", 0.9), ("g", 0.0), ("g", 1.0),
                   ("g", 0.1), ("g", 0.95), ("g", 0.0)]),
    ("Pose_04", 3.2, [("g", 0.0), ("w", 0.85), ("g", 1.0), ("w", 0.0), ("g", 0.2), ("w", 1.0), ("g", 0.9),
                      ("w", 0.3), ("g", 0.05), ("w", 0.7)]),
    ("Pose_03", 3.2, [("g", 1.0), ("w", 0.0), ("g", 0.05), ("w", 0.85), ("g", 0.95), ("w", 0.3), ("g", 0.0),
                      ("w", 1.0), ("g", 0.9), ("w", 0.15), ("g", 0.1)]),
    ("Walk", 3.4, [("g", 0.0), ("g", 1.0), ("g", 0.05), ("g", 0.95), ("g", 0.0), ("g", 1.0), ("g", 0.1),
                   ("g", 0.9), ("g", 0.0), ("g", 1.0), ("g", 0.05), ("g", 0.95), ("g", 0.0)]),
]

SPACING = 10.0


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

    # Coins on the way to each section: on the walking line, or at the posing body's waist.
    coins = []
    previous_z, previous_v = 0.0, START[animation]
    for s in sections:
        fractions = (0.3, 0.5, 0.7) if animation == "Walk" else (0.35, 0.65)
        for f in fractions:
            z = previous_z + (s["z"] - previous_z) * f
            if animation == "Walk":
                v = previous_v + (s["value"] - previous_v) * f
                coins.append([round(2 * v - 1, 3), 0.8, round(z, 3)])
            else:
                coins.append([0.0, 1.0, round(z, 3)])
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


def write_maps(root, name, layouts):
    assert len(layouts) == 20, name
    all_map = []
    for theme in range(4):
        levels = []
        for level in range(5):
            index = theme * 5 + level
            animation, speed, layout = layouts[index]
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


def main():
    root = sys.argv[1]
    os.makedirs(os.path.join(root, "tracks"), exist_ok=True)
    write_maps(root, "MapSO", MAP_SO)
    write_maps(root, "MapSO_New", MAP_SO_NEW)


if __name__ == "__main__":
    main()
