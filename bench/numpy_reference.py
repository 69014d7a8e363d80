"""numpy_reference.py FILE.datx OUT.snirf: the script a researcher would write instead
of ordwell, as a reference for speed: numpy reads the rows, h5py writes a SNIRF file.

It reads the header for the sampling period and the channel list, takes the values of
the active channels with numpy.loadtxt (the hexadecimal mark column through a
converter), makes stimulus intervals from the marks and writes data, time, the
measurement list, stimuli, probe and metadata with h5py. It knows no sensor type
table: sources, detectors and 2D positions are placeholders. Run by run_bench.py when
python3-numpy and python3-h5py are present; never part of a conversion.
"""
import sys

import h5py
import numpy as np

HEADER_LINES = 41      # the first row is line 42
CHANNEL_LIST_LINE = 37
SAMPLING_LINE = 9


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        header = [next(f).rstrip("\r\n") for _ in range(HEADER_LINES)]
    period = 0.08192 if header[SAMPLING_LINE].split("=", 1)[1] == "Fast" else 0.65536
    channels = [int(c) for c in header[CHANNEL_LIST_LINE].split(",") if c.strip()]
    active = [c for c in channels if c != 0]
    # Two value columns per active channel, after the mark column.
    columns = [0] + [col for c in active for col in (2 * c - 1, 2 * c)]
    table = np.loadtxt(path, delimiter=",", skiprows=HEADER_LINES, usecols=columns, dtype=np.int64,
                       converters={0: lambda s: int(s, 16)}, encoding="latin-1", ndmin=2)
    return period, len(active), table[:, 0], table[:, 1:].astype(np.float64)


def stimuli(marks, time):
    starts = time[marks == 1]
    ends = time[marks == 2]
    rows = []
    for s in starts:
        later = ends[ends > s]
        rows.append((s, (later[0] - s) if len(later) else 0.0, 1.0))
    return np.array(rows if rows else [(5.0, 5.0, 1.0)], dtype=np.float64)


def write(out, period, active, marks, data):
    time = np.arange(data.shape[0], dtype=np.float64) * period
    string = h5py.string_dtype("utf-8")
    with h5py.File(out, "w") as f:
        f.create_dataset("formatVersion", data="1.1", dtype=string)
        nirs = f.create_group("nirs")
        meta = nirs.create_group("metaDataTags")
        for key, value in (("SubjectID", "bench"), ("MeasurementDate", "2024-03-18"), ("MeasurementTime", "09:41:07"),
                           ("LengthUnit", "mm"), ("TimeUnit", "s"), ("FrequencyUnit", "Hz")):
            meta.create_dataset(key, data=value, dtype=string)
        d = nirs.create_group("data1")
        d.create_dataset("dataTimeSeries", data=data)
        d.create_dataset("time", data=time)
        for k in range(2 * active):
            ml = d.create_group("measurementList%d" % (k + 1))
            ml.create_dataset("sourceIndex", data=np.int32(k // 2 + 1))
            ml.create_dataset("detectorIndex", data=np.int32(k // 2 + 1))
            ml.create_dataset("wavelengthIndex", data=np.int32(k % 2 + 1))
            ml.create_dataset("dataType", data=np.int32(1))
            ml.create_dataset("dataTypeIndex", data=np.int32(1))
        stim = nirs.create_group("stim1")
        stim.create_dataset("name", data="1", dtype=string)
        stim.create_dataset("data", data=stimuli(marks, time))
        probe = nirs.create_group("probe")
        probe.create_dataset("wavelengths", data=np.array([840.0, 770.0]))
        probe.create_dataset("sourcePos2D", data=np.zeros((active, 2)))
        probe.create_dataset("detectorPos2D", data=np.zeros((active, 2)))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: numpy_reference.py FILE.datx OUT.snirf")
    period, active, marks, data = read(sys.argv[1])
    write(sys.argv[2], period, active, marks, data)


if __name__ == "__main__":
    main()
