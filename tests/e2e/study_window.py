#!/usr/bin/env python3
"""The study window as a user meets it, on a virtual display: `ordwell a.datx b.dat
bad.datx`, Ctrl+Return, then the SNIRF files of the good ones are in temp/ and the bad
one has none; a screenshot of the window with the first recording's picture.

usage: study_window.py ORDWELL_BIN_DIR SOURCE_DIR [SCREENSHOT.png]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from window_e2e import copy_study_files, press_until, start_display, wait_for, xwd_to_png

BIN, SRC = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SHOT = sys.argv[3] if len(sys.argv) > 3 else None


def main():
    work = tempfile.mkdtemp(prefix="ordwell-study-")
    try:
        xvfb, display = start_display(os.path.join(work, "xvfb.log"))
    except SystemExit:
        shutil.rmtree(work, ignore_errors=True)
        raise
    window = None
    window_log = os.path.join(work, "window.log")

    def output():
        return open(window_log, errors="replace").read()

    try:
        copy_study_files(SRC, work)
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
                         (window.returncode, output()))
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Ordwell"], env=env,
                               capture_output=True, text=True)
            found["id"] = r.stdout.split()[0] if r.returncode == 0 and r.stdout.split() else None
            return found["id"] is not None

        def not_shown():
            names = subprocess.run(["xdotool", "search", "--name", "."], env=env, capture_output=True, text=True)
            return "the window did not open; windows on the display: %r\nthe window's output:\n%s" % (
                names.stdout.split(), output())

        wait_for(window_shown, 120, not_shown)
        temp = os.path.join(work, "temp")

        def converted():
            return all(os.path.exists(os.path.join(temp, n)) for n in ("a.snirf", "b.snirf"))

        def batch_began():
            title = subprocess.run(["xdotool", "getwindowname", found["id"]], env=env, capture_output=True,
                                   text=True).stdout
            return "Converting" in title or "Done" in title or converted()

        def press():
            subprocess.run(["xdotool", "windowfocus", "--sync", found["id"]], env=env, check=False)
            subprocess.run(["xdotool", "key", "--window", found["id"], "ctrl+Return"], env=env, check=True)

        press_until(press, batch_began)  # a press during a batch is ignored
        wait_for(converted, 240, lambda: "temp/a.snirf and temp/b.snirf did not appear; the window's output:\n" +
                 output())
        if SHOT:
            time.sleep(3)  # the picture of the first recording is drawn
        if os.path.exists(os.path.join(temp, "bad.snirf")):
            sys.exit("FAIL: bad.datx was converted")
        if window.poll() is not None:
            sys.exit("FAIL: the window ended: " + output())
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
