#!/usr/bin/env python3
"""Tunes the difficulty curve by measurement: sets the track speed of every map so that the autoplay
bot's first-attempt win rate at skill 0.5 comes nearest the target curve, and prints the measured
table against the targets.

Each round writes the tracks from make_tracks.py with the speeds of tools/content/curve.json, plays
every map with tools/win-rates and fits its measurements so far to the content checker's model of
the map (tools/map-table's difficulty): the model says how the win rate falls with speed, without
noise; the mean offset of the measured logits from the model's places the map. Each map then takes
the speed where model plus offset meets its target, within its theme's speed band.
curve.json and the tracks keep the last fit, the layout whose curve is nearest the target by
every measurement made. Measurements are kept in build/tune_curve_history.json, so a stopped run
goes on where it was. The maps whose layout is fixed (the lesson and the maps the tests are built
around) and those meant to be won 98 % of the time or more are measured but not moved.

Usage: tune_curve.py [--asset MapSO|MapSO_New|both] [--rounds R] [--runs N] [--jobs J]
       tune_curve.py --table [--asset ...] [--runs N] [--jobs J]     (no tuning: the final table)
       tune_curve.py --losses [--asset ...] [--runs N] [--jobs J]    (why the bot loses)
Defaults: both assets, 5 rounds of 50 runs a map; --table plays 200 runs a map at skills 0, 0.5, 1.
"""
import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import make_tracks  # noqa: E402

# Target first-attempt win rates (%) of maps 1 ... 20 at skills 0, 0.5 and 1, the same for both
# assets (content/README.md gives the reasoning). At 0.5 a steady climb with a peak at each theme's
# fifth map and a relief at the next theme's first; theme means about 97, 88, 76, 62.
TARGET = {
    0.5: [100, 99, 98, 96, 93, 95, 91, 88, 85, 81, 85, 80, 76, 72, 67, 72, 66, 62, 57, 55],
    0.0: [100, 97, 94, 88, 80, 82, 72, 65, 56, 48, 55, 46, 40, 34, 28, 36, 29, 24, 19, 15],
    1.0: [100] * 20,
}
# The speeds a theme's maps may take: each band starts above the one before, so the track runs
# faster theme after theme.
SPEED_BAND = [(2.0, 2.8), (2.3, 3.3), (2.6, 3.7), (2.9, 4.2)]
# Measurements kept between runs of the tool (not committed), so a stopped tuning goes on.
HISTORY = os.path.join(ROOT, "build", "tune_curve_history.json")
BINARY = None
ROW = re.compile(r"^\| (\d+) \| (\S+) \| (\d+) \| (\d+) % \| (\d+)–(\d+) % \| (.*) \|$")


def logit(p, n):
    p = min(max(p, 0.5 / n), 1 - 0.5 / n)
    return math.log(p / (1 - p))


def measure(asset, skill, runs, jobs, seed=1):
    """Plays every map; returns {map: (wins %, low %, high %, fails most)}."""
    out = subprocess.run([os.path.join(ROOT, "tools", "win-rates"), "--asset", asset, "--skill", str(skill),
                          "--runs", str(runs), "--jobs", str(jobs), "--seed", str(seed), "--binary", BINARY],
                         stdout=subprocess.PIPE, text=True, check=True).stdout
    rows = {}
    for line in out.splitlines():
        m = ROW.match(line)
        if m:
            rows[int(m.group(1))] = (int(m.group(4)), int(m.group(5)), int(m.group(6)), m.group(7))
    return rows


def write(curve):
    with open(make_tracks.CURVE_FILE, "w") as f:
        f.write("{" + ",\n ".join(f'"{a}": {json_list(v)}' for a, v in curve.items()) + "}\n")
    make_tracks.write_all(os.path.join(ROOT, "content"), curve)


def json_list(values):
    return "[" + ", ".join(f"{v:.2f}" for v in values) + "]"


def layout_key(asset):
    """The sections of every map, whatever their speed: measurements of other layouts do not count."""
    return json.loads(json.dumps([sections for _, _, sections in make_tracks.layouts(asset)]))


