"""Runs `wendo --headless` (scripts, the autoplay bot, the benchmark) and checks what it prints, writes and
exits with.

    script_cases.py WENDO SCRIPTS_DIR WORK_DIR CASE
"""
import json
import os
import shutil
import shutil
import struct
import subprocess
import sys

wendo, scripts, work, case = sys.argv[1:5]
os.makedirs(work, exist_ok=True)
# Seconds a run may take, times this (more where the game runs in an emulator).
SLOWER = float(os.environ.get("WENDO_TIMEOUT_SCALE", "1"))

STATE_KEYS = {"t", "scene", "globals", "store", "music", "effectsVolume", "audio", "host", "missing"}
NODE_KEYS = {"type", "name", "tag", "x", "y", "w", "h", "sx", "sy", "rot", "opacity", "visible", "z", "gz", "box",
             "children"}
GLOBALS = ["WhichBoatSelected", "WhichPackate", "WhichFood", "HowMuchLvlComplted", "HowmanyLvlComplted",
           "HowmuchLvlOpen", "HowMuchtimeTravale", "HowMuchStikerUnlock", "WhichLevelScreenOpen", "isCompleted",
           "isCleningCompleted", "isFishingCompleted", "isFoodCollectionViewOpen", "isBroken_Boat_ViewOpen",
           "MusicONOFF", "SoudONOFF", "Scale_XY", "pixColor", "AppActivityClassName"]


def fail(message):
    print("FAILED:", message)
    sys.exit(1)


def run(script_text=None, script_file=None, args=(), name=None):
    if script_file is None:
        script_file = os.path.join(work, (name or case) + ".txt")
        with open(script_file, "w") as f:
            f.write(script_text)
    cmd = [wendo, "--headless", "--out", os.path.join(work, "out"), *args, "--script", script_file]
    return subprocess.run(cmd, capture_output=True, text=True, timeout=300 * SLOWER)


def lines_as_json(stdout):
    out = []
    for n, line in enumerate(stdout.splitlines(), 1):
        try:
            out.append(json.loads(line))
        except json.JSONDecodeError as e:
            fail(f"stdout line {n} is not JSON ({e}): {line[:200]}")
    return out


def check_state(s):
    if set(s) != STATE_KEYS:
        fail(f"state keys {sorted(s)}")
    if list(s["globals"]) != GLOBALS:
        fail(f"globals {list(s['globals'])}")
    plan = s["globals"]["WhichLevelScreenOpen"]
    if not (isinstance(plan, list) and len(plan) == 20 and all(isinstance(v, int) for v in plan)):
        fail(f"WhichLevelScreenOpen {plan}")
    if set(s["music"]) != {"file", "playing", "volume"}:
        fail(f"music {s['music']}")
    for e in s["audio"]:
        if set(e) != {"t", "call", "file", "loop", "volume", "gain"}:
            fail(f"audio event {e}")


def check_tree(node, depth=0):
    missing = NODE_KEYS - set(node)
    if missing:
        fail(f"tree node {node.get('type')} lacks {sorted(missing)}")
    if node["type"] == "Sprite" and "file" not in node:
        fail("a sprite without its file")
    if node["type"] == "Label" and "text" not in node:
        fail("a label without its text")
    if set(node["box"]) != {"x", "y", "w", "h"}:
        fail(f"box {node['box']}")
    for child in node["children"]:
        check_tree(child, depth + 1)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    return struct.unpack(">II", head[16:24])


def expect_exit(result, code, stderr_has=()):
    if result.returncode != code:
        fail(f"exit {result.returncode}, expected {code}; stderr: {result.stderr.strip()}")
    for text in stderr_has:
        if text not in result.stderr:
            fail(f"stderr lacks {text!r}: {result.stderr.strip()}")


