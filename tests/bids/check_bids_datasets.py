#!/usr/bin/env python3
"""`ordwell bids` on the bundled examples: the datasets it makes must give 0 errors in
both engines of the BIDS validator, and every sidecar must agree with its SNIRF file,
read with h5py (and MNE-Python for the channel names).

usage: check_bids_datasets.py ORDWELL_BIN_DIR SOURCE_DIR
The validator is taken from ${ORDWELL_TOOLS_DIR:-$HOME/.cache/ordwell}/bids-validator,
where scripts/install_bids_validator.sh puts it.
"""
import csv
import filecmp
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import h5py
import numpy as np

import mne  # noqa: E402

mne.set_log_level("ERROR")

BIN, SRC = sys.argv[1], sys.argv[2]
ORDWELL = os.path.join(BIN, "ordwell")
EXAMPLES = os.path.join(SRC, "examples")
TOOLS = os.path.join(os.environ.get("ORDWELL_TOOLS_DIR") or os.path.expanduser("~/.cache/ordwell"), "bids-validator")
FAILURES = []
WARNINGS = {"classic": {}, "schema": {}}


def check(cond, what):
    if not cond:
        FAILURES.append(what)
        print("FAIL:", what)


def text(b):
    return b.decode() if isinstance(b, bytes) else str(b)


def tsv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def run_bids(base, *args, status=0):
    r = subprocess.run([ORDWELL, "bids", *args], cwd=base, capture_output=True, text=True, timeout=300)
    check(r.returncode == status, "ordwell bids %s: status %d, not %d\n%s" % (args, r.returncode, status, r.stderr))
    return r


def make_base(root, std_pos3d=True, drop_types=()):
    base = os.path.join(root, "base")
    os.makedirs(base)
    if std_pos3d:
        shutil.copytree(os.path.join(EXAMPLES, "STD_POS3D"), os.path.join(base, "STD_POS3D"))
        for t in drop_types:
            os.remove(os.path.join(base, "STD_POS3D", "nfri_mni_others_%s.csv" % t))
    return base


def example(name, root, as_name=None):
    """A copy of an example recording under another name (odd names included)."""
    path = os.path.join(root, as_name or name)
    shutil.copyfile(os.path.join(EXAMPLES, name), path)
    return path


USER = [os.path.join(EXAMPLES, "USR_POS3D", "subj02_mni_origin_01.csv"),
        os.path.join(EXAMPLES, "USR_POS3D", "subj02_mni_others_3x4_01.csv")]


# ---------------------------------------------------------------- the validator

def validator_env():
    env = dict(os.environ)
    env.update(DENO_DIR=os.path.join(TOOLS, "deno-dir"), DENO_NO_UPDATE_CHECK="1", NO_COLOR="1")
    return env


def validate(ds, label):
    classic = subprocess.run([os.path.join(TOOLS, "node_modules", ".bin", "bids-validator"), ds, "--json"],
                             capture_output=True, text=True, timeout=300, env=validator_env())
    try:
        issues = json.loads(classic.stdout)["issues"]
        for e in issues["errors"]:
            check(False, "%s: classic engine error %s: %s %s" % (label, e["key"], e.get("reason"),
                                                                [f.get("file", {}) and f["file"].get("relativePath")
                                                                 for f in e.get("files", [])][:3]))
        for w in issues["warnings"]:
            WARNINGS["classic"].setdefault(w["key"], set()).add(label)
    except (ValueError, KeyError) as e:
        check(False, "%s: classic engine gave no JSON (%s): %s %s" % (label, e, classic.stdout[-500:], classic.stderr[-500:]))
    schema = subprocess.run([os.path.join(TOOLS, "node_modules", ".bin", "deno"), "run", "-A",
                             os.path.join(TOOLS, "node_modules", "bids-validator", "dist", "validator",
                                          "bids-validator.js"), ds, "--json"],
                            capture_output=True, text=True, timeout=300, env=validator_env())
    try:
        for i in json.loads(schema.stdout)["issues"]["issues"]:
            key = i["code"] + ("/" + i["subCode"] if i.get("subCode") else "")
            if i["severity"] == "error":
                check(False, "%s: schema engine error %s at %s" % (label, key, i.get("location")))
            else:
                WARNINGS["schema"].setdefault(key, set()).add(label)
    except (ValueError, KeyError) as e:
        check(False, "%s: schema engine gave no JSON (%s): %s %s" % (label, e, schema.stdout[-500:], schema.stderr[-500:]))


