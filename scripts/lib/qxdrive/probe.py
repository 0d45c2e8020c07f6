"""The Windows side of the tests' eyes and hands (tests/e2e/probe)."""

import subprocess
import time
from dataclasses import dataclass
from pathlib import Path

MESSAGE_BOX_TITLE = "Quxlan苹果桌面版 安装"
UNINSTALL_ROOT = r"SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall"


@dataclass
class MessageBox:
    title: str
    buttons: str  # "OK" or "OK,Cancel"
    text: str
    # None, or where the icon is on the screen: (left, top, width, height)
    icon: tuple = None


class Probe:
    def __init__(self, wine, program):
        self.wine = wine
        self.program = program
        self._folders = None

    def _run(self, *args):
        result = self.wine.run(self.program, *args)
        return result.returncode == 0, result.stdout.decode("utf-8", "replace").replace("\r", "")

    def message_box(self):
        """The message box shown now, or None."""
        done, output = self._run("box")
        if not done:
            return None
        title, buttons, icon, text = (output.rstrip("\n").split("\n", 3) + ["", "", ""])[:4]
        place = None if icon in ("none", "") else tuple(int(number) for number in icon.split(","))
        return MessageBox(title, buttons, text, place)

    def wait_message_box(self, timeout=60, alive=lambda: True):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and alive():
            box = self.message_box()
            if box:
                return box
            time.sleep(0.3)
        return None

    def answer(self, button):
        return self._run("answer", button)[0]

    def pick_folder(self, name, timeout=60):
        """Waits for the folder dialog, picks `name` among its visible items."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self._run("pick-folder", name)[0]:
                return True
            time.sleep(0.3)
        return False

    def folders(self):
        """Shell folders of the prefix's user by name (desktop, programs,
        startup, appdata, common_appdata, temp, ...), as Windows paths."""
        if self._folders is None:
            done, output = self._run("folders")
            if not done:
                raise RuntimeError("the probe cannot read the shell folders")
            self._folders = dict(line.split("\t", 1) for line in output.splitlines() if line)
        return self._folders

    def link_target(self, windows_path):
        done, output = self._run("link", windows_path)
        return output.strip() if done else None

    def registry_values(self, key, view=32):
        """{name: (type, data)} of HKLM\\key, or None when it is missing."""
        done, output = self._run("values", view, key)
        if not done:
            return None
        values = {}
        for line in output.splitlines():
            name, kind, data = (line.split("\t", 2) + ["", ""])[:3]
            values[name] = (kind, data)
        return values

    def delete_key(self, key, view=32):
        return self._run("delete-key", view, key)[0]

    def set_text(self, key, name, text, view=32):
        return self._run("set-text", view, key, name, text)[0]

    def patch_resource(self, source, target, kind, number, data_file):
        return self._run("patch-resource", self.wine.windows_path(source),
                         self.wine.windows_path(target), kind, number,
                         self.wine.windows_path(data_file))[0]

    def hold(self, windows_path, work, timeout=60):
        """Starts a probe that keeps the file open, shared with no one, and
        returns once it is open: a FileHold to release it with."""
        hold = FileHold(self, windows_path, Path(work))
        deadline = time.monotonic() + timeout
        while not hold.holding():
            if hold.process.poll() is not None or time.monotonic() > deadline:
                hold.release()
                raise RuntimeError(f"the probe could not hold {windows_path}")
            time.sleep(0.1)
        return hold


class FileHold:
    """A probe holding a file open until released; usable in a `with`."""

    def __init__(self, probe, windows_path, work):
        self.wine = probe.wine
        self.marker = work / "release-hold"
        self.log = work / "hold.log"
        self.marker.unlink(missing_ok=True)
        self.process = self.wine.start(probe.program, "hold", windows_path,
                                       self.wine.windows_path(self.marker), log=self.log)

    def holding(self):
        return self.log.exists() and b"held" in self.log.read_bytes()

    def release(self, timeout=60):
        """Lets the file go; True when the probe held it until now."""
        self.marker.touch()
        try:
            return self.process.wait(timeout) == 0
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return False
        finally:
            self.marker.unlink(missing_ok=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.process.poll() is None:
            self.release()
