"""One run of an installer: start it, wait for its window and pages, click
its controls, answer its message boxes, collect its exit code."""

import time

from . import pages


class InstallerError(AssertionError):
    pass


class InstallerRun:
    def __init__(self, wine, screen, probe, controls, setup, env=None, log=None):
        self.wine, self.screen, self.probe = wine, screen, probe
        self.controls = controls
        self.process = wine.start(setup, env=env, log=log)
        self.window = None
        self.exit_code = None

    # ---- state

    def alive(self):
        return self.process.poll() is None

    def page(self):
        """The page the window shows now (None while covered or changing)."""
        if not self.window:
            return None
        return pages.classify(self.screen.capture(self.window))

    # ---- waiting

    def wait_window(self, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.alive():
            self.window = self.screen.find_window()
            if self.window:
                return self.window
            time.sleep(0.2)
        raise InstallerError(f"no window 'RIZededev' (installer {'running' if self.alive() else 'ended'})")

    def wait_page(self, name, timeout=60):
        """Waits until the window shows that page twice in a row."""
        if not self.window:
            self.wait_window()
        deadline = time.monotonic() + timeout
        seen, last = None, None
        while time.monotonic() < deadline and self.alive():
            seen = self.page()
            if seen == name and last == name:
                return
            last = seen
            time.sleep(0.15)
        box = self.probe.message_box()
        raise InstallerError(
            f"page {name} did not come: the window shows {seen}, the installer "
            f"{'runs' if self.alive() else 'ended with ' + str(self.process.poll())}"
            + (f", a box says {box.text!r}" if box else ""))

    def wait_for(self, condition, what, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.2)
        raise InstallerError(f"timed out waiting for {what}")

    def wait_exit(self, timeout=60):
        try:
            self.exit_code = self.process.wait(timeout)
        except Exception:
            raise InstallerError(f"the installer did not end within {timeout} s") from None
        return self.exit_code

    # ---- acting

    def click(self, page, control):
        """Clicks the middle of a control of the page the window shows."""
        x, y = pages.centre(self.controls[page][control])
        if not self.screen.click(self.window, x, y):
            raise InstallerError(f"cannot click {control}: the window is gone")
        self.screen.park_mouse(self.window)

    def key(self, name):
        self.screen.key(self.window, name)

    def message_box(self, timeout=60):
        box = self.probe.wait_message_box(timeout, self.alive)
        if not box:
            raise InstallerError("no message box came")
        return box

    def answer(self, button):
        if not self.probe.answer(button):
            raise InstallerError(f"cannot press {button}: no message box")
        self.wait_for(lambda: self.probe.message_box() is None, "the message box to close", 15)

    def screenshot(self, path):
        return self.screen.save_png(self.window, path)

    def stop(self):
        """Ends the installer if it still runs, then waits for the programs it started."""
        if self.alive():
            self.process.kill()
            self.process.wait()
        self.wine.wait_idle()
