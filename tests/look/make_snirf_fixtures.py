#!/usr/bin/env python3
"""Writes SNIRF files the way other software writes them, and broken ones, into a
folder, for the tests of `ordwell look`.

usage: make_snirf_fixtures.py FOLDER

  ordinary.snirf    /nirs, amplitude at two wavelengths, 2D and 3D in mm, two stim
                    groups with names, one flat and one clipped channel, one spike
  groups.snirf      /nirs1 and /nirs2 (hyperscanning), 2D only in cm, time given as
                    start and spacing, float32 data, data stored channels x time,
                    a stimulus name in Latin-1
  hb.snirf          HbO/HbR (processed, dataTypeLabel), two data blocks, 3D only in
                    metres, aux channels, fixed-length strings, no stim, TimeUnit ms
  bare.snirf        only what a picture needs: no metaDataTags, no probe, no stim
  arrays.snirf      the measurement list as one group of arrays (measurementLists),
                    indices stored as floats, landmarks with a label column, labels
  as_doubles.snirf, as_big_endian.snirf: the same long recording with its numbers
                    stored as doubles, and as big-endian float32 and 16-bit integers
                    (converted in several strips per read)
  not_hdf5.snirf, no_nirs.snirf, no_data.snirf, no_source_index.snirf,
  wrong_columns.snirf, wrong_times.snirf: one thing missing or wrong each
"""
import os
import sys

import h5py
import numpy as np

STR = h5py.string_dtype(encoding="ascii", length=None)


def string(group, name, value):
    group.create_dataset(name, data=value, dtype=STR)


def meta(nirs, length_unit="mm", time_unit="s", subject="subj-7"):
    m = nirs.create_group("metaDataTags")
    for key, value in (("SubjectID", subject), ("MeasurementDate", "2023-11-02"), ("MeasurementTime", "13:14:15"),
                       ("LengthUnit", length_unit), ("TimeUnit", time_unit), ("FrequencyUnit", "Hz")):
        string(m, key, value)


def measurements(data, pairs, wavelengths=(1, 2), label=None, labels=None):
    """One measurementList per (pair, wavelength or label), pairs outermost."""
    k = 0
    for s, d in pairs:
        for w in (labels or wavelengths):
            k += 1
            ml = data.create_group("measurementList%d" % k)
            ml.create_dataset("sourceIndex", data=np.int32(s))
            ml.create_dataset("detectorIndex", data=np.int32(d))
            if labels:
                ml.create_dataset("wavelengthIndex", data=np.int32(0))
                ml.create_dataset("dataType", data=np.int32(99999))
                string(ml, "dataTypeLabel", w)
            else:
                ml.create_dataset("wavelengthIndex", data=np.int32(w))
                ml.create_dataset("dataType", data=np.int32(1))
                if label:
                    string(ml, "dataTypeLabel", label)
            ml.create_dataset("dataTypeIndex", data=np.int32(1))
    return k


def stim(nirs, index, name, rows):
    g = nirs.create_group("stim%d" % index)
    string(g, "name", name)
    g.create_dataset("data", data=np.array(rows, dtype=float))


def signals(rows, columns, seed):
    rng = np.random.default_rng(seed)
    t = np.arange(rows)[:, None]
    return 1.0 + 0.1 * np.sin(0.05 * t + rng.uniform(0, 6, columns)) + 0.01 * rng.standard_normal((rows, columns))


def ordinary(path):
    with h5py.File(path, "w") as f:
        string(f, "formatVersion", "1.1")
        nirs = f.create_group("nirs")
        meta(nirs)
        data = nirs.create_group("data1")
        pairs = [(1, 1), (2, 1), (2, 2), (1, 2)]
        columns = measurements(data, pairs)
        rows = 1000
        series = signals(rows, columns, 1)
        series[:, 2] = 0.75                 # S2-D1 at the first wavelength: flat
        series[300:500, 4] = series[:, 4].max() + 0.05  # S2-D2: 200 samples at its maximum
        series[700, 6] = 50.0               # S1-D2: one spike
        data.create_dataset("dataTimeSeries", data=series)
        data.create_dataset("time", data=np.arange(rows) * 0.1)
        probe = nirs.create_group("probe")
        probe.create_dataset("wavelengths", data=np.array([760.0, 850.0]))
        probe.create_dataset("sourcePos2D", data=np.array([[0.0, 0.0], [60.0, 0.0]]))
        probe.create_dataset("detectorPos2D", data=np.array([[30.0, 0.0], [30.0, 30.0]]))
        probe.create_dataset("sourcePos3D", data=np.array([[0.0, 80.0, 40.0], [60.0, 75.0, 40.0]]))
        probe.create_dataset("detectorPos3D", data=np.array([[30.0, 80.0, 42.0], [30.0, 70.0, 60.0]]))
        stim(nirs, 1, "rest", [[10.0, 5.0, 1.0], [40.0, 5.0, 1.0]])
        stim(nirs, 2, "tapping", [[20.0, 10.0, 1.0, 7.0]])
        stim(nirs, 3, "x" * 5000, [])  # a name far too long to show, and no events


