#!/usr/bin/env python3
"""The Windows window under Wine, as a user meets it, on a virtual display.

`ordwell.exe` alone opens the form titled "Ordwell" with a client area of 695 x 321
(Wine's window on the display is the client area) and ends with status 0 at Alt+F4.
`ordwell.exe a.datx b.dat bad.datx` in a folder with the examples' library: Ctrl+Return
converts them, temp/a.snirf and temp/b.snirf appear and bad.snirf does not, and the
first recording's picture is drawn below the list; with SCREENSHOT.png, a picture of
the window.

usage: window_under_wine.py BIN_DIR SOURCE_DIR [SCREENSHOT.png]
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile

from wine_display import WineDisplay

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from window_e2e import copy_study_files, press_until, wait_for, xwd_rows, xwd_to_png  # noqa: E402

BIN, SRC = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SHOT = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
ORDWELL = os.path.join(BIN, "ordwell.exe")


def window_of(screen, program):
    found = {}

    def shown():
        if program.poll() is not None:
            sys.exit("FAIL: ordwell.exe ended before its window opened: status %d" % program.returncode)
        r = screen.x("xdotool", "search", "--onlyvisible", "--name", "Ordwell")
        found["id"] = r.stdout.split()[0] if r.returncode == 0 and r.stdout.split() else None
        return found["id"] is not None

    wait_for(shown, 180, "the window did not open")
    return found["id"]


def title_of(screen, window):
    return screen.x("xdotool", "getwindowname", window).stdout.strip()


def size_of(screen, window):
    """Its width and height ("Geometry: 695x321")."""
    info = screen.x("xdotool", "getwindowgeometry", window).stdout
    geometry = next(line for line in info.splitlines() if "Geometry:" in line).split(":")[1].strip()
    return tuple(int(n) for n in geometry.split("x"))


def press(screen, window, key):
    screen.x("xdotool", "windowactivate", "--sync", window)
    screen.x("xdotool", "windowfocus", "--sync", window)
    screen.x("xdotool", "key", key)


def close(screen, window, program):
    """Alt+F4 to the window, as a user closes it: the program ends with status 0."""
    if not press_until(lambda: press(screen, window, "alt+F4"), lambda: program.poll() is not None, 20):
        sys.exit("FAIL: the window did not close at Alt+F4")
    if program.returncode != 0:
        sys.exit("FAIL: ordwell.exe ended with status %d: %s" % (program.returncode, program.stderr.read().decode()))


@contextlib.contextmanager
def ordwell(screen, work, *files):
    program = screen.wine(ORDWELL, *files, cwd=work, stderr=subprocess.PIPE)
    try:
        yield program
    finally:
        if program.poll() is None:
            program.kill()


def the_form_alone(screen, work):
    with ordwell(screen, work) as program:
        window = window_of(screen, program)
        wait_for(lambda: title_of(screen, window) == "Ordwell", 20, "the title is not Ordwell")
        if size_of(screen, window) != (695, 321):
            sys.exit("FAIL: the client area is %dx%d, not 695x321" % size_of(screen, window))
        close(screen, window, program)


def coloured_pixels_below_list(dump):
    """The red and blue of the signals: the window's own colours are greys."""
    width, height, rows = xwd_rows(dump)
    count = 0
    for row in rows[int(height * 0.65):int(height * 0.95)]:
        for i in range(0, len(row), 3):
            if max(row[i:i + 3]) - min(row[i:i + 3]) > 60:
                count += 1
    return count


def the_study(screen, work):
    copy_study_files(SRC, work)
    temp = os.path.join(work, "temp")
    with ordwell(screen, work, "a.datx", "b.dat", "bad.datx") as program:
        window = window_of(screen, program)
        wait_for(lambda: size_of(screen, window)[1] > 321, 30, "the study did not open below the form")

        def converted():
            return all(os.path.exists(os.path.join(temp, n)) for n in ("a.snirf", "b.snirf"))

        def batch_began():
            title = title_of(screen, window)
            return "Converting" in title or converted()

        press_until(lambda: press(screen, window, "ctrl+Return"), batch_began)  # ignored during a batch
        wait_for(converted, 300, "temp/a.snirf and temp/b.snirf did not appear")
        wait_for(lambda: title_of(screen, window) == "Ordwell", 60, "the title did not come back after the batch")
        if os.path.exists(os.path.join(temp, "bad.snirf")):
            sys.exit("FAIL: bad.datx was converted")
        dump = os.path.join(work, "screen.xwd")

        def picture_drawn():
            subprocess.run(["xwd", "-id", window, "-silent", "-out", dump], env=screen.env, check=True)
            return coloured_pixels_below_list(dump) > 500

        wait_for(picture_drawn, 60, "no picture of the first recording below the list")
        if SHOT:
            xwd_to_png(dump, SHOT)
        close(screen, window, program)


def main():
    work = tempfile.mkdtemp(prefix="ordwell-wine-window-")
    try:
        with WineDisplay() as screen:
            os.mkdir(os.path.join(work, "alone"))
            the_form_alone(screen, os.path.join(work, "alone"))
            os.mkdir(os.path.join(work, "study"))
            the_study(screen, os.path.join(work, "study"))
        print("ok")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