if case == "main_menu":
    r = run(script_file=os.path.join(scripts, "main_menu.txt"))
    expect_exit(r, 0)
    dumps = lines_as_json(r.stdout)
    if len(dumps) != 4:
        fail(f"{len(dumps)} dumps, expected 4")
    first, switched, after_back, tree = dumps
    for s in (first, switched, after_back):
        check_state(s)
    check_tree(tree)
    if first["scene"] != "Splace_Screen" or first["music"]["file"] != "Brinlo_BG_Sound.mp3":
        fail(f"launch state {first['scene']} {first['music']}")
    if abs(first["music"]["volume"] - 0.15) > 1e-6 or not first["music"]["playing"]:
        fail(f"launch music {first['music']}")
    if switched["music"]["volume"] > 1e-4 or switched["effectsVolume"] > 1e-4:
        fail(f"music and sound not muted: {switched['music']} {switched['effectsVolume']}")
    calls = after_back["host"]
    if [c["method"] for c in calls] != ["exitpopup"] or calls[0]["signature"] != "()V":
        fail(f"host calls after the back key: {calls}")
    if calls[0]["class"] != first["globals"]["AppActivityClassName"]:
        fail(f"exitpopup asked of {calls[0]['class']}")
    if switched["host"]:
        fail("host calls reported twice")
    if tree["type"] != "Scene" or not tree["children"]:
        fail("the tree has no layer")
    if png_size(os.path.join(work, "out", "main_menu.png")) != (1024, 768):
        fail("the shot is not the 1024 x 768 frame")

elif case == "same_seed_same_dump":
    text = "until scene MainScreen 5\nwait 1.5\ntap 400 200\nwait 2\nstate\ntree\n"
    a = run(text, args=["--seed", "5"], name="a")
    b = run(text, args=["--seed", "5"], name="b")
    expect_exit(a, 0)
    expect_exit(b, 0)
    if a.stdout != b.stdout:
        fail("two runs with one seed printed different dumps")
    for d in lines_as_json(a.stdout)[:1]:
        check_state(d)

elif case == "expect_fails_on_a_wrong_value":
    for line, actual in [("expect global MusicONOFF 0", "'1'"), ("expect scene MainScreen", "'Splace_Screen'"),
                         ("expect store FirstTimeLaunch false", "'true'"),
                         ("expect store NoSuchKey 3", "'missing'"), ("until scene MainScreen 1", "'Splace_Screen'")]:
        r = run(f"wait 0.1\n{line}\nstate\n", name="expect")
        expect_exit(r, 1, ["expect failed", "expect.txt:2", actual])
        if r.stdout:
            fail(f"'{line}' did not stop the script")

elif case == "malformed_script_names_its_line":
    for text, line in [("wait 1\n\nfly away\n", 3), ("# ok\ntap 1 2 3\n", 2), ("wait 1\nexpect global NoSuch 1\n", 2),
                       ("open NoSuchScene\n", 1), ("set global AppActivityClassName x\n", 1),
                       ("set global WhichLevelScreenOpen 1,2,99\n", 1), ("expect store FirstTimeLaunch yes\n", 1)]:
        r = run(text, name="bad")
        expect_exit(r, 2, [f"bad.txt:{line}:"])
        if r.stdout:
            fail("a malformed script ran")
    r = subprocess.run([wendo, "--headless", "--script", os.path.join(work, "absent.txt")], capture_output=True,
                       text=True)
    expect_exit(r, 2, ["cannot read the script"])

elif case == "set_and_open":
    r = run("set global WhichLevelScreenOpen 1,3,2,4,7,10\nexpect global WhichLevelScreenOpen 1,3,2,4,7,10\n"
            "set global isCompleted true\nexpect global isCompleted 1\nset global Scale_XY 0.5\n"
            "open MainScreen\nexpect scene MainScreen\nstate\n")
    expect_exit(r, 0)
    s = lines_as_json(r.stdout)[0]
    check_state(s)
    if s["globals"]["WhichLevelScreenOpen"] != [0, 1, 3, 2, 4, 7, 10] + [0] * 13 or s["globals"]["Scale_XY"] != 0.5:
        fail(f"globals not set: {s['globals']}")

elif case == "autoplay_plays_a_whole_trip":
    shots = os.path.join(work, "autoplay")
    # seed 3 draws a plan that holds the fishermen, whose visit comes back after its game
    r = subprocess.run([wendo, "--headless", "--seed", "3", "--autoplay", "1", "--out", shots], capture_output=True,
                       text=True, timeout=300 * SLOWER)
    expect_exit(r, 0, ["1 trip played"])
    printed = lines_as_json(r.stdout)
    lines = [line for line in printed if "scene" in line]
    summaries = [line["summary"] for line in printed if "summary" in line]
    if len(summaries) != 1 or summaries[0]["trip"] != 1 or not summaries[0]["finished"] or summaries[0]["won"] != 4:
        fail(f"summaries {summaries}")
    scenes = [line["scene"] for line in lines]
    if scenes[:5] != ["Splace_Screen", "MainScreen", "Boat_Selection_View", "Package_Taking_View", "Level_Screen"] \
            or scenes[-1] != "LevelComplete" or "Fishing_View" not in scenes:
        fail(f"scenes {scenes}")
    if any(line["trip"] != 1 for line in lines) or [line["t"] for line in lines] != sorted(line["t"] for line in lines):
        fail(f"lines {lines}")
    for line in lines:
        if png_size(line["shot"]) != (1024, 768):
            fail(f"{line['shot']} is not the 1024 x 768 frame")