def tune(assets, rounds, runs, jobs):
    curve = make_tracks.load_curve()
    target = TARGET[0.5]
    history = {a: [[] for _ in range(20)] for a in assets}  # (speed, logit, rate) per map
    kept = {}
    if os.path.exists(HISTORY):
        with open(HISTORY) as f:
            kept = json.load(f)
        for a in assets:
            # Only measurements of the layouts as they are now count.
            if kept.get(a, {}).get("layouts") == layout_key(a):
                history[a] = [[tuple(p) for p in points] for points in kept[a]["points"]]
    for r in range(rounds):
        write(curve)
        started = time.time()
        for asset in assets:
            rows = measure(asset, 0.5, runs, jobs, seed=1 + r * 100000)
            for i in range(20):
                rate = rows[i + 1][0]
                history[asset][i].append((curve[asset][i], logit(rate / 100, runs), rate))
        print(f"round {r + 1}: {time.time() - started:.0f} s", file=sys.stderr)
        os.makedirs(os.path.dirname(HISTORY), exist_ok=True)
        kept.update({a: {"layouts": layout_key(a), "points": history[a]} for a in assets})
        with open(HISTORY, "w") as f:
            json.dump(kept, f)
        done = True
        for asset in assets:
            for i in range(20):
                fixed = make_tracks.ASSETS[asset][i][2] is not None
                speed, _, rate = history[asset][i][-1]
                # A map meant to be (nearly) always won cannot be told apart from one that is: it
                # keeps its speed rather than run as fast as the band lets it.
                if fixed or target[i] >= 98:
                    continue
                new = fitted_speed(asset, i, history[asset][i], target[i], runs)
                if abs(rate - target[i]) > 3 and abs(new - speed) >= 0.01:
                    done = False
                curve[asset][i] = new
                print(f"  {asset} {i + 1}: {rate} % at {speed} (target {target[i]}) -> {new}", file=sys.stderr)
        if done:
            break
    write(curve)


def predicted_logit(asset, index, speed, runs):
    """The content checker's model of the map at that speed, as a logit of the win rate."""
    animation, _, sections = make_tracks.layouts(asset)[index]
    track = make_tracks.build_track(animation, speed, sections)
    return logit(1 - map_table().difficulty(track, make_tracks.START[animation]), runs)