def groups(path):
    with h5py.File(path, "w") as f:
        string(f, "formatVersion", "1.0")
        for g, subject in ((1, "left"), (2, "right")):
            nirs = f.create_group("nirs%d" % g)
            meta(nirs, length_unit="cm", subject=subject)
            data = nirs.create_group("data1")
            columns = measurements(data, [(1, 1), (1, 2), (2, 2)])
            series = signals(500, columns, g).astype(np.float32)
            data.create_dataset("dataTimeSeries", data=series.T)  # channels x time
            data.create_dataset("time", data=np.array([2.0, 0.05]))
            probe = nirs.create_group("probe")
            probe.create_dataset("wavelengths", data=np.array([690.0, 830.0]))
            probe.create_dataset("sourcePos2D", data=np.array([[0.0, 0.0], [6.0, 0.0]]))
            probe.create_dataset("detectorPos2D", data=np.array([[3.0, 0.0], [3.0, 3.0]]))
            if g == 1:
                stim(nirs, 1, "go", [[5.0, 2.0, 1.0]])
            else:  # a name in Latin-1, not UTF-8, as a fixed-length string
                s = nirs.create_group("stim1")
                s.create_dataset("name", data=np.bytes_(b"Stra\xdfe"))
                s.create_dataset("data", data=np.array([[5.0, 2.0, 1.0]]))


def hb(path):
    with h5py.File(path, "w") as f:
        f.create_dataset("formatVersion", data=np.bytes_("1.1"))  # fixed-length, as some writers do
        nirs = f.create_group("nirs")
        m = nirs.create_group("metaDataTags")
        for key, value in (("SubjectID", "hb01"), ("MeasurementDate", "unknown"), ("MeasurementTime", "unknown"),
                           ("LengthUnit", "m"), ("TimeUnit", "ms"), ("FrequencyUnit", "Hz")):
            m.create_dataset(key, data=np.bytes_(value))
        for block, pairs in ((1, [(1, 1), (1, 2)]), (2, [(2, 2)])):
            data = nirs.create_group("data%d" % block)
            columns = measurements(data, pairs, labels=("HbO", "HbR"))
            data.create_dataset("dataTimeSeries", data=signals(400, columns, block) * 1e-6)
            data.create_dataset("time", data=np.arange(400) * 100.0)  # milliseconds
        probe = nirs.create_group("probe")
        probe.create_dataset("wavelengths", data=np.array([], dtype=float))
        probe.create_dataset("sourcePos3D", data=np.array([[0.0, 0.08, 0.04], [0.06, 0.075, 0.04]]))
        probe.create_dataset("detectorPos3D", data=np.array([[0.03, 0.08, 0.042], [0.03, 0.07, 0.06]]))
        aux = nirs.create_group("aux1")
        string(aux, "name", "ACCEL_X")
        aux.create_dataset("dataTimeSeries", data=np.zeros((400, 1)))
        aux.create_dataset("time", data=np.arange(400) * 100.0)


def bare(path):
    with h5py.File(path, "w") as f:
        data = f.create_group("nirs/data1")
        columns = measurements(data, [(1, 1)])
        data.create_dataset("dataTimeSeries", data=signals(50, columns, 3))
        data.create_dataset("time", data=np.arange(50) * 0.5)


