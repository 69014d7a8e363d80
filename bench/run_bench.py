"""Speed and memory of the conversion at study size, beside the references.

Run through scripts/bench.sh, which builds the programs first. For every recording it
measures the median of --repeat runs, interleaved so that noise from other work on
the machine hits all of them alike:

  cat      reading the file (cat FILE > /dev/null, after a warm-up read)
  floor    parse_floor: the file read into memory, then one pass with std::from_chars
           over every integer field
  set      ordwell_set_bench: `ordwell convert` up to the intermediate set (ordwell
           alone: its converter ends at once)
  Brenlow  the converter alone, on the set left by the convert run
  convert  the whole `ordwell convert`, SNIRF included
  look     `ordwell look` of the SNIRF file the convert run wrote (clean recordings)
  numpy    bench/numpy_reference.py, the numpy/h5py script a researcher would write
           (clean recordings up to 1,000,000 rows, when python3-numpy and python3-h5py
           are there; it holds the whole recording, so not on the largest ones)

The recordings are 3x12 (57 channels over all three column blocks) of 100,000 and
1,000,000 rows, and with --huge of 4,000,000 rows (4.4 GB, plus about 6 GB of set
and SNIRF while it runs); each also with one byte in its header that is not valid
UTF-8 ("bad"), so that its text has to be decoded.

Every run of set, convert and Brenlow writes into a fresh base folder (with the
bundled STD_POS3D), removed once done. "wall ms" is wall-clock time and "x floor" its
ratio to the floor of the same run; "cpu ms" is user + system time, which other work
on the machine disturbs less, "sys ms" the system's share of it (the kernel reading
and writing files, mapping memory), "MB out" what the run put into files (for convert:
the set, the converter's SNIRF file and its copy), counted as the kernel takes it. "peak MiB" is the largest resident set of the process
and of the children it waited for (for convert: ordwell or Brenlow, whichever is
larger); "both" is the peak of ordwell and Brenlow together (proportional set sizes,
sampled every 10 ms in one extra run). The targets at the end are checked on the
wall times and the peaks.
"""
import argparse
import os

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
import shutil
import subprocess
import sys
import threading

STEPS = ("cat", "floor", "set", "Brenlow", "convert", "look", "numpy")

# (sensor type, rows, with an invalid byte); the 4M ones only with --huge.
SIZES = [("3x12", 100_000, False), ("3x12", 100_000, True), ("3x12", 1_000_000, False), ("3x12", 1_000_000, True)]
HUGE = [("3x12", 4_000_000, False), ("3x12", 4_000_000, True)]

# Targets, on every case measured.
PEAK_MIB = 64.0              # ordwell convert, Brenlow and ordwell look, at any length
CONVERT_X_FLOOR = 2.0        # clean recordings up to 1,000,000 rows
NUMPY_X_CONVERT = 7.0        # the same
NUMPY_MAX_ROWS = 1_000_000
LOOK_SECONDS = 0.25          # ordwell look of the clean 100,000-row file
LOOK_ROWS = 100_000


def load_text():
    return " ".join("%.2f" % x for x in os.getloadavg())


def numpy_available():
    return subprocess.run(["/usr/bin/python3", "-c", "import numpy, h5py"], capture_output=True).returncode == 0


