#!/usr/bin/env python3
"""Writes the character animations to content/animations/ (the timeline format of
engine::TimelineAsset). Every pose is a move of 2 seconds scrubbed by the drag value: its start
point (0.5, or 0.4 for Pose_03) is the natural stance, and from there one group of limbs moves
towards the lower values and another towards the higher ones, so each drag value has its own
silhouette. Angles are Euler degrees [x, y, z]; roll (z) swings a limb in the frontal plane
(positive: the lower end towards +x), pitch (x) swings it forwards and back.

Usage: make_animations.py CONTENT_DIR
"""
import json
import math
import os
import sys

BONES = ["Hips", "Spine", "Chest", "Neck", "Head",
         "UpperArm_L", "LowerArm_L", "Hand_L", "UpperArm_R", "LowerArm_R", "Hand_R",
         "UpperLeg_L", "LowerLeg_L", "Foot_L", "UpperLeg_R", "LowerLeg_R", "Foot_R"]
HIPS_HEIGHT = 0.95
THIGH, SHIN, HIP_DROP = 0.43, 0.42, 0.04

# The relaxed standing pose every move passes through.
NATURAL = {
    "UpperArm_L": [0, 0, -8], "LowerArm_L": [0, 0, 4],
    "UpperArm_R": [0, 0, 8], "LowerArm_R": [0, 0, -4],
    "UpperLeg_L": [0, 0, -3], "Foot_L": [0, 0, 3],
    "UpperLeg_R": [0, 0, 3], "Foot_R": [0, 0, -3],
}


def hips_for_legs(thigh_roll, knee_roll):
    """Hips height that keeps a foot on the ground with the leg rolled by these angles."""
    shin_world = thigh_roll + knee_roll
    drop = THIGH * math.cos(math.radians(thigh_roll)) + SHIN * math.cos(math.radians(shin_world))
    return round(HIPS_HEIGHT - (THIGH + SHIN) + drop, 4)


def pose(**overrides):
    p = dict(NATURAL)
    for bone, euler in overrides.items():
        p[bone] = euler
    return p


ARMS_OVERHEAD = dict(UpperArm_L=[0, 0, -160], LowerArm_L=[0, 0, -25], UpperArm_R=[0, 0, 160],
                     LowerArm_R=[0, 0, 25], Head=[8, 0, 0], UpperLeg_L=[0, 0, 0], Foot_L=[0, 0, 0],
                     UpperLeg_R=[0, 0, 0], Foot_R=[0, 0, 0])

POSES = {
    # Wave: the left arm up at 0, the right arm up at 1.
    "Pose_01": [
        (0.0, pose(UpperArm_L=[0, 0, -165], LowerArm_L=[0, 0, -8], Chest=[0, 0, -4], Head=[0, 0, 6])),
        (0.5, pose()),
        (1.0, pose(UpperArm_R=[0, 0, 165], LowerArm_R=[0, 0, 8], Chest=[0, 0, 4], Head=[0, 0, -6])),
    ],
    # Pencil to star: arms overhead at 0; a wide stance with the arms crossed low in front at 1.
    "Pose_02": [
        (0.0, pose(**ARMS_OVERHEAD)),
        (0.5, pose()),
        (1.0, pose(UpperArm_L=[50, 0, 42], LowerArm_L=[0, 0, 20], UpperArm_R=[50, 0, -42], LowerArm_R=[0, 0, -20],
                   UpperLeg_L=[0, 0, -34], Foot_L=[0, 0, 34], UpperLeg_R=[0, 0, 34], Foot_R=[0, 0, -34],
                   Hips_position=[0, hips_for_legs(34, 0), 0])),
    ],
    # Side bend: leaning left with the right arm arched over at 0, leaning right at 1.
    "Pose_03": [
        (0.0, pose(Spine=[0, 0, 12], Chest=[0, 0, 12], Head=[0, 0, 6], UpperArm_R=[0, 0, 150],
                   LowerArm_R=[0, 0, 30], UpperArm_L=[0, 0, -4])),
        (0.4, pose()),
        (1.0, pose(Spine=[0, 0, -12], Chest=[0, 0, -12], Head=[0, 0, -6], UpperArm_L=[0, 0, -150],
                   LowerArm_L=[0, 0, -30], UpperArm_R=[0, 0, 4])),
    ],
    # Side kick: the left leg and arm out at 0, the right ones at 1.
    "Pose_04": [
        (0.0, pose(UpperLeg_L=[0, 0, -48], Foot_L=[0, 0, 40], UpperArm_L=[0, 0, -95], LowerArm_L=[0, 0, -5],
                   UpperArm_R=[0, 0, 35], Chest=[0, 0, -8], Spine=[0, 0, -5])),
        (0.5, pose()),
        (1.0, pose(UpperLeg_R=[0, 0, 48], Foot_R=[0, 0, -40], UpperArm_R=[0, 0, 95], LowerArm_R=[0, 0, 5],
                   UpperArm_L=[0, 0, -35], Chest=[0, 0, 8], Spine=[0, 0, 5])),
    ],
    # The tree: the left foot drawn up against the right thigh, hands on the hips, at 0; arms up like
    # goal posts over a wide plie at 1.
    "Pose_05": [
        (0.0, pose(UpperArm_L=[0, 0, -42], LowerArm_L=[0, 0, 100], UpperArm_R=[0, 0, 42], LowerArm_R=[0, 0, -100],
                   UpperLeg_L=[15, 0, -70], LowerLeg_L=[0, 0, 170], Foot_L=[0, 0, -90], Head=[0, 0, 6])),
        (0.5, pose()),
        (1.0, pose(UpperArm_L=[0, 0, -90], LowerArm_L=[0, 0, -90], UpperArm_R=[0, 0, 90], LowerArm_R=[0, 0, 90],
                   UpperLeg_L=[0, 0, -32], LowerLeg_L=[0, 0, 32], Foot_L=[0, 0, 0],
                   UpperLeg_R=[0, 0, 32], LowerLeg_R=[0, 0, -32], Foot_R=[0, 0, 0],
                   Hips_position=[0, hips_for_legs(32, -32), 0])),
    ],
}
POSE_SECONDS = 2.0