# ---------------------------------------------------------------- agreement with the SNIRF

def agree(ds, own_positions=()):
    """Every recording of the dataset against its SNIRF file. own_positions: the
    optodes files (sub-X[_ses-Y][_acq-Z]) whose positions came from the subject's own files."""
    participants = [r["participant_id"] for r in tsv(os.path.join(ds, "participants.tsv"))]
    check(len(participants) == len(set(participants)), "%s: duplicate participants %s" % (ds, participants))
    recordings = 0
    for folder, _, files in os.walk(ds):
        for name in sorted(f for f in files if f.endswith("_nirs.snirf")):
            recordings += 1
            agree_recording(ds, folder, name, participants, own_positions)
    check(recordings > 0, "%s: no recording" % ds)


def agree_recording(ds, folder, name, participants, own_positions):
    path = os.path.join(folder, name)
    stem = name[:-len("_nirs.snirf")]
    entities = dict(part.split("-", 1) for part in stem.split("_"))
    where = os.path.relpath(path, ds)
    f = h5py.File(path, "r")
    nirs = f["nirs"]
    time = nirs["data1/time"][()]
    meta = {k: text(v[()]) for k, v in nirs["metaDataTags"].items()}
    sidecar = json.load(open(os.path.join(folder, stem + "_nirs.json")))

    check(np.isclose(sidecar["SamplingFrequency"], (len(time) - 1) / (time[-1] - time[0]), rtol=1e-12),
          "%s: SamplingFrequency %s" % (where, sidecar["SamplingFrequency"]))
    check(np.isclose(sidecar["RecordingDuration"], time[-1] - time[0], rtol=1e-12), "%s: RecordingDuration" % where)
    check(sidecar["TaskName"] == entities["task"], "%s: TaskName" % where)

    ml = [nirs["data1/measurementList%d" % k] for k in range(1, len(nirs["data1"]))
          if "measurementList%d" % k in nirs["data1"]]
    wavelengths = nirs["probe/wavelengths"][()]
    channels = tsv(os.path.join(folder, stem + "_channels.tsv"))
    check(sidecar["NIRSChannelCount"] == len(ml) == len(channels),
          "%s: %s channels in nirs.json, %d in the SNIRF, %d rows" % (where, sidecar["NIRSChannelCount"], len(ml), len(channels)))
    for m, row in zip(ml, channels):
        s, d, w = int(m["sourceIndex"][()]), int(m["detectorIndex"][()]), int(m["wavelengthIndex"][()])
        expect = {"name": "S%d_D%d %g" % (s, d, wavelengths[w - 1]), "type": "NIRSCWAMPLITUDE", "source": "S%d" % s,
                  "detector": "D%d" % d}
        check(int(m["dataType"][()]) == 1 and all(row[k] == v for k, v in expect.items()),
              "%s: channel row %s, expected %s" % (where, row, expect))
        check(float(row["wavelength_nominal"]) == wavelengths[w - 1], "%s: wavelength of %s" % (where, row["name"]))
    raw = mne.io.read_raw_snirf(path)
    check(raw.ch_names == [r["name"] for r in channels], "%s: MNE names the channels otherwise" % where)
    # Short channels from the optodes' distance (3D when the file has it, else the layout),
    # counted in nirs.json exactly as the column marks them; a count of 0 is left out.
    probe = nirs["probe"]
    kind = "Pos3D" if "sourcePos3D" in probe else "Pos2D"
    to_mm = {"mm": 1.0, "cm": 10.0, "m": 1000.0}[meta["LengthUnit"]]
    src, det = probe["source" + kind][()], probe["detector" + kind][()]
    want_short = ["true" if np.linalg.norm(src[int(m["sourceIndex"][()]) - 1] - det[int(m["detectorIndex"][()]) - 1])
                  * to_mm < 10.0 else "false" for m in ml]
    check([r.get("short_channel") for r in channels] == want_short, "%s: short_channel column" % where)
    check(sidecar.get("ShortChannelCount", 0) == want_short.count("true") and sidecar.get("ShortChannelCount") != 0,
          "%s: ShortChannelCount %s" % (where, sidecar.get("ShortChannelCount")))

    sources, detectors = len(nirs["probe/sourcePos2D"]), len(nirs["probe/detectorPos2D"])
    check(sidecar["NIRSSourceOptodeCount"] == sources and sidecar["NIRSDetectorOptodeCount"] == detectors,
          "%s: optode counts" % where)

    events = tsv(os.path.join(folder, stem + "_events.tsv"))
    stims = []
    for k in range(1, 100):
        if "stim%d" % k not in nirs:
            break
        data = nirs["stim%d/data" % k][()]
        stims += [(row[0], row[1], text(nirs["stim%d/name" % k][()]), row[2]) for row in np.atleast_2d(data) if len(row)]
    stims.sort(key=lambda e: e[0])
    check(len(events) == len(stims), "%s: %d events, %d stimuli" % (where, len(events), len(stims)))
    for e, (onset, duration, trial_type, value) in zip(events, stims):
        check(np.isclose(float(e["onset"]), onset, atol=1e-12) and np.isclose(float(e["duration"]), duration, atol=1e-12)
              and e["trial_type"] == trial_type and float(e["value"]) == value, "%s: event %s" % (where, e))

    probe = "_".join("%s-%s" % (k, entities[k]) for k in ("sub", "ses", "acq") if k in entities)
    optodes_path = os.path.join(folder, probe + "_optodes.tsv")
    coords_path = os.path.join(folder, probe + "_coordsystem.json")
    if "sourcePos3D" in nirs["probe"]:
        optodes = tsv(optodes_path)
        want = [("S%d" % (i + 1), "source", p) for i, p in enumerate(nirs["probe/sourcePos3D"][()])]
        want += [("D%d" % (i + 1), "detector", p) for i, p in enumerate(nirs["probe/detectorPos3D"][()])]
        check(len(optodes) == len(want) == sources + detectors, "%s: optode rows" % where)
        for row, (n, t, p) in zip(optodes, want):
            check(row["name"] == n and row["type"] == t and
                  np.allclose([float(row[c]) for c in "xyz"], p, atol=1e-9), "%s: optode %s, expected %s %s" % (where, row, n, p))
        coords = json.load(open(coords_path))
        check(coords["NIRSCoordinateSystem"] == "Other", "%s: coordinate system" % where)
        check(coords["NIRSCoordinateUnits"] == meta["LengthUnit"], "%s: units" % where)
        land = nirs["probe/landmarkPos3D"][()]
        ar_al = abs(land[2][0]) + abs(land[3][0])
        desc = coords["NIRSCoordinateSystemDescription"]
        check("AR-AL distance of %g %s" % (round(ar_al, 3), meta["LengthUnit"]) in desc, "%s: AR-AL in %r" % (where, desc))
        own = probe in own_positions
        check(("subject's own position files" in desc) == own and ("standard position library" in desc) != own,
              "%s: the positions' source in %r" % (where, desc))
        labels = [text(x) for x in nirs["probe/landmarkLabels"][()]]
        check(coords["AnatomicalLandmarkCoordinates"] == {l: list(p) for l, p in zip(labels, land)},
              "%s: landmarks" % where)
    else:
        check(not os.path.exists(optodes_path) and not os.path.exists(coords_path), "%s: optodes without 3D" % where)

    session = os.path.dirname(folder)
    scans_name = "_".join("%s-%s" % (k, entities[k]) for k in ("sub", "ses") if k in entities) + "_scans.tsv"
    scans = [r for r in tsv(os.path.join(session, scans_name)) if r["filename"] == "nirs/" + name]
    check(len(scans) == 1 and scans[0]["acq_time"] == meta["MeasurementDate"] + "T" + meta["MeasurementTime"],
          "%s: scans rows %s" % (where, scans))
    check("sub-" + entities["sub"] in participants, "%s: not in participants.tsv" % where)
    # Without --sub (the --sub labels here are numbers) the label is the letters and digits
    # of the file name, which the SNIRF keeps as SubjectID.
    if not entities["sub"].isdigit():
        check(entities["sub"] == re.sub("[^A-Za-z0-9]", "", meta["SubjectID"]),
              "%s: label %s for SubjectID %r" % (where, entities["sub"], meta["SubjectID"]))


