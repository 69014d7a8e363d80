#!/usr/bin/env python3
"""The study window as a user meets it, on a virtual display: `ordwell a.datx b.dat
bad.datx`, Ctrl+Return, then the SNIRF files of the good ones are in temp/ and the bad
one has none; a screenshot of the window with the first recording's picture.

usage: study_window.py ORDWELL_BIN_DIR SOURCE_DIR [SCREENSHOT.png]
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

BIN, SRC = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SHOT = sys.argv[3] if len(sys.argv) > 3 else None
SKIP = 77  # the status ctest takes for a skip (SKIP_RETURN_CODE)


def wait_for(test, seconds, what):
    """what: the failure's words, or a function that gathers them when the wait is over."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return
        time.sleep(0.2)
    sys.exit("FAIL: " + (what() if callable(what) else what))


def xwd_to_png(xwd, png):
    """A 24/32-bit ZPixmap screen dump as a PNG file."""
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
            rgb = bytes(b for i in range(0, len(line), step) for b in (line[i + 2], line[i + 1], line[i]))
        else:  # (X) R G B
            rgb = bytes(b for i in range(0, len(line), step) for b in line[i + step - 3:i + step])
        rows.append(b"\0" + rgb)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(png, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def start_display(work):
    """A virtual display on a number the server picks itself; it writes the number once it takes clients."""
    read_end, write_end = os.pipe()
    log = open(os.path.join(work, "xvfb.log"), "wb")
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=log, stderr=log, pass_fds=(write_end,))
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
        # A machine that cannot run a display server at all has nothing to show a window on.
        print("SKIP: the virtual display did not start here:\n" + open(os.path.join(work, "xvfb.log")).read())
        shutil.rmtree(work, ignore_errors=True)
        sys.exit(SKIP)
    return xvfb, ":" + number.decode().strip()


def main():
    work = tempfile.mkdtemp(prefix="ordwell-study-")
    xvfb, display = start_display(work)
    window = None
    window_log = os.path.join(work, "window.log")
    try:
        examples = os.path.join(SRC, "examples")
        shutil.copytree(os.path.join(examples, "STD_POS3D"), os.path.join(work, "STD_POS3D"))
        shutil.copy(os.path.join(examples, "subject01.datx"), os.path.join(work, "a.datx"))
        shutil.copy(os.path.join(examples, "subject03.dat"), os.path.join(work, "b.dat"))
        with open(os.path.join(work, "bad.datx"), "w") as f:
            f.write("two\nlines\n")
        # The window on this display alone: no desktop session's bus, platform or style.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "DBUS_", "WAYLAND_", "XDG_", "GTK_", "DESKTOP_"))}
        env.update(DISPLAY=display, XDG_CONFIG_HOME=work, XDG_RUNTIME_DIR=work, LC_ALL="C.UTF-8",
                   QT_QPA_PLATFORM="xcb")
        with open(window_log, "wb") as log:
            window = subprocess.Popen([os.path.join(BIN, "ordwell"), "a.datx", "b.dat", "bad.datx"], cwd=work,
                                      env=env, stdout=log, stderr=log)
        found = {}

        def window_shown():
            if window.poll() is not None:
                sys.exit("FAIL: the window ended with status %d before it showed:\n%s" %
                         (window.returncode, open(window_log, errors="replace").read()))
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Ordwell"], env=env,
                               capture_output=True, text=True)
            found["id"] = r.stdout.split()[0] if r.returncode == 0 and r.stdout.split() else None
            return found["id"] is not None

        def not_shown():
            names = subprocess.run(["xdotool", "search", "--name", "."], env=env, capture_output=True, text=True)
            return ("the window did not open; windows on the display: %r\nthe window's output:\n%s" %
                    (names.stdout.split(), open(window_log, errors="replace").read()))

        wait_for(window_shown, 120, not_shown)
        temp = os.path.join(work, "temp")

        def converted():
            return all(os.path.exists(os.path.join(temp, n)) for n in ("a.snirf", "b.snirf"))

        def batch_began():
            title = subprocess.run(["xdotool", "getwindowname", found["id"]], env=env, capture_output=True,
                                   text=True).stdout
            return "Converting" in title or "Done" in title or converted()

        # A key pressed before the window takes input is lost on a busy machine: press
        # again until the batch shows that it began (a press during a batch is ignored).
        for _ in range(30):
            subprocess.run(["xdotool", "windowfocus", "--sync", found["id"]], env=env, check=False)
            subprocess.run(["xdotool", "key", "--window", found["id"], "ctrl+Return"], env=env, check=True)
            end = time.monotonic() + 5
            while time.monotonic() < end and not batch_began():
                time.sleep(0.2)
            if batch_began():
                break
        wait_for(converted, 240, lambda: "temp/a.snirf and temp/b.snirf did not appear; the window's output:\n" +
                 open(window_log, errors="replace").read())
        if SHOT:
            time.sleep(3)  # the picture of the first recording is drawn
        if os.path.exists(os.path.join(temp, "bad.snirf")):
            sys.exit("FAIL: bad.datx was converted")
        if window.poll() is not None:
            sys.exit("FAIL: the window ended: " + open(window_log, errors="replace").read())
        if SHOT:
            dump = os.path.join(work, "screen.xwd")
            subprocess.run(["xwd", "-id", found["id"], "-silent", "-out", dump], env=env, check=True)
            xwd_to_png(dump, SHOT)
        print("ok")
    finally:
        if window and window.poll() is None:
            window.terminate()
            window.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(work, ignore_errors=True)


main()