def walk_keys():
    """A walk in place, one step of each leg a second."""
    keys = []
    thigh = [25, 0, -25, 0, 25]
    knee = [-5, -5, -15, -40, -5]
    for i, t in enumerate([0, 0.25, 0.5, 0.75, 1.0]):
        j = (i + 2) % 4  # the right leg half a cycle later
        l_thigh, l_knee, r_thigh, r_knee = thigh[i], knee[i], thigh[j], knee[j]
        arm = -thigh[i] * 0.8
        keys.append((t, pose(
            UpperLeg_L=[l_thigh, 0, -3], LowerLeg_L=[l_knee, 0, 0], Foot_L=[-(l_thigh + l_knee) * 0.5, 0, 3],
            UpperLeg_R=[r_thigh, 0, 3], LowerLeg_R=[r_knee, 0, 0], Foot_R=[-(r_thigh + r_knee) * 0.5, 0, -3],
            UpperArm_L=[arm, 0, -8], LowerArm_L=[max(arm, 0) * 0.5 + 6, 0, 4],
            UpperArm_R=[-arm, 0, 8], LowerArm_R=[max(-arm, 0) * 0.5 + 6, 0, -4],
            Chest=[0, thigh[i] * 0.16, 0],
            Hips_position=[0, 0.91 if i % 2 == 0 else 0.95, 0])))
    return keys


def idle_keys():
    return [
        (0.0, pose(Chest=[1, 0, 0])),
        (1.5, pose(Chest=[-2, 0, 0], UpperArm_L=[0, 0, -10], UpperArm_R=[0, 0, 10], Head=[0, 0, 2])),
        (3.0, pose(Chest=[1, 0, 0])),
    ]


def change_cloth_keys():
    """Arms up and a twirl on the spot."""
    up = dict(UpperArm_L=[0, 0, -150], LowerArm_L=[0, 0, -20], UpperArm_R=[0, 0, 150], LowerArm_R=[0, 0, 20])
    return [
        (0.0, pose()),
        (0.3, pose(**up, Hips=[0, 0, 0])),
        (0.55, pose(**up, Hips=[0, 120, 0])),
        (0.8, pose(**up, Hips=[0, 240, 0])),
        (1.0, pose(**up, Hips=[0, 360, 0])),
        (1.2, pose()),
    ]


def timeline(duration, keys, interpolation):
    tracks = []
    for bone in BONES:
        track = {"bone": bone,
                 "rotation": [{"time": round(t, 4), "euler": p.get(bone, [0, 0, 0])} for t, p in keys]}
        if bone == "Hips" and any("Hips_position" in p for _, p in keys):
            track["position"] = [{"time": round(t, 4), "value": p.get("Hips_position", [0, HIPS_HEIGHT, 0])}
                                 for t, p in keys]
        tracks.append(track)
    return {"duration": duration, "interpolation": interpolation, "tracks": tracks}


def write(folder, name, data):
    lines = ["{", f'  "duration": {data["duration"]},', f'  "interpolation": "{data["interpolation"]}",',
             '  "tracks": [']
    for i, track in enumerate(data["tracks"]):
        comma = "," if i + 1 < len(data["tracks"]) else ""
        lines.append("    " + json.dumps(track) + comma)
    lines += ["  ]", "}"]
    with open(os.path.join(folder, name + ".json"), "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    folder = os.path.join(sys.argv[1], "animations")
    os.makedirs(folder, exist_ok=True)
    for name, keys in POSES.items():
        write(folder, name, timeline(POSE_SECONDS, [(v * POSE_SECONDS, p) for v, p in keys], "linear"))
    write(folder, "Walk", timeline(1.0, walk_keys(), "linear"))
    write(folder, "Idle", timeline(3.0, idle_keys(), "smooth"))
    write(folder, "Change_Cloth", timeline(1.2, change_cloth_keys(), "smooth"))


if __name__ == "__main__":
    main()
