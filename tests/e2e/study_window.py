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

from window_e2e import copy_study_files, press_until, wait_for, xwd_to_png

BIN, SRC = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SHOT = sys.argv[3] if len(sys.argv) > 3 else None


def main():
    work = tempfile.mkdtemp(prefix="ordwell-study-")
    display = ":%d" % (90 + os.getpid() % 500)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = None
    try:
        copy_study_files(SRC, work)
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=work, LC_ALL="C.UTF-8")
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("WAYLAND_DISPLAY", None)
        wait_for(lambda: subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0
                 if shutil.which("xdpyinfo") else os.path.exists("/tmp/.X11-unix/X" + display[1:]), 20,
                 "the virtual display did not start")
        window = subprocess.Popen([os.path.join(BIN, "ordwell"), "a.datx", "b.dat", "bad.datx"], cwd=work, env=env,
                                  stderr=subprocess.PIPE)
        found = {}

        def window_shown():
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Ordwell"], env=env,
                               capture_output=True, text=True)
            found["id"] = r.stdout.split()[0] if r.returncode == 0 and r.stdout.split() else None
            return found["id"] is not None

        wait_for(window_shown, 60, "the window did not open")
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
        wait_for(converted, 240, "temp/a.snirf and temp/b.snirf did not appear")
        if SHOT:
            time.sleep(3)  # the picture of the first recording is drawn
        if os.path.exists(os.path.join(temp, "bad.snirf")):
            sys.exit("FAIL: bad.datx was converted")
        if window.poll() is not None:
            sys.exit("FAIL: the window ended: " + window.stderr.read().decode())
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
