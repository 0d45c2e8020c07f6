"""The installer's window on the X display: finding it, looking at it,
clicking and typing into it with xdotool."""

import subprocess
import time

WINDOW_TITLE = "RIZededev"


class Picture:
    """An RGB picture of the window's client area."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        index = (y * self.width + x) * 3
        return tuple(self.pixels[index:index + 3])

    def share(self, box, test, step=3):
        """The share of the pixels in box (left, top, right, bottom) that pass
        `test`, looking at every `step`-th pixel of every `step`-th row."""
        left, top, right, bottom = box
        points = [(x, y) for y in range(top, bottom, step) for x in range(left, right, step)]
        return sum(1 for x, y in points if test(self.at(x, y))) / len(points)


class Screen:
    def __init__(self, display):
        self.display = display

    def _xdotool(self, *args, check=False):
        return subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True,
                              env={"DISPLAY": self.display, "PATH": "/usr/bin:/bin"}, check=check)

    def find_window(self, title=WINDOW_TITLE):
        """The id of the visible window with that title, or None."""
        result = self._xdotool("search", "--onlyvisible", "--name", f"^{title}$")
        ids = result.stdout.split()
        return ids[0] if ids else None

    def geometry(self, window):
        """(x, y, width, height) of the window, or None when it is gone."""
        result = self._xdotool("getwindowgeometry", "--shell", window)
        if result.returncode != 0:
            return None
        fields = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        return tuple(int(fields[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))

    def capture(self, window):
        """A Picture of the window as it is on the screen now, or None."""
        where = self.geometry(window)
        if not where:
            return None
        x, y, width, height = where
        result = subprocess.run(
            ["import", "-display", self.display, "-window", "root",
             "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
            capture_output=True)
        if result.returncode != 0 or len(result.stdout) != width * height * 3:
            return None
        return Picture(width, height, result.stdout)

    def save_png(self, window, path):
        where = self.geometry(window)
        if not where:
            return False
        x, y, width, height = where
        return subprocess.run(
            ["import", "-display", self.display, "-window", "root",
             "-crop", f"{width}x{height}+{x}+{y}", "+repage", str(path)],
            capture_output=True).returncode == 0

    def click(self, window, x, y):
        """A left click at client position x, y of the window."""
        where = self.geometry(window)
        if not where:
            return False
        self._xdotool("mousemove", where[0] + x, where[1] + y)
        time.sleep(0.05)
        return self._xdotool("click", "1").returncode == 0

    def park_mouse(self, window):
        """Moves the pointer to a spot of the window that is bare on every
        page, so that no control keeps its hover look."""
        where = self.geometry(window)
        if where:
            self._xdotool("mousemove", where[0] + 603, where[1] + 300)

    def key(self, window, name):
        """Gives the window the keyboard focus and presses the key."""
        self._xdotool("windowfocus", window)
        time.sleep(0.05)
        return self._xdotool("key", name).returncode == 0