def arrays(path):
    with h5py.File(path, "w") as f:
        string(f, "formatVersion", "1.1")
        nirs = f.create_group("nirs")
        meta(nirs)
        data = nirs.create_group("data1")
        lists = data.create_group("measurementLists")
        lists.create_dataset("sourceIndex", data=np.array([1.0, 1.0, 2.0, 2.0]))
        lists.create_dataset("detectorIndex", data=np.array([1, 1, 1, 1], dtype=np.int32))
        lists.create_dataset("wavelengthIndex", data=np.array([1, 2, 1, 2], dtype=np.int32))
        lists.create_dataset("dataType", data=np.array([1, 1, 1, 1], dtype=np.int32))
        lists.create_dataset("dataTypeIndex", data=np.array([1, 1, 1, 1], dtype=np.int32))
        data.create_dataset("dataTimeSeries", data=signals(120, 4, 5))
        data.create_dataset("time", data=np.arange(120) * 0.25)
        probe = nirs.create_group("probe")
        probe.create_dataset("wavelengths", data=np.array([730.0, 850.0]))
        probe.create_dataset("sourcePos3D", data=np.array([[0.0, 80.0, 40.0], [60.0, 75.0, 40.0]]))
        probe.create_dataset("detectorPos3D", data=np.array([[30.0, 80.0, 42.0]]))
        probe.create_dataset("landmarkPos3D", data=np.array([[0.0, 90.0, 0.0, 1.0], [0.0, -100.0, 0.0, 2.0]]))
        probe.create_dataset("landmarkLabels", data=np.array(["Nz", "Iz"], dtype=object), dtype=STR)
        probe.create_dataset("sourceLabels", data=np.array(["Tx1", "Tx2"], dtype=object), dtype=STR)


def broken(folder):
    with open(os.path.join(folder, "not_hdf5.snirf"), "w") as f:
        f.write("this is text\n")
    with h5py.File(os.path.join(folder, "no_nirs.snirf"), "w") as f:
        string(f, "formatVersion", "1.1")
        f.create_group("data")
    with h5py.File(os.path.join(folder, "no_data.snirf"), "w") as f:
        meta(f.create_group("nirs"))
    with h5py.File(os.path.join(folder, "no_source_index.snirf"), "w") as f:
        data = f.create_group("nirs/data1")
        measurements(data, [(1, 1)])
        del data["measurementList2/sourceIndex"]
        data.create_dataset("dataTimeSeries", data=signals(10, 2, 4))
        data.create_dataset("time", data=np.arange(10.0))
    with h5py.File(os.path.join(folder, "wrong_columns.snirf"), "w") as f:
        data = f.create_group("nirs/data1")
        measurements(data, [(1, 1)])
        data.create_dataset("dataTimeSeries", data=signals(10, 3, 4))
        data.create_dataset("time", data=np.arange(10.0))
    with h5py.File(os.path.join(folder, "wrong_times.snirf"), "w") as f:
        data = f.create_group("nirs/data1")
        measurements(data, [(1, 1)])
        data.create_dataset("dataTimeSeries", data=signals(10, 2, 4))
        data.create_dataset("time", data=np.arange(7.0))


def stored_two_ways(folder):
    rows, pairs = 40000, [(s, d) for s in (1, 2, 3, 4) for d in (1, 2)]
    # Values float32 holds exactly: eighths of small integers.
    series = np.round(signals(rows, 2 * len(pairs), 3) * 800) / 8
    series[1000:1100, 3] = series[:, 3].max() + 1  # clipped
    for name, values, index, times in (("as_doubles.snirf", "<f8", "<i4", "<f8"),
                                       ("as_big_endian.snirf", ">f4", ">i2", ">f4")):
        with h5py.File(os.path.join(folder, name), "w") as f:
            string(f, "formatVersion", "1.1")
            nirs = f.create_group("nirs")
            meta(nirs)
            data = nirs.create_group("data1")
            k = 0
            for s, d in pairs:
                for w in (1, 2):
                    k += 1
                    ml = data.create_group("measurementList%d" % k)
                    for field, value in (("sourceIndex", s), ("detectorIndex", d), ("wavelengthIndex", w),
                                         ("dataType", 1), ("dataTypeIndex", 1)):
                        ml.create_dataset(field, data=np.array(value, dtype=index))
            data.create_dataset("dataTimeSeries", data=series.astype(values))
            data.create_dataset("time", data=(np.arange(rows) / 8).astype(times))
            nirs.create_group("probe").create_dataset("wavelengths", data=np.array([760.0, 850.0], dtype=values))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    ordinary(os.path.join(folder, "ordinary.snirf"))
    groups(os.path.join(folder, "groups.snirf"))
    hb(os.path.join(folder, "hb.snirf"))
    bare(os.path.join(folder, "bare.snirf"))
    arrays(os.path.join(folder, "arrays.snirf"))
    stored_two_ways(folder)
    broken(folder)


if __name__ == "__main__":
    main()
