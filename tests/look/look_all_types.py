#!/usr/bin/env python3
"""`ordwell convert --look` on a recording of each of the sixteen sensor types with the
bundled standard position library, then on the bundled examples with the subject's own
positions and without any 3D positions: every conversion draws its picture beside
both copies (a 1600 x 1000 PNG), and MNE-Python finds the source-detector distances
of the position files plausible (about 30 mm, as a cap holds the optodes).

usage: look_all_types.py ORDWELL_BIN_DIR SOURCE_DIR
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

import numpy as np

sys.path.insert(0, os.path.join(sys.argv[2], "scripts"))
import make_examples  # noqa: E402

import mne  # noqa: E402

mne.set_log_level("ERROR")

BIN, SRC = sys.argv[1], sys.argv[2]
FAILURES = []
# Three types have more slots than pairs: a device switches the surplus slots off.
PAIRS = {6: 14, 7: 51, 11: 30}


def check(cond, what):
    if not cond:
        FAILURES.append(what)
        print("FAIL:", what)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def recording(rng, type_index, rows):
    name, slots, _ = make_examples.TYPES[type_index - 1]
    active = PAIRS.get(type_index, slots)
    channels = [k + 1 if k < active else 0 for k in range(slots)]
    marks = ["0"] * rows
    for start in range(10, rows, 80):
        marks[start] = "1"
        if start + 30 < rows:
            marks[start + 30] = "2"
    lines = make_examples.datx_header("Date= 2024/05/01 10:11:12", "Fast", name, "AUTO", "EVT1", "EVT2", channels)
    return lines + make_examples.datx_rows(rng, channels, rows, marks)


def convert_and_look(base, out, path, label, user=()):
    """Converts `path` with pictures; the SNIRF file's path, or None."""
    stem = os.path.splitext(os.path.basename(path))[0]
    result = subprocess.run([os.path.join(BIN, "ordwell"), "convert", "--look", "-o", out] + list(user) + [path],
                            cwd=base, capture_output=True, text=True)
    check(result.returncode == 0, "%s: exit %d: %s" % (label, result.returncode, result.stderr))
    if result.returncode != 0:
        return None
    snirf = result.stdout.strip()
    check(snirf == os.path.join(out, stem + ".snirf"), "%s: printed %r" % (label, snirf))
    for folder in (os.path.join(base, "temp"), out):
        picture = os.path.join(folder, stem + ".png")
        check(png_size(picture) == (1600, 1000), "%s: picture %s is %s" % (label, picture, png_size(picture)))
    return snirf


def check_distances(snirf, label, distances):
    raw = mne.io.read_raw_snirf(snirf, verbose="ERROR")
    d = mne.preprocessing.nirs.source_detector_distances(raw.info) * 1000.0
    distances[label] = d
    check(np.all((d > 18.0) & (d < 40.0)), "%s: source-detector distances %.1f to %.1f mm" % (label, d.min(), d.max()))
    check(25.0 < np.median(d) < 32.0, "%s: median distance %.1f mm" % (label, np.median(d)))


def main():
    rng = random.Random(13)
    distances = {}
    examples = os.path.join(SRC, "examples")
    with tempfile.TemporaryDirectory() as tmp:
        base = os.path.join(tmp, "base")
        out = os.path.join(tmp, "out")
        shutil.copytree(os.path.join(examples, "STD_POS3D"), os.path.join(base, "STD_POS3D"))
        for t in range(1, 17):
            name = make_examples.TYPES[t - 1][0]
            path = os.path.join(tmp, "type%02d.datx" % t)
            make_examples.write(path, recording(rng, t, 300))
            snirf = convert_and_look(base, out, path, name)
            if snirf:
                check_distances(snirf, name, distances)
        usr = os.path.join(examples, "USR_POS3D")
        snirf = convert_and_look(base, out, os.path.join(examples, "subject02.datx"), "own positions",
                                 ["--user", os.path.join(usr, "subj02_mni_origin_01.csv"),
                                  os.path.join(usr, "subj02_mni_others_3x4_01.csv")])
        if snirf:
            check_distances(snirf, "own positions", distances)
        shutil.rmtree(os.path.join(base, "STD_POS3D"))  # 2D only
        for example in ("subject01.datx", "subject03.dat"):
            convert_and_look(base, out, os.path.join(examples, example), example + " without 3D")
    for name, d in distances.items():
        print("%-10s %3d channels  %.1f to %.1f mm, median %.1f" % (name, len(d) // 2, d.min(), d.max(), np.median(d)))
    print("%d failed" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
