"""Instructions per output pixel of each render_bench case, counted by a qemu plugin
(bench/insn_count_plugin.c) in qemu's user mode: the game's kernels on aarch64 (NEON and the
portable ones) and on x86-64 (SSE2 and the portable ones; qemu has no AVX2), and pixman on both.
Each case draws 8 frames (render_bench --seconds 0 draws 3 to warm up and 5 rounds of one);
a run that draws no case is subtracted. The pixels a frame covers come from a native run.

    python3 scripts/insn_counts.py [NATIVE_BUILD [ARM_BUILD]]   (default build/release build/arm64)
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

native = sys.argv[1] if len(sys.argv) > 1 else "build/release"
arm = sys.argv[2] if len(sys.argv) > 2 else "build/arm64"
here = os.path.dirname(os.path.abspath(__file__))
FRAMES = 8
CASES = ["(a)", "(b)", "(c)", "turned, nearest", "turned, bilinear", "(e)", "(f)"]
NOTHING = "no such case"

plugin = os.path.join(tempfile.mkdtemp(), "libinsncount.so")
subprocess.run(["gcc", "-shared", "-fPIC", "-O2", "-o", plugin, os.path.join(here, "..", "bench", "insn_count_plugin.c")],
               check=True)
MACHINES = {
    "aarch64": (["qemu-aarch64", "-L", "/usr/aarch64-linux-gnu"], os.path.join(arm, "bench", "render_bench"), "neon"),
    "x86-64": (["qemu-x86_64"], os.path.join(native, "bench", "render_bench"), "sse2"),
}


def count(machine, case, isa=None, lib=None):
    """Instructions of one render_bench run: ours only with `isa`, or every peer with `lib` counted."""
    emulator, bench, _ = MACHINES[machine]
    plugin_arg = plugin + (f",lib={lib}" if lib else "")
    args = ["--seconds", "0", "--case", case]
    args += ["--isa", isa, "--ours-only"] if isa else ["--isa", "scalar"]
    r = subprocess.run(emulator + ["-plugin", plugin_arg, "-d", "plugin", bench] + args, capture_output=True, text=True,
                       check=True, env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    return int(re.search(r"insns (\d+)", r.stderr).group(1))


def pixels_per_frame():
    out = subprocess.run([os.path.join(native, "bench", "render_bench"), "--seconds", "1", "--ours-only", "--isa",
                          "scalar"], capture_output=True, text=True, check=True).stdout
    rows = {}
    for case in CASES:
        line = next(l for l in out.splitlines() if case in l)
        mpix, fps = (float(v) for v in line.split("|")[1].split())
        rows[case] = mpix * 1e6 / fps
    return rows


columns = [(m, isa) for m in MACHINES for isa in (MACHINES[m][2], "scalar")] + [(m, "pixman") for m in MACHINES]
jobs = {}
with concurrent.futures.ThreadPoolExecutor(int(os.environ.get("WENDO_JOBS", "4"))) as pool:
    for m in MACHINES:
        jobs[(m, "base")] = pool.submit(count, m, NOTHING, isa="scalar")
        jobs[(m, "pixman base")] = pool.submit(count, m, NOTHING, lib="pixman")
        for case in CASES:
            for isa in (MACHINES[m][2], "scalar"):
                jobs[(m, isa, case)] = pool.submit(count, m, case, isa=isa)
            jobs[(m, "pixman", case)] = pool.submit(count, m, case, lib="pixman")
    pixels = pixels_per_frame()

print("instructions per output pixel, " + str(FRAMES) + " frames a case")
print(f"{'case':<20}" + "".join(f" {m + ' ' + isa:>16}" for m, isa in columns))
for case in CASES:
    cells = []
    for m, isa in columns:
        base = jobs[(m, "pixman base" if isa == "pixman" else "base")].result()
        cells.append((jobs[(m, isa, case)].result() - base) / (FRAMES * pixels[case]))
    print(f"{case:<20}" + "".join(f" {c:>16.2f}" for c in cells))