def fitted_speed(asset, index, points, target, runs):
    """The speed where this map meets its target: the checker's model gives how the win rate falls
    with speed (no noise), the measurements how far this map sits from the model (their mean
    offset, so every measurement made counts)."""
    offset = sum(p[1] - predicted_logit(asset, index, p[0], runs) for p in points) / len(points)
    want = logit(target / 100, runs)
    lo, hi = SPEED_BAND[index // 5]
    if predicted_logit(asset, index, lo, runs) + offset <= want:
        return lo
    if predicted_logit(asset, index, hi, runs) + offset >= want:
        return hi
    for _ in range(30):
        mid = (lo + hi) / 2
        if predicted_logit(asset, index, mid, runs) + offset > want:
            lo = mid
        else:
            hi = mid
    return round((lo + hi) / 2, 2)


_MAP_TABLE = None


def map_table():
    """tools/map-table as a module: the content checker's difficulty measure in Python."""
    global _MAP_TABLE
    if _MAP_TABLE is None:
        from importlib.machinery import SourceFileLoader
        _MAP_TABLE = SourceFileLoader("map_table", os.path.join(ROOT, "tools", "map-table")).load_module()
    return _MAP_TABLE


def table(assets, runs, jobs):
    for asset in assets:
        started = time.time()
        measured = {skill: measure(asset, skill, runs, jobs) for skill in (0.0, 0.5, 1.0)}
        seconds = time.time() - started
        maps = make_tracks.layouts(asset)
        print(f'"{asset}", {runs} first attempts a map and skill (seeds 1 ...), measured in {seconds:.0f} s:\n')
        print("| map | mode | sections | speed | skill 0 (target) | skill 0.5 (target) | 95 % interval | "
              "skill 1 | fails most at 0.5 |")
        print("|---|---|---|---|---|---|---|---|---|")
        for i, (animation, speed, sections) in enumerate(maps):
            mode = "walk" if animation == "Walk" else animation
            s0, s5, s1 = (measured[k][i + 1] for k in (0.0, 0.5, 1.0))
            print(f"| {i + 1} | {mode} | {len(sections)} | {speed:.2f} | {s0[0]} % ({TARGET[0.0][i]}) | "
                  f"{s5[0]} % ({TARGET[0.5][i]}) | {s5[1]}–{s5[2]} % | {s1[0]} % | {s5[3]} |")
        print()
        for k in (0.0, 0.5, 1.0):
            means = [sum(measured[k][t * 5 + j + 1][0] for j in range(5)) / 5 for t in range(4)]
            print(f"- theme means at skill {k}: " + ", ".join(f"{m:.0f} %" for m in means))
        worst = max(abs(measured[0.5][i + 1][0] - TARGET[0.5][i]) for i in range(20))
        print(f"- farthest from its target at skill 0.5: {worst} points")
        agreement(asset, measured[0.5])
        low, mid, high = (measured[k] for k in (0.0, 0.5, 1.0))
        order = [m for m in range(1, 21) if low[m][0] > mid[m][2] or mid[m][1] > high[m][0]]
        print("- a lower skill wins more often than a higher one beyond the interval: " +
              (str(order) if order else "never") + "\n", flush=True)


def agreement(asset, rows):
    """The content checker's difficulty beside the measurement: its predicted win rate of every map,
    the pairs it flags (a map harder than a later theme's map by more than its margin) and the pairs
    the measurement flags (a map's interval wholly below a later theme's map's)."""
    table_tool = map_table()
    predicted = []
    for animation, speed, sections in make_tracks.layouts(asset):
        track = make_tracks.build_track(animation, speed, sections)
        predicted.append(100 * (1 - table_tool.difficulty(track, make_tracks.START[animation])))
    print("- checker's predicted win rate: " + " ".join(f"{p:.0f}" for p in predicted))
    error = [predicted[i] - rows[i + 1][0] for i in range(20)]
    print(f"- prediction minus measurement: mean {sum(error) / 20:+.1f}, largest {max(error, key=abs):+.0f} points")
    margin = 100 * table_tool.LATER_THEME_MARGIN
    by_checker = [(i + 1, j + 1) for i in range(20) for j in range(20)
                  if j // 5 > i // 5 and predicted[i] < predicted[j] - margin]
    by_bot = [(i + 1, j + 1) for i in range(20) for j in range(20)
              if j // 5 > i // 5 and rows[i + 1][2] < rows[j + 1][1]]
    print(f"- harder than a later theme's map, by the checker: {by_checker or 'none'}; "
          f"by the measurement: {by_bot or 'none'}")


def one_attempt(asset, index, skill, seed, work):
    """One first attempt with its trace: (bot record, [(t, drag value)])."""
    data = tempfile.mkdtemp(prefix="run_", dir=work)
    with open(os.path.join(data, "Map_Data.json"), "w") as f:
        json.dump({"currentTheme": index // 5, "currentLevel": index % 5}, f)
    if asset == "MapSO_New":
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({"new_level": 1}, f)
    out = subprocess.run([BINARY, "--headless", "--autoplay", "--autoplay-skill", str(skill), "--trace", "-",
                          "--data-dir", data, "--seed", str(seed)],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False).stdout
    shutil.rmtree(data, ignore_errors=True)
    bot, drags = None, []
    for line in out.splitlines():
        if '"kind":"drag"' in line:
            r = json.loads(line)
            drags.append((r["t"], r["value"]))
        elif '"kind":"bot"' in line:
            bot = json.loads(line)
            break
    return bot, drags


def losses(assets, skills, runs, jobs):
    """Why the bot loses: at the moment an attempt ends, is the hand still moving to the section's
    value (late), at rest near it but outside what clears (inexact), or at rest far from it (she
    had not started: a lapse of attention as long as the section's time)?"""
    import concurrent.futures
    work = tempfile.mkdtemp(prefix="losses_")
    try:
        for asset in assets:
            maps = make_tracks.layouts(asset)
            for skill in skills:
                kinds = {"late": 0, "inexact": 0, "not started": 0}
                with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                    jobs_ = [pool.submit(one_attempt, asset, i, skill, 1 + i * runs + r, work)
                             for i in range(20) for r in range(runs)]
                    for i, job in enumerate(jobs_):
                        bot, drags = job.result()
                        if not bot or bot["result"] != "lose":
                            continue
                        animation, _, sections = maps[i // runs]
                        kind, target = sections[bot["passed"]]
                        if kind == "w":
                            lo, hi = make_tracks.WOOD[animation][target][0]
                        else:
                            lo, hi = target - 0.05, target + 0.05
                        value = drags[-1][1] if drags else make_tracks.START[animation]
                        moving = bool(drags) and bot["t"] - drags[-1][0] < 0.1
                        off = max(lo - value, value - hi, 0.0)
                        kinds["late" if moving else "inexact" if off < 0.15 else "not started"] += 1
                total = sum(kinds.values())
                print(f"{asset}, skill {skill}: {total} losses in {20 * runs} attempts: " +
                      ", ".join(f"{k} {v} ({100 * v / max(total, 1):.0f} %)" for k, v in kinds.items()))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--asset", default="both", choices=["MapSO", "MapSO_New", "both"])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--runs", type=int)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--table", action="store_true")
    parser.add_argument("--losses", action="store_true", help="why the bot loses, at skills 0 and 0.5")
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "default", "bin", "glasswalk"))
    args = parser.parse_args()
    # A copy of the game, so a rebuild while the tool runs does not pull it away mid-measurement.
    global BINARY
    work = tempfile.mkdtemp(prefix="tune_curve_")
    BINARY = os.path.join(work, "bin", "glasswalk")
    os.makedirs(os.path.join(work, "bin"))
    os.makedirs(os.path.join(work, "share", "glasswalk"))
    shutil.copy2(args.binary, BINARY)
    # The game finds its content beside its bin/, as in the build tree: this tree's content/.
    os.symlink(os.path.join(ROOT, "content"), os.path.join(work, "share", "glasswalk", "content"))
    assets = ["MapSO", "MapSO_New"] if args.asset == "both" else [args.asset]
    try:
        if args.losses:
            losses(assets, (0.0, 0.5), args.runs or 20, args.jobs)
        elif args.table:
            table(assets, args.runs or 200, args.jobs)
        else:
            tune(assets, args.rounds, args.runs or 50, args.jobs)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
