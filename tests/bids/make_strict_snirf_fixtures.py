#!/usr/bin/env python3
"""Writes a SNIRF file that the BIDS reader accepts (good.snirf) and, for each case,
the same file with one field broken (CASE.snirf), into a folder.

usage: make_strict_snirf_fixtures.py FOLDER
"""
import os
import sys

import h5py
import numpy as np

STR = h5py.string_dtype(encoding="ascii", length=None)


def good(path, time_unit="s"):
    with h5py.File(path, "w") as f:
        f.create_dataset("formatVersion", data="1.1", dtype=STR)
        nirs = f.create_group("nirs")
        for key, value in (("SubjectID", "P07"), ("MeasurementDate", "2024-03-19"), ("MeasurementTime", "14:02:55"),
                           ("LengthUnit", "mm"), ("TimeUnit", time_unit)):
            nirs.create_dataset("metaDataTags/" + key, data=value, dtype=STR)
        data = nirs.create_group("data1")
        data["dataTimeSeries"] = np.ones((10, 2))
        data["time"] = np.arange(10) * 100.0
        for k, (s, d, w) in enumerate(((1, 2, 1), (2, 1, 2)), 1):
            ml = data.create_group("measurementList%d" % k)
            ml["sourceIndex"], ml["detectorIndex"], ml["wavelengthIndex"] = np.int32(s), np.int32(d), np.int32(w)
            ml["dataType"] = np.int32(1)
        probe = nirs.create_group("probe")
        probe["wavelengths"] = np.array([760.0, 850.0])
        probe["sourcePos2D"] = np.array([[0.0, 0.0], [60.0, 0.0]])
        probe["detectorPos2D"] = np.array([[30.0, 0.0], [30.0, 30.0]])
        probe["sourcePos3D"] = np.array([[0.0, 80.0, 40.0], [60.0, 75.0, 40.0]])
        probe["detectorPos3D"] = np.array([[30.0, 80.0, 42.0], [30.0, 70.0, 60.0]])
        probe["landmarkPos3D"] = np.array([[0.0, 90.0, 0.0], [0.0, -100.0, 0.0]])
        probe.create_dataset("landmarkLabels", data=np.array(["Nz", "Iz"], dtype=object), dtype=STR)
        stim = nirs.create_group("stim1")
        stim.create_dataset("name", data="tap", dtype=STR)
        stim["data"] = np.array([[200.0, 300.0, 1.0]])


def replace(f, path, value):
    del f[path]
    f[path] = value


CASES = {
    "hours": lambda f: replace(f, "nirs/metaDataTags/TimeUnit", "h"),
    "one_kind_3d": lambda f: f.__delitem__("nirs/probe/detectorPos3D"),
    "landmark_count": lambda f: replace(f, "nirs/probe/landmarkPos3D", np.array([[0.0, 90.0, 0.0]])),
    "half_index": lambda f: replace(f, "nirs/data1/measurementList2/sourceIndex", np.float64(1.5)),
    "nan_index": lambda f: replace(f, "nirs/data1/measurementList1/detectorIndex", np.float64(np.nan)),
    "huge_index": lambda f: replace(f, "nirs/data1/measurementList1/wavelengthIndex", np.float64(1e12)),
    "two_indices": lambda f: replace(f, "nirs/data1/measurementList1/dataType", np.array([1, 1], dtype=np.int32)),
    "text_index": lambda f: replace(f, "nirs/data1/measurementList1/sourceIndex", "1"),
    "times": lambda f: replace(f, "nirs/data1/time", np.arange(7.0)),
    "rows_3d": lambda f: replace(f, "nirs/probe/sourcePos3D", np.zeros((3, 3))),
    "beyond_probe": lambda f: replace(f, "nirs/data1/measurementList1/sourceIndex", np.int32(3)),
    "external_probe": lambda f: (f.__delitem__("nirs/probe"),
                                 f.__setitem__("nirs/probe", h5py.ExternalLink("good.snirf", "/nirs/probe"))),
    "no_subject": lambda f: f.__delitem__("nirs/metaDataTags/SubjectID"),
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    good(os.path.join(folder, "good.snirf"))
    good(os.path.join(folder, "milliseconds.snirf"), time_unit="ms")
    for name, breaks in CASES.items():
        path = os.path.join(folder, name + ".snirf")
        good(path)
        with h5py.File(path, "a") as f:
            breaks(f)


if __name__ == "__main__":
    main()
