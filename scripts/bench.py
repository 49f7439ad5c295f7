#!/usr/bin/env python3
"""Colony's speed figures beside Golly's (scripts/bench.sh builds and calls this).

python3 scripts/bench.py BUILD_DIR

Prints, for a 35 % soup under Conway's rule on each field's torus: the step
kernel's cell updates per second on each kernel (Google Benchmark, best of its
repetitions); the step's generations per second against bgolly's HashLife over
generations 50,000 to 500,000 of the same soup on the same torus (HashLife
timed as the difference between the two runs, so that its start-up does not
count); the rate a run reaches in the program (colony-headless --real-time,
which runs the window's run loop and pacing on the real clock), printed as the
README's table, against the step's; how long lftool step takes (it skips the
cycles of a field that repeats); and how many virtual seconds the headless
runner plays per real second with its silent chip and with the emulated one.
"""
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
SIZES = {"L": (64, 40), "M": (128, 81), "S": (256, 162)}
SIZE_INDEX = {"L": 0, "M": 1, "S": 2}
# bgolly runs the soup this many generations and this many more; its rate is
# that of the difference (some 25 us a generation of the small field's torus).
SHORT_RUN, LONG_RUN = 50000, 500000


def soup_rle(width, height, seed=1, density=0.35):
    rng = random.Random(seed)
    lines = []
    for _ in range(height):
        row = "".join("o" if rng.random() < density else "b" for _ in range(width))
        runs = re.findall(r"(o+|b+)", row)
        lines.append("".join((str(len(r)) if len(r) > 1 else "") + r[0] for r in runs))
    return "x = %d, y = %d, rule = B3/S23:T%d,%d\n%s!\n" % (
        width, height, width, height, "$\n".join(lines))


def layout():
    """The places to click that the build writes for the end-to-end scripts."""
    with open(os.path.join(BUILD, "layout.json")) as f:
        return json.load(f)


def timed(cmd, **kw):
    start = time.perf_counter()
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
    return time.perf_counter() - start


def best_time(cmd, times=3):
    return min(timed(cmd) for _ in range(times))


def marginal_rate(command, times):
    """Generations per second between SHORT_RUN and LONG_RUN of command(n)."""
    short = best_time(command(SHORT_RUN), times)
    long = best_time(command(LONG_RUN), times)
    return (LONG_RUN - SHORT_RUN) / max(long - short, 1e-9)


def hashlife_rate(rle_path):
    return marginal_rate(lambda n: ["bgolly", "-a", "HashLife", "-q", "-q", "-m", str(n), rle_path], 2)


def machine():
    """The processor's name and the widest kernel it runs, as the README names them."""
    name, flags = "an unknown processor", set()
    try:
        for line in open("/proc/cpuinfo"):
            key, _, value = line.partition(":")
            if key.strip() == "model name":
                name = value.strip()
            elif key.strip() == "flags":
                flags = set(value.split())
    except OSError:
        pass
    widest = ("AVX-512" if {"avx512f", "avx512bw"} <= flags else
              "AVX2" if "avx2" in flags else "the portable kernel")
    return "%s with %s" % (name, widest)


def figure(rate):
    """A rate as the README gives it."""
    if rate >= 1e6:
        return "%.1f M" % (rate / 1e6)
    if rate >= 1e4:
        return "{:,}".format(int(round(rate, -3)))
    return "{:,}".format(int(round(rate)))


def step_kernel():
    out = subprocess.run([os.path.join(BUILD, "bench_step"), "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_min_time=0.2"],
                         check=True, capture_output=True, text=True).stdout
    best = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration" or "items_per_second" not in b:
            continue
        name = b["run_name"].replace("BM_Step/", "")
        best[name] = max(best.get(name, 0.0), b["items_per_second"] / 1e9)
    return best


