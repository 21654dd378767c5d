"""Installs the game as a user would and plays it from elsewhere: `cmake --install --strip` into a
fresh prefix (checked by Debian's desktop-file and AppStream validators, then run from another
folder, and again after the prefix has moved), and the Debian package made by cpack, unpacked
into a scratch root and run from there. Both install a stripped program and a man page that
names where they put the assets. A cross build's game runs through the emulator its toolchain
names (qemu-aarch64 for the arm64 package).

    packaging_cases.py BUILD_DIR SOURCE_DIR WORK_DIR CASE [EMULATOR...]      (CASE: install | deb)
"""
import json
import os
import shutil
import subprocess
import sys

build, source, work, case = sys.argv[1:5]
emulator = sys.argv[5:]
APP_ID = "org.wendo.BoatTrip"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
REACH_THE_MENU = "until scene MainScreen 6\nstate\n"
# The Debian architecture of an ELF program, by its machine field.
DEB_ARCH_OF_ELF_MACHINE = {0x3E: "amd64", 0xB7: "arm64"}


def fail(message):
    print("FAILED:", message)
    sys.exit(1)


def run(cmd, **kw):
    r = subprocess.run(cmd, capture_output=True, text=True, timeout=240, **kw)
    if r.returncode != 0:
        fail(f"{' '.join(cmd)} exited {r.returncode}:\n{r.stdout}\n{r.stderr}")
    return r


def plays_from_elsewhere(prefix):
    """The installed game, started from an unrelated folder, reaches the menu with every asset."""
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    script = os.path.join(elsewhere, "menu.txt")
    with open(script, "w") as f:
        f.write(REACH_THE_MENU)
    r = run(emulator + [os.path.join(prefix, "bin", "wendo"), "--headless", "--script", "menu.txt"], cwd=elsewhere)
    state = json.loads(r.stdout.splitlines()[-1])
    if state["scene"] != "MainScreen" or state["missing"]:
        fail(f"installed game in {prefix}: scene {state['scene']}, missing {state['missing']}")


def check_tree(prefix):
    share = os.path.join(prefix, "share")
    expected = [os.path.join(prefix, "bin", "wendo"),
                os.path.join(share, "wendos-boat-trip", "cartoonist_kooky.ttf"),
                os.path.join(share, "applications", APP_ID + ".desktop"),
                os.path.join(share, "metainfo", APP_ID + ".metainfo.xml"),
                os.path.join(share, "man", "man6", "wendo.6"),
                os.path.join(share, "icons", "hicolor", "scalable", "apps", APP_ID + ".svg")]
    expected += [os.path.join(share, "icons", "hicolor", f"{n}x{n}", "apps", APP_ID + ".png") for n in ICON_SIZES]
    for path in expected:
        if not os.path.isfile(path):
            fail(f"not installed: {path}")
    leftovers = [n for n in os.listdir(os.path.join(share, "wendos-boat-trip"))
                 if not n.endswith((".png", ".mp3", ".wav", ".ttf", ".plist", "-LICENSE.txt"))]
    if leftovers:
        fail(f"build files among the assets: {leftovers}")
    return share


def check_program_and_page(prefix, installed_prefix):
    """The program carries no debugging data, and the man page names the installed asset folder."""
    sections = run(["readelf", "-S", "-W", os.path.join(prefix, "bin", "wendo")]).stdout
    if ".debug_info" in sections:
        fail(f"{prefix}/bin/wendo is not stripped")
    with open(os.path.join(prefix, "share", "man", "man6", "wendo.6")) as f:
        page = f.read()
    asset_dir = os.path.join(installed_prefix, "share", "wendos-boat-trip")
    if f".I {asset_dir}\n" not in page:
        files = page[page.find(".SH FILES"):]
        fail(f"the man page does not name {asset_dir}:\n{files}")


if case == "install":
    prefix = os.path.join(work, "prefix")
    shutil.rmtree(work, ignore_errors=True)
    run(["cmake", "--install", build, "--strip", "--prefix", prefix])
    share = check_tree(prefix)
    check_program_and_page(prefix, prefix)
    run(["desktop-file-validate", os.path.join(share, "applications", APP_ID + ".desktop")])
    run(["appstreamcli", "validate", "--no-net", os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")])
    # With a web home for the pictures of docs/, the metainfo lists them and still validates.
    with open(os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")) as f:
        metainfo = f.read()
    with open(os.path.join(source, "packaging", "screenshots.xml.in")) as f:
        shots = f.read().replace("@WENDO_SCREENSHOT_URL@", "https://example.org/wendo/docs")
    with_shots = os.path.join(work, APP_ID + ".metainfo.xml")
    with open(with_shots, "w") as f:
        f.write(metainfo.replace("  <supports>", shots + "  <supports>"))
    run(["appstreamcli", "validate", "--no-net", with_shots])
    page = run(["groff", "-man", "-ww", "-z", os.path.join(share, "man", "man6", "wendo.6")])
    if page.stderr:
        fail(f"man page warnings: {page.stderr}")
    plays_from_elsewhere(prefix)
    moved = os.path.join(work, "moved")
    os.rename(prefix, moved)
    plays_from_elsewhere(moved)

elif case == "deb":
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", work])
    debs = [n for n in os.listdir(work) if n.endswith(".deb")]
    if len(debs) != 1:
        fail(f"packages made: {debs}")
    deb = os.path.join(work, debs[0])
    depends = run(["dpkg-deb", "--field", deb, "Depends"]).stdout
    for library in ("libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libspng0", "libfreetype6", "libc6"):
        if library not in depends:
            fail(f"Depends lacks {library}: {depends}")
    root = os.path.join(work, "root")
    run(["dpkg-deb", "-x", deb, root])
    check_tree(os.path.join(root, "usr"))
    check_program_and_page(os.path.join(root, "usr"), "/usr")
    # The package says the architecture its program is built for, not the one it was made on.
    with open(os.path.join(root, "usr", "bin", "wendo"), "rb") as f:
        machine = int.from_bytes(f.read(20)[18:20], "little")
    arch = run(["dpkg-deb", "--field", deb, "Architecture"]).stdout.strip()
    if arch != DEB_ARCH_OF_ELF_MACHINE.get(machine):
        fail(f"package for {arch}, program for ELF machine {machine:#x}")
    plays_from_elsewhere(os.path.join(root, "usr"))
    size = os.path.getsize(deb)
    print(f"{debs[0]}: {size / 1e6:.1f} MB; Depends: {depends.strip()}")

else:
    fail(f"unknown case {case}")
print("ok")
