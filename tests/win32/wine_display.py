#!/usr/bin/env python3
"""Windows programs with a window, run by Wine on a virtual display of their own.

Wine's desktop process keeps the display of the first program of a prefix, so the
window tests use a prefix of their own (ORDWELL_WINE_WINDOW_PREFIX, else one in the
temporary folder) and end its Wine server when they are done.

usage: wine_display.py PROGRAM.exe [ARGUMENT...]   runs it, with its exit status
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from window_e2e import start_display  # noqa: E402


class WineDisplay:
    """Xvfb on a free display number and the environment to run Wine on it."""

    def __enter__(self):
        prefix = os.environ.get("ORDWELL_WINE_WINDOW_PREFIX") or os.path.join(
            tempfile.gettempdir(), "ordwell-wine-window-%d" % os.getuid())
        self.log = os.path.join(tempfile.gettempdir(), "ordwell-xvfb-%d.log" % os.getpid())
        self.xvfb, self.display = start_display(self.log)
        self.env = dict(os.environ, DISPLAY=self.display, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env.pop("WAYLAND_DISPLAY", None)
        # A stale server of the prefix would keep an earlier display.
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        return self

    def wine(self, *arguments, **options):
        return subprocess.Popen(["wine"] + list(arguments), env=self.env, **options)

    def x(self, *command):
        return subprocess.run(list(command), env=self.env, capture_output=True, text=True)

    def __exit__(self, *_):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL, check=False)
        self.xvfb.terminate()
        self.xvfb.wait(10)
        os.remove(self.log)


if __name__ == "__main__":
    with WineDisplay() as screen:
        program = screen.wine(*sys.argv[1:])
        sys.exit(program.wait())
