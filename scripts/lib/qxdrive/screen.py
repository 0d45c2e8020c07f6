"""The installer's window on the X display: finding it, looking at it,
clicking and typing into it with xdotool."""

import os
import subprocess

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
    # An X client that hangs (a display gone away, a loaded machine at its
    # worst) must fail the step, not hold the test until CTest's timeout.
    TOOL_TIMEOUT = 30
    # A spot of the window that is bare on every page: the pointer rests
    # there between clicks, so that no control keeps its hover look.
    REST = (603, 300)

    def __init__(self, display):
        self.display = display

    def _tool(self, *args):
        """Runs an X tool on the display; None when it did not end in time."""
        try:
            return subprocess.run([str(arg) for arg in args], capture_output=True,
                                  env=dict(os.environ, DISPLAY=self.display),
                                  timeout=self.TOOL_TIMEOUT)
        except subprocess.TimeoutExpired:
            return None

    def _xdotool(self, *args):
        result = self._tool("xdotool", *args)
        return result is not None and result.returncode == 0, \
            result.stdout.decode(errors="replace") if result else ""

    def find_window(self, title=WINDOW_TITLE):
        """The id of the visible window with that title, or None."""
        ids = self.find_windows(title)
        return ids[0] if ids else None

    def find_windows(self, title=WINDOW_TITLE):
        """The ids of every visible window with that title."""
        _, output = self._xdotool("search", "--onlyvisible", "--name", f"^{title}$")
        return output.split()

    def visible_windows(self):
        """The ids of every window mapped on the display now, whatever its title."""
        _, output = self._xdotool("search", "--onlyvisible", "--name", "")
        return set(output.split())

    def describe(self, window):
        """The window's id, title, size and the program that owns it, for a
        message about an unexpected window."""
        _, title = self._xdotool("getwindowname", window)
        _, pid = self._xdotool("getwindowpid", window)
        program = "?"
        try:
            with open(f"/proc/{pid.strip()}/cmdline", "rb") as cmdline:
                program = cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except (OSError, ValueError):
            pass
        return f"{window} {title.strip()!r} {self.geometry(window)} of {program!r}"

    def geometry(self, window):
        """(x, y, width, height) of the window, or None when it is gone."""
        done, output = self._xdotool("getwindowgeometry", "--shell", window)
        if not done:
            return None
        fields = dict(line.split("=", 1) for line in output.split() if "=" in line)
        return tuple(int(fields[name]) for name in ("X", "Y", "WIDTH", "HEIGHT"))

    def _import_window(self, window, *output):
        """ImageMagick's `import` of the window's part of the screen; the
        window's size and the finished run, or None."""
        where = self.geometry(window)
        return self._import_area(where, *output) if where else None

    def _import_area(self, area, *output):
        x, y, width, height = area
        result = self._tool("import", "-display", self.display, "-window", "root",
                            "-crop", f"{width}x{height}+{x}+{y}", "+repage", *output)
        if result is None or result.returncode != 0:
            return None
        return (width, height), result

    def capture(self, window):
        """A Picture of the window as it is on the screen now, or None."""
        imported = self._import_window(window, "-depth", "8", "rgb:-")
        return self._picture(imported)

    def capture_area(self, area):
        """A Picture of a part (x, y, width, height) of the screen, or None."""
        return self._picture(self._import_area(area, "-depth", "8", "rgb:-"))

    @staticmethod
    def _picture(imported):
        if not imported:
            return None
        (width, height), result = imported
        if len(result.stdout) != width * height * 3:
            return None
        return Picture(width, height, result.stdout)

    def save_png(self, window, path):
        return self._import_window(window, str(path)) is not None

    def click(self, window, x, y):
        """A left click at client position x, y of the window, the pointer
        moved to rest afterwards. One xdotool run: X keeps one client's
        requests in order, so the press and the release land on the control."""
        where = self.geometry(window)
        return bool(where) and self._xdotool(
            "mousemove", where[0] + x, where[1] + y, "click", "1",
            "mousemove", where[0] + self.REST[0], where[1] + self.REST[1])[0]

    def key(self, window, name):
        """Gives the window the keyboard focus, waits until X has given it,
        and presses the key: a key pressed before would go to another window."""
        return self._xdotool("windowfocus", "--sync", window, "key", name)[0]
