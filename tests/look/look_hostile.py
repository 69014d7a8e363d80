#!/usr/bin/env python3
"""`ordwell look` against hostile SNIRF files and hostile command lines: each case runs
the real binary under a memory limit of 256 MiB (a file that would take more must end
with a message, not a crash) and a time limit (a FIFO must not hang it), and asserts
the exact exit status, stderr and stdout.

usage: look_hostile.py BIN_DIR [--no-memory-limit]
  --no-memory-limit: for a build under the sanitizers, whose shadow memory alone is
  beyond the limit
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zlib

import h5py
import numpy as np

MEMORY_LIMIT = 256 << 20
STR = h5py.string_dtype(encoding="ascii", length=None)
failures = []


def good(path, rows=100, data=None, probe=True):
    """A small ordinary SNIRF file: one channel at two wavelengths."""
    f = h5py.File(path, "w")
    f.create_dataset("formatVersion", data="1.1", dtype=STR)
    nirs = f.create_group("nirs")
    for key, value in (("SubjectID", "s"), ("LengthUnit", "mm"), ("TimeUnit", "s")):
        nirs.create_dataset("metaDataTags/" + key, data=value, dtype=STR)
    d = nirs.create_group("data1")
    for k, w in ((1, 1), (2, 2)):
        ml = d.create_group("measurementList%d" % k)
        ml["sourceIndex"], ml["detectorIndex"], ml["wavelengthIndex"] = np.int32(1), np.int32(1), np.int32(w)
        ml["dataType"] = np.int32(1)
    if data is not False:
        d.create_dataset("dataTimeSeries", data=np.ones((rows, 2)) if data is None else data)
        d.create_dataset("time", data=np.arange(rows) * 0.1)
    if probe:
        nirs["probe/wavelengths"] = np.array([760.0, 850.0])
        nirs["probe/sourcePos2D"] = np.array([[0.0, 0.0]])
        nirs["probe/detectorPos2D"] = np.array([[30.0, 0.0]])
    return f


def look(bin_dir, args, cwd):
    """Runs `ordwell look ARGS` under the memory limit; (status, stdout, stderr, peak KiB)."""
    memory = 0 if "--no-memory-limit" in sys.argv else MEMORY_LIMIT
    # GNU time reports the peak of the command alone (a child forked from this script
    # would count the script's own peak as well).
    stats = os.path.join(cwd, ".peak")
    limit = ["prlimit", "--data=%d" % memory] if memory else []
    command = ["/usr/bin/time", "-q", "-f", "%M", "-o", stats] + limit + [os.path.join(bin_dir, "ordwell"), "look"] + args
    try:
        # Under the sanitizers, the list of suppressed leaks (of the font library) would
        # be mixed into the messages compared.
        lsan = (os.environ.get("LSAN_OPTIONS", "") + ":print_suppressions=0").lstrip(":")
        r = subprocess.run(command, cwd=cwd, capture_output=True, timeout=120,  # a hang is a failure
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen", LSAN_OPTIONS=lsan))
    except subprocess.TimeoutExpired:
        return None, "", "timed out", 0
    with open(stats) as s:
        peak = int(s.read().split()[-1])
    return r.returncode, r.stdout.decode(errors="replace"), r.stderr.decode(errors="replace"), peak


def expect(name, got, status, err, out=""):
    code, stdout, stderr, peak = got
    print("%-40s exit %s, peak %d MiB" % (name, code, peak // 1024))
    if (code, stderr, stdout) != (status, err, out):
        failures.append("%s:\n  got      %r\n  expected %r" % (name, (code, stderr, stdout), (status, err, out)))


def hostile_files(work):
    """(name, builder, message after 'ordwell look: FILE: ') per hostile file."""
    other = os.path.join(work, "other.h5")
    with good(other):
        pass
    os.makedirs(os.path.join(work, "sub"), exist_ok=True)
    fifo = os.path.join(work, "pipe.h5")
    os.mkfifo(fifo)

    def wrapped(f):  # (2^62+1) x 4 values: the count wraps to 4 in 64 bits
        del f["nirs/probe/sourcePos2D"]
        f["nirs/probe"].create_dataset("sourcePos2D", shape=(2 ** 62 + 1, 4), dtype="f8", chunks=(1, 4))

    def link_to(target):
        def build(f):
            del f["nirs/probe"]
            f["nirs/probe"] = h5py.ExternalLink(target, "/nirs/probe")
        return build

    def external_storage(f):
        d = f["nirs/data1"]
        del d["dataTimeSeries"]
        d.create_dataset("dataTimeSeries", shape=(100, 2), dtype="u1", external=[("/etc/passwd", 0, 200)])

    def virtual(f):
        layout = h5py.VirtualLayout(shape=(100, 2), dtype="f8")
        layout[:] = h5py.VirtualSource(other, "/nirs/data1/dataTimeSeries", shape=(100, 2))
        del f["nirs/data1/dataTimeSeries"]
        f["nirs/data1"].create_virtual_dataset("dataTimeSeries", layout)

    def huge_chunk(f):  # 100 rows in a chunk of 2^27 rows (1 GiB)
        d = f["nirs/data1"]
        del d["dataTimeSeries"]
        s = d.create_dataset("dataTimeSeries", shape=(100, 2), maxshape=(None, 2), dtype="f4", chunks=(2 ** 27, 2))
        s[:] = 1.0

    def nothing_stored(f):  # 2 x 10^8 rows declared, none written
        d = f["nirs/data1"]
        del d["dataTimeSeries"], d["time"]
        d.create_dataset("dataTimeSeries", shape=(200_000_000, 2), dtype="f8", chunks=(65536, 2))
        d["time"] = np.array([0.0, 0.1])

    def far_times(f):  # each time finite, their span not
        f["nirs/data1/time"][0], f["nirs/data1/time"][99] = -1e308, 1e308

    def many_optodes(f):  # a million positions: more than a picture shows
        del f["nirs/probe/sourcePos2D"]
        f["nirs/probe"].create_dataset("sourcePos2D", data=np.zeros((1_000_000, 2)), compression="gzip")

    def too_many_times(f):
        d = f["nirs/data1"]
        del d["time"]
        d["time"] = np.arange(1000) * 0.1

    return [
        ("wrapped count", wrapped, "/nirs/probe/sourcePos2D declares more values than can be counted"),
        ("external link, absolute", link_to(other), "/nirs/probe is a link to another file, which is not read"),
        ("external link, ../", link_to("../other.h5"), "/nirs/probe is a link to another file, which is not read"),
        ("external link to a FIFO", link_to(fifo), "/nirs/probe is a link to another file, which is not read"),
        ("external raw storage", external_storage,
         "/nirs/data1/dataTimeSeries keeps its values in another file, which is not read"),
        ("virtual dataset", virtual,
         "/nirs/data1/dataTimeSeries is a virtual dataset made of other datasets, which are not read"),
        ("100 rows in a 2^27-row chunk", huge_chunk,
         "/nirs/data1/dataTimeSeries is stored in chunks of more than 16777216 bytes, which are not read"),
        ("2x10^8 rows, nothing stored", nothing_stored,
         "/nirs/data1/dataTimeSeries declares 400000000 values but stores only 0 of its 3052 chunks"),
        ("more times than rows", too_many_times, "/nirs/data1/time has 1000 times for 100 rows"),
        ("times too far apart", far_times, "/nirs has times too far apart to draw"),
        ("a million optodes", many_optodes, "/nirs/probe/sourcePos2D declares 2000000 values, more than the 196608 read"),
    ]


def compressed_zeros(path, name, rows, columns, chunk_rows, values=None):
    """A dataset of zeros (or of `values` in every chunk) whose chunks are written
    compressed as they are: rows x columns doubles in a small file. Returns the bytes
    stored."""
    chunk = zlib.compress((np.zeros((chunk_rows, columns)) if values is None else values).tobytes(), 9)
    with good(path) as f:
        d = f["nirs/data1"]
        del d[name]
        shape = (rows, columns) if columns > 1 else (rows,)
        s = d.create_dataset(name, shape=shape, dtype="f8", chunks=(chunk_rows, columns)[:len(shape)],
                             compression="gzip")
        for first in range(0, rows, chunk_rows):
            s.id.write_direct_chunk((first, 0)[:len(shape)], chunk)
    return len(chunk) * ((rows + chunk_rows - 1) // chunk_rows)


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="look-hostile-")
    try:
        os.makedirs(os.path.join(work, "out"))
        for name, build, message in hostile_files(work):
            path = os.path.join(work, "sub", name.replace(" ", "_").replace("/", "") + ".snirf")
            with good(path) as f:
                build(f)
            expect(name, look(bin_dir, ["-o", "out", path], work), 1, "ordwell look: %s: %s\n" % (path, message))

        # A gzip bomb: 2.1 GB of zeros in about 2 MB; and 3 x 10^8 times for 100 rows.
        bomb = os.path.join(work, "bomb.snirf")
        stored = compressed_zeros(bomb, "dataTimeSeries", 131072 * 1000, 2, 65536)
        expect("gzip bomb", look(bin_dir, ["-o", "out", bomb], work), 1,
               "ordwell look: %s: /nirs/data1/dataTimeSeries is compressed more than 100 to 1 (%d bytes for %d), "
               "which is not read\n" % (bomb, stored, 131072 * 1000 * 16))
        times = os.path.join(work, "times.snirf")
        stored = compressed_zeros(times, "time", 300_000_000, 1, 1 << 20)
        expect("3x10^8 times for 100 rows", look(bin_dir, ["-o", "out", times], work), 1,
               "ordwell look: %s: /nirs/data1/time is compressed more than 100 to 1 (%d bytes for %d), "
               "which is not read\n" % (times, stored, 300_000_000 * 8))

        # A long recording (2^25 rows of two columns, 512 MiB of samples, compressed
        # about 50 to 1) is drawn from blocks of rows spread over it, within the limit.
        t = np.arange(65536)
        wave = np.stack([1 + np.round(np.sin(t * 2 * np.pi / 4096) * 64) / 64, 2 + np.round(np.cos(t * 2 * np.pi / 4096) * 64) / 64], 1)
        long_file = os.path.join(work, "long.snirf")
        compressed_zeros(long_file, "dataTimeSeries", 1 << 25, 2, 65536, wave)
        with h5py.File(long_file, "a") as f:
            del f["nirs/data1/time"]
            f["nirs/data1/time"] = np.array([0.0, 0.01])
        expect("a long recording", look(bin_dir, ["-o", "out", long_file], work), 0, "", "out/long.png\n")

        # 2,000 measurements: the first 1,024 traces are drawn, within the limit.
        with h5py.File(os.path.join(work, "many.snirf"), "w") as f:
            d = f.create_group("nirs/data1")
            d["dataTimeSeries"] = np.random.default_rng(1).standard_normal((2000, 2000))
            d["time"] = np.arange(2000) * 0.1
            for k in range(2000):
                ml = d.create_group("measurementList%d" % (k + 1))
                ml["sourceIndex"], ml["detectorIndex"] = np.int32(k // 2 + 1), np.int32(1)
                ml["wavelengthIndex"] = np.int32(k % 2 + 1)
        expect("2,000 measurements", look(bin_dir, ["-o", "out", "many.snirf"], work), 0, "", "out/many.png\n")

        # A FIFO given as FILE is refused at once, without waiting for a writer.
        fifo = os.path.join(work, "given.snirf")
        os.mkfifo(fifo)
        expect("FIFO as FILE", look(bin_dir, [fifo], work), 1, "ordwell look: %s: is not a regular file\n" % fifo)
        expect("folder as FILE", look(bin_dir, ["sub"], work), 1, "ordwell look: sub: is a folder, not a file\n")

        # The picture of a file would be the file itself: refused, the file unchanged.
        with good(os.path.join(work, "keep.png")):
            pass
        before = open(os.path.join(work, "keep.png"), "rb").read()
        expect("picture over its input", look(bin_dir, ["keep.png"], work), 1,
               'ordwell look: keep.png: not drawn: its picture "keep.png" is the file keep.png, given to be drawn\n')
        if open(os.path.join(work, "keep.png"), "rb").read() != before:
            failures.append("keep.png was changed")

        # Two files, one picture name: the second is refused as convert refuses them.
        for d in ("d1", "d2"):
            os.makedirs(os.path.join(work, d))
            with good(os.path.join(work, d, "rec.snirf"), rows=50 if d == "d1" else 60):
                pass
        expect("two files, one picture", look(bin_dir, ["-o", "out", "d1/rec.snirf", "d2/rec.snirf"], work), 1,
               'ordwell look: d2/rec.snirf: not drawn: its picture "out/rec.png" is that of d1/rec.snirf, '
               "drawn before\n", "out/rec.png\n")

        # What a killed run left beside the pictures goes with the next run; a live
        # process's hidden file stays.
        dead = subprocess.Popen(["true"])
        dead.wait()
        leftover = os.path.join(work, "out", ".ordwell-%d-0123456789abcdef.tmp" % dead.pid)
        alive = os.path.join(work, "out", ".ordwell-%d-0123456789abcdef.tmp" % os.getpid())
        for p in (leftover, alive):
            open(p, "w").close()
        expect("leftover of a dead run", look(bin_dir, ["-o", "out", "d2/rec.snirf"], work), 0, "", "out/rec.png\n")
        if os.path.exists(leftover) or not os.path.exists(alive):
            failures.append("leftover %s, live %s" % (os.path.exists(leftover), os.path.exists(alive)))

        # Data that is all NaN or infinite is drawn (the picture says so in the panel).
        data = np.full((100, 2), np.nan)
        data[:, 1] = np.inf
        with good(os.path.join(work, "nan.snirf"), data=data):
            pass
        expect("all NaN and infinite", look(bin_dir, ["-o", "out", "nan.snirf"], work), 0, "", "out/nan.png\n")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