def run_rates(folder, size, cycling, speed_steps, windows):
    """Generations per second of a run in the program, between dumps taken
    `windows` = [(start_ms, length_ms), ...] after the run starts."""
    places = layout()
    def click(name, k=None):
        x, y = places[name] if k is None else places[name][k]
        return "click %d %d" % (x, y)
    lines = ["wait 2500", click("FILE_BUTTON"), "wait 500", click("FILE_ROW", 0), "wait 800"]
    if not cycling:
        lines += [click("CLRS_BUTTON"), "wait 100"]  # the soup's file has cycling on
    lines += [click("SLOWER_BUTTON"), "wait 100"] * speed_steps
    lines += [click("RUN_BUTTON"), "wait 1"]
    at = 0
    for k, (start, length) in enumerate(windows):
        lines += ["wait %d" % max(1, start - at), "dump a%d.json" % k, "wait %d" % length,
                  "dump b%d.json" % k]
        at = start + length
    open(os.path.join(folder, "rate.txt"), "w").write("\n".join(lines) + "\n")
    # The run ends at the time limit, a little after the last dump.
    subprocess.run([os.path.join(BUILD, "colony-headless"), "--real-time", "--script", "rate.txt",
                    "--max-seconds", str(6 + 0.1 * speed_steps + at / 1000), "--", "x"],
                   cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rates = []
    for k, (start, length) in enumerate(windows):
        a = json.load(open(os.path.join(folder, "a%d.json" % k)))
        b = json.load(open(os.path.join(folder, "b%d.json" % k)))
        assert a["fieldSize"] == SIZE_INDEX[size] and a["colourCycling"] == (1 if cycling else 0)
        assert a["speedLevel"] == speed_steps and a["runStopRequested"] == 0
        rates.append((b["generation"] - a["generation"]) / (length / 1000))
    return rates


def headless_speed(folder, wav):
    """Virtual seconds per real second of 60 s in the editor with its music."""
    open(os.path.join(folder, "idle.txt"), "w").write("wait 60000\n")
    cmd = [os.path.join(BUILD, "colony-headless"), "--script", "idle.txt", "--max-seconds", "60"]
    if wav:
        cmd += ["--wav", os.path.join(folder, "idle.wav")]
    start = time.perf_counter()
    subprocess.run(cmd + ["--", "x"], cwd=folder, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return 60 / (time.perf_counter() - start)


def main():
    work = tempfile.mkdtemp(prefix="colony-bench-")
    try:
        lftool = os.path.join(BUILD, "lftool")
        folders = {}
        for size, (w, h) in SIZES.items():
            folder = os.path.join(work, size)
            os.mkdir(folder)
            shutil.copy(os.path.join(BUILD, "lib.lib"), folder)
            rle = os.path.join(work, "soup_%s.rle" % size)
            open(rle, "w").write(soup_rle(w, h))
            subprocess.run([lftool, "from-rle", rle, "-o", os.path.join(folder, "SOUP.lf")],
                           check=True, stdout=subprocess.DEVNULL)
            folders[size] = (folder, rle)

        print("Machine: %s" % machine())
        print()
        kernel = step_kernel()
        print("Step kernel, G cell updates/s (best of 5)")
        print("%-22s %10s %10s %10s" % ("", "64x40", "128x81", "256x162"))
        for name in sorted({k.rsplit("/", 1)[0] for k in kernel}):
            print("%-22s %10s %10s %10s" % tuple(
                [name] + ["%.1f" % kernel.get("%s/%d" % (name, i), 0) for i in range(3)]))
        print()

        # The step's rate does not depend on the cells: the widest kernel's
        # Conway figure, in generations a second.
        engine = {}
        for i, (size, (w, h)) in enumerate(SIZES.items()):
            engine[size] = max(v for k, v in kernel.items()
                               if k.startswith("Conway") and k.endswith("/%d" % i)) * 1e9 / (w * h)
        golly = {size: hashlife_rate(rle) for size, (_, rle) in folders.items()}
        print("The step (the widest kernel) and bgolly -a HashLife over generations %s to %s "
              "of the soup, generations/s" % ("{:,}".format(SHORT_RUN), "{:,}".format(LONG_RUN)))
        print("%-22s %10s %10s %10s" % ("", "L", "M", "S"))
        print("%-22s %10s %10s %10s" % tuple(["the step"] + [figure(engine[s]) for s in SIZES]))
        print("%-22s %10s %10s %10s" % tuple(["bgolly HashLife"] + [figure(golly[s]) for s in SIZES]))
        print("%-22s %10s %10s %10s" % tuple(["step / HashLife"] +
                                              ["%.0fx" % (engine[s] / golly[s]) for s in SIZES]))
        out = os.path.join(work, "out.lf")
        print("lftool step %s generations of the soup, which skips the cycles of a field that "
              "repeats: %s" % ("{:,}".format(LONG_RUN), ", ".join(
                  "%s %.3f s" % (size, best_time([lftool, "step", os.path.join(folder, "SOUP.lf"),
                                                  str(LONG_RUN), "-o", out]))
                  for size, (folder, _) in folders.items())))
        print()

        cases = [("100%, colour cycling off, a fresh soup", False, 0, [(20, 200)]),
                 ("100%, colour cycling off, settled", False, 0, [(6000, 2000)]),
                 ("100%, colour cycling on", True, 0, [(500, 2000)]),
                 ("75%, cycling off", False, 1, [(500, 2000)]),
                 ("50%, cycling off", False, 2, [(500, 2000)]),
                 ("25%, cycling off", False, 3, [(500, 2000)])]
        rows = []
        for label, cycling, steps, windows in cases:
            rows.append((label, {size: run_rates(folders[size][0], size, cycling, steps, windows)[0]
                                 for size in SIZES}))
        print("Runs in the program (colony-headless --real-time), generations/s, as the README has them:")
        print()
        print("| setting | L (64x40) | M (128x81) | S (256x162) |")
        print("|---|---|---|---|")
        for label, rates in rows:
            print("| %s | %s |" % (label, " | ".join(figure(rates[s]) for s in SIZES)))
        print("| the step alone | %s |" % " | ".join(figure(engine[s]) for s in SIZES))
        print()
        fresh = rows[0][1]
        print("a free run on a fresh soup / the step alone: %s" % ", ".join(
            "%s %.2f" % (s, fresh[s] / engine[s]) for s in SIZES))

        silent = headless_speed(folders["L"][0], wav=False)
        emulated = headless_speed(folders["L"][0], wav=True)
        print("headless runner, 60 s in the editor with its music: %.0f virtual s per real s "
              "silent, %.0f with the emulated chip (--wav): %.1fx" % (
                  silent, emulated, silent / emulated))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