def rows_text(rows):
    return "%dk" % (rows // 1000) if rows < 1_000_000 else "%dM" % (rows // 1_000_000)


class Measured:
    def __init__(self, wall, cpu, peak_kib, both_kib=None, sys=0.0, written=0):
        self.wall = wall
        self.cpu = cpu
        self.peak_kib = peak_kib
        self.both_kib = both_kib
        self.sys = sys
        self.written = written


class TreeSampler(threading.Thread):
    """Samples the summed memory of the descendants of a process: their proportional
    set sizes, so pages shared by a parent and a child just spawned count once."""

    def __init__(self, pid, interval=0.01):
        super().__init__(daemon=True)
        self.pid = pid
        self.interval = interval
        self.peak_kib = 0
        self.stop = threading.Event()

    @staticmethod
    def pss_kib(pid):
        try:
            with open("/proc/%d/smaps_rollup" % pid) as f:
                for line in f:
                    if line.startswith("Pss:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return 0

    @staticmethod
    def children(pid):
        try:
            with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                return [int(p) for p in f.read().split()]
        except OSError:
            return []

    def run(self):
        while not self.stop.is_set():
            total, todo = 0, self.children(self.pid)
            while todo:
                p = todo.pop()
                total += self.pss_kib(p)
                todo += self.children(p)
            self.peak_kib = max(self.peak_kib, total)
            self.stop.wait(self.interval)


def run(args, cmd, cwd, sample_tree=False):
    """Runs cmd in cwd through the measure launcher."""
    proc = subprocess.Popen([os.path.join(args.bin, "measure")] + cmd, cwd=cwd, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    sampler = None
    if sample_tree:
        sampler = TreeSampler(proc.pid)
        sampler.start()
    out, err = proc.communicate()
    if sampler:
        sampler.stop.set()
        sampler.join()
    fields = out.split()
    if proc.returncode != 0 or len(fields) != 6 or fields[3] != b"0":
        sys.exit("bench: %s failed in %s:\n%s" % (" ".join(cmd), cwd, err.decode(errors="replace")))
    wall, cpu, peak = float(fields[0]), float(fields[1]), int(fields[2])
    return Measured(wall, cpu, peak, sampler.peak_kib if sampler else None, float(fields[4]), int(fields[5]))


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def typical(samples):
    """The median times and bytes of the runs; the largest peak, since memory is a limit."""
    return Measured(median([s.wall for s in samples]), median([s.cpu for s in samples]),
                    max(s.peak_kib for s in samples), None, median([s.sys for s in samples]),
                    median([s.written for s in samples]))


def case_text(sensor, rows, bad):
    return "%s %s%s" % (sensor, rows_text(rows), " bad" if bad else "")


def recording(args, sensor, rows, bad):
    """The recording's path, generated when missing or made by another generator version."""
    path = os.path.join(args.data, "%s_%d%s.datx" % (sensor, rows, "_bad" if bad else ""))
    generator = os.path.join(args.bin, "generate_recording")
    version = subprocess.run([generator, "--version"], check=True, capture_output=True).stdout
    stamp = path + ".version"
    if not os.path.exists(path) or not os.path.exists(stamp) or open(stamp, "rb").read() != version:
        print("generating %s (%s rows) ..." % (os.path.basename(path), format(rows, ",")), flush=True)
        subprocess.run([generator] + (["--invalid-byte"] if bad else []) + [sensor, str(rows), path + ".part"],
                       check=True)
        os.replace(path + ".part", path)
        with open(stamp, "wb") as f:
            f.write(version)
    return path


class BaseFolder:
    """A fresh base folder with the standard position library, removed afterwards.

    Every timed run writes into a folder of its own, and the folder goes as soon as
    its last run is done: the files it wrote are then dropped from the page cache
    before the disk had to take them, so no run waits for the writes of an earlier
    one (a 1,000,000-row convert writes about 2.5 GB).
    """

    def __init__(self, args, name):
        self.keep = args.keep
        self.path = os.path.join(args.data, "work", name)
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        shutil.copytree(os.path.join(args.source, "examples", "STD_POS3D"), os.path.join(self.path, "STD_POS3D"))

    def __enter__(self):
        return self.path

    def __exit__(self, *exc):
        if not self.keep:
            shutil.rmtree(self.path, ignore_errors=True)


def check_set(base, rows, label):
    with open(os.path.join(base, "tmlst.csv"), "rb") as f:
        lines = f.read().count(b"\r\n")
    if lines != rows:
        sys.exit("bench: %s wrote %d time rows for a recording of %d" % (label, lines, rows))


def check_snirf(path, base):
    snirf = os.path.join(base, "temp", os.path.splitext(os.path.basename(path))[0] + ".snirf")
    if not os.path.getsize(snirf):
        sys.exit("bench: %s is empty" % snirf)


def measure_case(args, sensor, rows, bad):
    path = recording(args, sensor, rows, bad)
    name = "%s_%s%s" % (sensor, rows_text(rows), "_bad" if bad else "")
    with_numpy = args.numpy and not bad and rows <= NUMPY_MAX_ROWS
    os.sync()  # start without the writes of earlier cases pending
    subprocess.run(["cat", path], stdout=subprocess.DEVNULL, check=True)  # warm-up read

    ordwell = os.path.join(args.bin, "ordwell")
    brenlow = os.path.join(args.bin, "Brenlow")
    results = {k: [] for k in STEPS}
    repeat = args.repeat if rows < 1_000_000 else max(1, min(args.repeat, args.big_repeat))
    if rows > NUMPY_MAX_ROWS:
        repeat = 1
    for _ in range(repeat):
        results["cat"].append(run(args, ["cat", path], args.data))
        results["floor"].append(run(args, [os.path.join(args.bin, "parse_floor"), path], args.data))
        with BaseFolder(args, name + "-set") as base:
            results["set"].append(run(args, [os.path.join(args.bin, "ordwell_set_bench"), path], base))
            check_set(base, rows, "ordwell_set_bench")
        with BaseFolder(args, name + "-convert") as base:
            results["convert"].append(run(args, [ordwell, "convert", path], base))
            check_set(base, rows, "ordwell convert")
            check_snirf(path, base)
            # Brenlow alone on the set just written, as the convert run found it.
            shutil.rmtree(os.path.join(base, "temp"))
            os.remove(os.path.join(base, "tavik_data_3d.snirf"))
            results["Brenlow"].append(run(args, [brenlow], base))
            if not bad:
                snirf = os.path.join(base, "tavik_data_3d.snirf")
                results["look"].append(run(args, [ordwell, "look", "-o", os.path.join(base, "pictures"), snirf], base))
        if with_numpy:
            with BaseFolder(args, name + "-numpy") as base:
                script = os.path.join(args.source, "bench", "numpy_reference.py")
                results["numpy"].append(run(args, ["/usr/bin/python3", script, path, "out.snirf"], base))
    typical_runs = {k: typical(v) for k, v in results.items() if v}
    # Sampling the memory of both processes reads their page tables, which would slow
    # them: it has a run of its own, outside the timings.
    with BaseFolder(args, name + "-both") as base:
        typical_runs["convert"].both_kib = run(args, [ordwell, "convert", path], base, sample_tree=True).both_kib
    return typical_runs, os.path.getsize(path), repeat


def print_case(sensor, rows, bad, size, m, repeat):
    mb = size / 1e6
    floor = m["floor"].wall
    label = case_text(sensor, rows, bad)
    for i, step in enumerate(s for s in STEPS if s in m):
        r = m[step]
        rate = "%8.0f" % (mb / r.wall) if step not in ("Brenlow", "look") else "%8s" % "-"
        both = "   both %6.1f" % (r.both_kib / 1024) if r.both_kib else ""
        lead = "%-14s %8.1f %3d" % (label, mb, repeat) if i == 0 else " " * 27
        print("%s  %-8s %9.1f %8.2f %s %9.1f %8.1f %8.1f %9.1f%s" % (lead, step, r.wall * 1000, r.wall / floor, rate,
                                                                  r.cpu * 1000, r.sys * 1000, r.written / 1e6,
                                                                  r.peak_kib / 1024, both))
    print()


def print_targets(all_results):
    checks = []
    for (sensor, rows, bad), (m, _) in all_results.items():
        label = case_text(sensor, rows, bad)
        for step in ("convert", "Brenlow", "look"):
            if step in m:
                checks.append(("%s peak of %s <= %.0f MiB" % (step, label, PEAK_MIB), m[step].peak_kib / 1024,
                               PEAK_MIB, "%.1f MiB"))
        if "look" in m and rows == LOOK_ROWS:
            checks.append(("look of %s <= %.2f s" % (label, LOOK_SECONDS), m["look"].wall, LOOK_SECONDS, "%.3f s"))
        if not bad and rows <= NUMPY_MAX_ROWS:
            checks.append(("convert of %s <= %.0f x floor" % (label, CONVERT_X_FLOOR),
                           m["convert"].wall / m["floor"].wall, CONVERT_X_FLOOR, "%.2f x"))
            if "numpy" in m:
                # Written as convert/numpy so that, like the others, smaller is better.
                checks.append(("convert of %s <= numpy / %.0f" % (label, NUMPY_X_CONVERT),
                               m["convert"].wall / m["numpy"].wall * NUMPY_X_CONVERT, 1.0,
                               "numpy %.1f x" % (m["numpy"].wall / m["convert"].wall)))
    print("targets")
    met_all = True
    for text, value, limit, form in checks:
        met = value <= limit
        met_all &= met
        shown = form % value if "%" in form else form
        print("  %-44s %14s   %s" % (text, shown, "met" if met else "MISSED"))
    return met_all


def main():
    p = argparse.ArgumentParser(prog="scripts/bench.sh", description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    # Given by scripts/bench.sh: the built programs and the repository.
    p.add_argument("--bin", required=True, help=argparse.SUPPRESS)
    p.add_argument("--source", required=True, help=argparse.SUPPRESS)
    p.add_argument("--data", default=os.environ.get("BENCH_DATA", os.path.join(REPO_ROOT, "out", "bench-data")),
                   help="recordings and base folders (default $BENCH_DATA or out/bench-data)")
    p.add_argument("--repeat", type=int, default=5, help="runs per measurement, the median kept (default 5)")
    p.add_argument("--big-repeat", type=int, default=3, help="runs of the 1,000,000-row cases (default 3)")
    p.add_argument("--no-big", action="store_true", help="leave out the 1,000,000-row recordings")
    p.add_argument("--huge", action="store_true",
                   help="also the 4,000,000-row recordings (run once each; needs about 20 GB of free disk)")
    p.add_argument("--no-numpy", dest="numpy", action="store_false", help="leave out the numpy/h5py reference")
    p.add_argument("--only", help="only these cases, e.g. 3x12:100000,3x4:10000:bad")
    p.add_argument("--keep", action="store_true", help="keep the base folders with the set and SNIRF")
    args = p.parse_args()

    sizes = list(SIZES) + (HUGE if args.huge else [])
    if args.no_big:
        sizes = [s for s in sizes if s[1] < 1_000_000]
    if args.only:
        try:
            sizes = [(c.split(":")[0], int(c.split(":")[1]), c.split(":")[2:] == ["bad"]) for c in args.only.split(",")]
        except (IndexError, ValueError):
            p.error("--only takes TYPE:ROWS[:bad][,...], e.g. 3x12:100000,3x12:100000:bad")
    if args.numpy and not numpy_available():
        print("(no numpy/h5py reference: python3-numpy and python3-h5py are not both installed)")
        args.numpy = False
    os.makedirs(args.data, exist_ok=True)

    print("machine: %d cores, load average %s at the start" % (os.cpu_count() or 0, load_text()))
    print("%-14s %8s %3s  %-8s %9s %8s %8s %9s %8s %8s %9s" % ("recording", "MB", "n", "step", "wall ms", "x floor",
                                                            "MB/s", "cpu ms", "sys ms", "MB out", "peak MiB"))
    all_results = {}
    for sensor, rows, bad in sizes:
        m, size, repeat = measure_case(args, sensor, rows, bad)
        all_results[(sensor, rows, bad)] = (m, size)
        print_case(sensor, rows, bad, size, m, repeat)
        sys.stdout.flush()
    print("load average at the end: %s" % load_text())
    met = print_targets(all_results)
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