elif case == "bench_prints_a_row_per_scene":
    r = subprocess.run([wendo, "--headless", "--bench", "--bench-frames", "3"], capture_output=True, text=True,
                       timeout=300 * SLOWER)
    expect_exit(r, 0)
    rows = {line.split()[0]: line for line in r.stdout.splitlines() if line[:1].isupper()}
    for scene in ["Splace_Screen", "MainScreen", "Boat_Selection_View", "Package_Taking_View", "Level_Screen",
                  "Level_Complate_2", "LevelComplete", "Puppy_Delivery_View", "Fruit_Delivery_View",
                  "Gift_Delivery_View", "Mail_Delivery_View", "Drowing_People_View"]:
        if scene not in rows or len(rows[scene].split()) < 10:
            fail(f"no row for {scene}: {r.stdout}")
    for figure in ("start-up to the first frame", "peak resident memory"):
        if figure not in r.stdout:
            fail(f"no {figure}: {r.stdout}")

elif case == "files_fail_clearly":
    menu = os.path.join(work, "menu.txt")
    with open(menu, "w") as f:
        f.write("until scene MainScreen 6\n")
    a_file = os.path.join(work, "a-file")
    with open(a_file, "w") as f:
        f.write("not a folder")
    # A folder at the temporary name the settings are written under is moved aside, not in the way.
    full = os.path.join(work, "full")
    os.makedirs(os.path.join(full, "settings.store.tmp"), exist_ok=True)
    r = subprocess.run([wendo, "--headless", "--data-dir", full, "--script", menu], capture_output=True, text=True,
                       timeout=60)
    expect_exit(r, 0)
    if not (os.path.isfile(os.path.join(full, "settings.store"))
            and os.path.isdir(os.path.join(full, "settings.store.tmp.in-the-way"))):
        fail(f"a folder at the temporary name: {sorted(os.listdir(full))}")
    empty = os.path.join(work, "empty")
    os.makedirs(empty, exist_ok=True)
    for args, code, says in [
        (["--script", work], 2, "is a folder"),
        (["--data-dir", a_file, "--script", menu], 4, "is not a folder"),
        (["--data-dir", os.path.join(a_file, "sub"), "--script", menu], 4, "cannot be made"),
        (["--out", a_file, "--script", menu], 4, "the --out folder"),
        (["--assets", empty, "--script", menu], 4, f"looked for in {empty}, which is empty"),
        (["--assets", os.path.join(work, "none"), "--bench"], 4, "which does not exist"),
    ]:
        r = subprocess.run([wendo, "--headless", *args], capture_output=True, text=True, timeout=60 * SLOWER)
        expect_exit(r, code, [says])
        if r.stdout:
            fail(f"{args} printed {r.stdout[:200]}")
    # A shot that cannot be written is a file problem, not a failed expectation.
    os.makedirs(os.path.join(work, "out", "menu.png"), exist_ok=True)
    r = run("wait 0.1\nshot menu\n", name="shot")
    expect_exit(r, 4, ["cannot write"])
    # A damaged settings file is set aside, and said so.
    damaged = os.path.join(work, "damaged")
    os.makedirs(damaged, exist_ok=True)
    with open(os.path.join(damaged, "settings.store"), "wb") as f:
        f.write(b"\x00garbage")
    r = run("wait 0.1\n", args=["--data-dir", damaged], name="damaged")
    expect_exit(r, 0, ["settings.store.damaged"])
    if not os.path.exists(os.path.join(damaged, "settings.store.damaged")):
        fail("the damaged file was not set aside")
    # Pictures missing from a folder that is there: the benchmark times no scene with holes.
    sparse = os.path.join(work, "sparse")
    os.makedirs(sparse, exist_ok=True)
    shutil.copy(os.path.join(os.environ["WENDO_ASSET_DIR"], "cartoonist_kooky.ttf"), sparse)
    r = subprocess.run([wendo, "--headless", "--assets", sparse, "--bench", "--bench-frames", "2"],
                       capture_output=True, text=True, timeout=120 * SLOWER)
    expect_exit(r, 4)
    rows = [line for line in r.stdout.splitlines() if line.startswith("Boat_Selection_View")]
    if len(rows) != 1 or "no figures" not in rows[0] or "pictures missing" not in rows[0]:
        fail(f"bench rows without pictures: {r.stdout}")
    r = subprocess.run([wendo, "--version=1"], capture_output=True, text=True)
    expect_exit(r, 2, ["--version takes no value"])

