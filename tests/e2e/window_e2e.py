"""What the end-to-end tests of a window on a virtual display share: the study's
files, waiting for a condition, pressing a key until the window shows it took it, and
turning a screen dump into a PNG file."""
import os
import shutil
import struct
import sys
import time
import zlib


def wait_for(test, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return
        time.sleep(0.2)
    sys.exit("FAIL: " + what)


def copy_study_files(source_dir, work):
    """a.datx and b.dat from the examples, bad.datx that is too short, and the
    examples' library, in `work`."""
    examples = os.path.join(source_dir, "examples")
    shutil.copytree(os.path.join(examples, "STD_POS3D"), os.path.join(work, "STD_POS3D"))
    shutil.copy(os.path.join(examples, "subject01.datx"), os.path.join(work, "a.datx"))
    shutil.copy(os.path.join(examples, "subject03.dat"), os.path.join(work, "b.dat"))
    with open(os.path.join(work, "bad.datx"), "w") as f:
        f.write("two\nlines\n")


def press_until(press, taken, tries=30):
    """A key pressed before the window takes input is lost on a busy machine: press
    again until the window shows it took the key; true when it did."""
    for _ in range(tries):
        press()
        end = time.monotonic() + 5
        while time.monotonic() < end and not taken():
            time.sleep(0.2)
        if taken():
            return True
    return False


def xwd_rows(xwd):
    """A 24/32-bit ZPixmap screen dump: its width, height and rows of R G B bytes."""
    with open(xwd, "rb") as f:
        data = f.read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, bpp, stride, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
    if bpp not in (24, 32):
        sys.exit("FAIL: the screen dump has %d bits per pixel" % bpp)
    step = bpp // 8
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        line = pixels[y * stride:y * stride + step * width]
        if byte_order == 0:  # B G R (X)
            rows.append(bytes(b for i in range(0, len(line), step) for b in (line[i + 2], line[i + 1], line[i])))
        else:  # (X) R G B
            rows.append(bytes(b for i in range(0, len(line), step) for b in line[i + step - 3:i + step]))
    return width, height, rows


def xwd_to_png(xwd, png):
    """A 24/32-bit ZPixmap screen dump as a PNG file."""
    width, height, rows = xwd_rows(xwd)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(png, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(b"\0" + row for row in rows), 9)) + chunk(b"IEND", b""))
