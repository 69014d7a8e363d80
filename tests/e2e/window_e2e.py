"""What the end-to-end tests of a window on a virtual display share: the display
itself, the study's files, waiting for a condition, pressing a key until the window
shows it took it, and turning a screen dump into a PNG file."""
import os
import shutil
import struct
import subprocess
import sys
import time

SKIP = 77  # the status ctest takes for a skip (SKIP_RETURN_CODE)


def wait_for(test, seconds, what):
    """what: the failure's words, or a function that gathers them when the wait is over."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return
        time.sleep(0.2)
    sys.exit("FAIL: " + (what() if callable(what) else what))


def start_display(log_path):
    """Xvfb on a display number it picks itself; it writes the number once it takes
    clients, so no two tests share a display and none starts before it answers.
    Returns the server and ":N". A machine where no display server can run skips."""
    read_end, write_end = os.pipe()
    with open(log_path, "wb") as log:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], stdout=log, stderr=log, pass_fds=(write_end,))
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        part = os.read(read_end, 16)  # empty once the server has ended
        if not part:
            break
        number += part
    os.close(read_end)
    if not number.strip():
        xvfb.wait(10)
        print("SKIP: the virtual display did not start here:\n" + open(log_path, errors="replace").read())
        sys.exit(SKIP)
    return xvfb, ":" + number.decode().strip()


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
    """A 24/32-bit ZPixmap screen dump as a PNG file, written by Pillow."""
    from PIL import Image

    width, height, rows = xwd_rows(xwd)
    Image.frombytes("RGB", (width, height), b"".join(rows)).save(png)