elif case == "readme_example":
    # The README's script example, run the way the README runs it, from a folder of its own.
    readme = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")
    with open(readme) as f:
        lines = f.read().splitlines()
    start = lines.index("    cat > menu.txt <<'END'")
    end = lines.index("    END", start)
    command = lines[end + 1].strip().split()
    if command[0] != "build/release/wendo":
        fail(f"the README runs {command}")
    example = os.path.join(work, "readme")
    os.makedirs(example, exist_ok=True)
    with open(os.path.join(example, "menu.txt"), "w") as f:
        f.write("\n".join(line[4:] for line in lines[start + 1:end]) + "\n")
    r = subprocess.run([wendo, *command[1:]], cwd=example, capture_output=True, text=True, timeout=120 * SLOWER)
    expect_exit(r, 0)
    check_state(lines_as_json(r.stdout)[-1])
    if png_size(os.path.join(example, "shots", "menu.png")) != (1024, 768):
        fail("the README's shot is not the 1024 x 768 frame")

elif case == "stickers_survive_a_restart":
    # The first trip of seed 2 wins a sticker; the game launched again on the same data folder
    # starts with it, and the next run's trips add theirs to it.
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)

    def autoplay(seed):
        r = subprocess.run([wendo, "--headless", "--seed", str(seed), "--data-dir", data, "--autoplay", "1"],
                           capture_output=True, text=True, timeout=300 * SLOWER)
        expect_exit(r, 0)
        return [line["summary"] for line in lines_as_json(r.stdout) if "summary" in line][0]

    first = autoplay(2)
    if first["stickers"] != 7 + first["stickersWon"] or first["stickersWon"] < 1:
        fail(f"first run {first}")
    held = first["stickers"]
    r = run(f"expect global HowMuchStikerUnlock {held}\nexpect store HowMuchStikerUnlock {held}\n",
            args=["--data-dir", data])
    expect_exit(r, 0)
    again = autoplay(24)
    if again["stickers"] != min(14, held + again["stickersWon"]):
        fail(f"second run {again} after {held} stickers")

elif case == "two_copies_on_one_folder":
    # One copy plays trips on the folder; a second one started there refuses and writes nothing,
    # and once the first is killed outright the folder is free again with its stickers.
    import re
    import signal
    import time
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    store = os.path.join(data, "settings.store")

    def stickers():
        try:
            with open(store) as f:
                found = re.search(r"^int HowMuchStikerUnlock (\d+)$", f.read(), re.M)
        except FileNotFoundError:
            return 0
        return int(found.group(1)) if found else 0

    first = subprocess.Popen([wendo, "--headless", "--seed", "2", "--data-dir", data, "--autoplay", "500"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.time() + 120
        while stickers() < 8 and time.time() < deadline and first.poll() is None:
            time.sleep(0.05)
        won = stickers()
        if won < 8 or first.poll() is not None:
            fail(f"the first copy won no sticker ({won}, exit {first.poll()})")
        r = run("wait 0.1\n", args=["--data-dir", data], name="second")
        expect_exit(r, 4, ["another copy of the game is already open", data])
        if stickers() < won:
            fail(f"the stickers went from {won} to {stickers()}")
    finally:
        first.send_signal(signal.SIGKILL)
        first.wait()
    held = stickers()
    r = run(f"expect store HowMuchStikerUnlock {held}\n", args=["--data-dir", data], name="after")
    expect_exit(r, 0)

else:
    fail(f"unknown case {case}")
print("ok")