# ---------------------------------------------------------------- the datasets

def built(tmp, label, args, own=(), base=None, copies=()):
    """One dataset from the examples: ordwell bids ROOT ARGS in a fresh base folder;
    copies: (example, name) pairs put into the base folder first."""
    root = os.path.join(tmp, label)
    os.makedirs(root)
    base = base or make_base(root)
    for example_name, as_name in copies:
        example(example_name, base, as_name)
    ds = os.path.join(root, "ds")
    for a in args:
        r = run_bids(base, ds, *a)
        for line in r.stdout.splitlines():
            snirf = os.path.basename(line)
            check(line.startswith(ds) and snirf.endswith("_nirs.snirf"), "%s: stdout line %r" % (label, line))
    validate(ds, label)
    agree(ds, own)
    return base, ds


def snapshot(ds):
    out = {}
    for folder, _, files in os.walk(ds):
        for n in files:
            with open(os.path.join(folder, n), "rb") as f:
                out[os.path.relpath(os.path.join(folder, n), ds)] = f.read()
    return out


def main():
    if not os.path.exists(os.path.join(TOOLS, "node_modules", ".bin", "bids-validator")):
        print("The BIDS validator is not installed in %s: run scripts/install_bids_validator.sh" % TOOLS)
        return 1
    tmp = tempfile.mkdtemp(prefix="ordwell-bids-")
    try:
        ex = lambda n: os.path.join(EXAMPLES, n)  # noqa: E731
        # The five datasets of the examples.
        base, ds = built(tmp, "standard", [("--task", "rest", ex("subject01.datx"))])
        check(filecmp.cmp(os.path.join(ds, "sub-subject01/nirs/sub-subject01_task-rest_nirs.snirf"),
                          os.path.join(base, "temp/subject01.snirf"), shallow=False), "standard: SNIRF not identical")
        before = snapshot(ds)
        run_bids(base, ds, "--task", "rest", ex("subject01.datx"))
        after = snapshot(ds)
        check(after.keys() == before.keys() and all(after[k] == before[k] for k in after if not k.endswith(".snirf")),
              "standard: a second run changed the dataset: %s" % [k for k in after if after[k] != before.get(k)])
        built(tmp, "own", [("--task", "rest", "--user", *USER, ex("subject02.datx"))], own=("sub-subject02",))
        built(tmp, "dat", [("--task", "rest", ex("subject03.dat"))])
        built(tmp, "runs", [("--task", "rest", "--sub", "01", "a.datx", "b.datx")],
              copies=[("subject01.datx", "a.datx"), ("subject01.datx", "b.datx")])
        built(tmp, "session", [("--task", "rest", "--sub", "01", "--ses", "1", ex("subject01.datx"))])

        # The user's description fills dataset_description.json, and the validators stop
        # asking for authors.
        given = {"Name": "Resting state, pilot", "Authors": ["A. Author", "B. Author"], "License": "CC0",
                 "Funding": ["Grant 12"]}
        described = os.path.join(tmp, "description.json")
        with open(described, "w") as f:
            json.dump(given, f)
        base, ds = built(tmp, "described", [("--description", described, "--task", "rest", ex("subject01.datx"))])
        description = json.load(open(os.path.join(ds, "dataset_description.json")))
        check(all(description.get(k) == v for k, v in given.items()) and description["DatasetType"] == "raw",
              "described: dataset_description.json %s" % description)
        check("described" not in WARNINGS["classic"].get("NO_AUTHORS", set()) and
              "described" not in WARNINGS["schema"].get("NO_AUTHORS/Authors", set()), "described: still no authors")
        with open(described, "w") as f:
            f.write('{"Name": "x", "Authors": "A. Author"}')
        r = run_bids(base, os.path.join(tmp, "described", "ds2"), "--description", described, "--task", "rest",
                     ex("subject01.datx"), status=2)
        check('"Authors" must be a list of texts' in r.stderr and described in r.stderr,
              "described: a bad description file: %r" % r.stderr)
        check(not os.path.exists(os.path.join(tmp, "described", "ds2")), "described: refused, yet a dataset was made")

        # A study: odd names, several subjects, sessions, runs, both position sources,
        # an acquisition label, a recording with the 2D layout only.
        base, ds = built(tmp, "study", [
            ("--task", "rest", "P 07-a.datx", "Q_08 (2).dat"),
            ("--task", "rest", "--sub", "09", "--ses", "pre", "--run", "3", "a.datx", "b.datx"),
            ("--task", "nback", "--sub", "09", "--ses", "post", "--acq", "small", "--user", *USER, ex("subject02.datx")),
            ("--task", "rest", "--sub", "10", ex("subject02.datx")),
        ], own=("sub-09_ses-post_acq-small",), copies=[("subject01.datx", "P 07-a.datx"), ("subject03.dat", "Q_08 (2).dat"),
                           ("subject01.datx", "a.datx"), ("subject01.datx", "b.datx")],
            base=make_base(os.path.join(tmp, "study-base"), drop_types=("3x4",)))
        check(os.path.exists(os.path.join(ds, "sub-P07a/nirs/sub-P07a_task-rest_nirs.snirf")), "study: P07a")
        check(os.path.exists(os.path.join(ds, "sub-09/ses-pre/nirs/sub-09_ses-pre_task-rest_run-4_nirs.snirf")),
              "study: runs from 3")
        check(not os.path.exists(os.path.join(ds, "sub-10/nirs/sub-10_optodes.tsv")), "study: 2D-only got optodes")
        coords = json.load(open(os.path.join(ds, "sub-09/ses-post/nirs/sub-09_ses-post_acq-small_coordsystem.json")))
        check("own position files" in coords["NIRSCoordinateSystemDescription"], "study: own positions")

        # A FILE that fails leaves the dataset as it was for it; the others go on.
        with open(os.path.join(base, "short.datx"), "w") as f:
            f.write("[Header]\n")
        before = snapshot(ds)
        r = run_bids(base, ds, "--task", "rest", "short.datx", ex("subject03.dat"), status=1)
        check("short.datx" in r.stderr and len(r.stdout.splitlines()) == 1, "study: failing FILE reported %r" % r.stderr)
        after = snapshot(ds)
        check(not any(k.startswith("sub-short") for k in after), "study: the failing FILE left files")
        check({k: v for k, v in after.items() if not k.startswith("sub-subject03") and k != "participants.tsv"} ==
              {k: v for k, v in before.items() if k != "participants.tsv"}, "study: other files changed")
        # Two FILEs of one subject with different probes need different acquisitions.
        r = run_bids(base, ds, "--task", "other", "--sub", "11", ex("subject01.datx"), ex("subject03.dat"), status=1)
        check("subject03.dat: its probe positions differ from those of " in r.stderr and "different --acq" in r.stderr,
              "study: probe clash not reported: %r" % r.stderr)
        r = run_bids(base, ds, "--task", "rest", "--sub", "bad-label", ex("subject03.dat"), status=2)
        validate(ds, "study")
        agree(ds, own_positions=("sub-09_ses-post_acq-small",))

        # Different probes of one subject, each under its --acq label as the refusal
        # advises: files of each probe and none without a label, which both engines
        # accept (a file without the label would be inherited beside the labelled one).
        base, ds = built(tmp, "acq", [
            ("--task", "rest", "--sub", "01", "--acq", "narrow", "a.datx", "b.datx"),
            ("--task", "rest", "--sub", "01", "--acq", "wide", "--run", "3", ex("subject03.dat")),
        ], copies=[("subject01.datx", "a.datx"), ("subject01.datx", "b.datx")])
        probe_files = sorted(n for n in os.listdir(os.path.join(ds, "sub-01/nirs")) if n.endswith(("_optodes.tsv", "_coordsystem.json")))
        check(probe_files == ["sub-01_acq-narrow_coordsystem.json", "sub-01_acq-narrow_optodes.tsv",
                              "sub-01_acq-wide_coordsystem.json", "sub-01_acq-wide_optodes.tsv"], "acq: %s" % probe_files)

        # A participants table saved by a spreadsheet program keeps its byte-order mark.
        root = os.path.join(tmp, "bom")
        os.makedirs(os.path.join(root, "ds"))
        with open(os.path.join(root, "ds", "participants.tsv"), "wb") as f:
            f.write(b"\xef\xbb\xbfparticipant_id\tage\nsub-subject03\t30\n")
        base = make_base(root)
        run_bids(base, os.path.join(root, "ds"), "--task", "rest", ex("subject01.datx"))
        run_bids(base, os.path.join(root, "ds"), "--task", "rest", ex("subject03.dat"))
        with open(os.path.join(root, "ds", "participants.tsv"), "rb") as f:
            check(f.read() == b"\xef\xbb\xbfparticipant_id\tage\nsub-subject03\t30\nsub-subject01\tn/a\n", "bom: table")
        validate(os.path.join(root, "ds"), "bom")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

    for engine, warnings in WARNINGS.items():
        print("%s engine warnings:" % engine)
        for key, labels in sorted(warnings.items()):
            print("  %s (%s)" % (key, ", ".join(sorted(labels))))
    print("%d failures" % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
