"""One run of an installer: start it, wait for its window and pages, click
its controls, answer its message boxes, collect its exit code."""

import subprocess
import time

from . import pages


class InstallerError(AssertionError):
    pass


class InstallerRun:
    def __init__(self, harness, setup, env=None, log=None, args=()):
        self.wine, self.screen, self.probe = harness.wine, harness.screen, harness.probe
        self.controls = harness.controls
        self.process = self.wine.start(setup, *args, env=env, log=log)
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

    def wait_page(self, name, timeout=60, passing=None):
        """Waits until the window shows that page twice in a row (a picture
        taken while it redraws may pass for another page once). With
        `passing`, returns whether that page was seen on the way, once being
        enough: it may show for less than two looks on a loaded machine."""
        if not self.window:
            self.wait_window()
        deadline = time.monotonic() + timeout
        seen, last, passed = None, None, False
        while time.monotonic() < deadline and self.alive():
            seen = self.page()
            passed = passed or seen == passing
            if seen == name and last == name:
                return passed
            last = seen
            time.sleep(0.15)
        box = self.probe.message_box()
        raise InstallerError(
            f"page {name} did not come: the window shows {seen}, the installer "
            f"{'runs' if self.alive() else 'ended with ' + str(self.process.poll())}"
            + (f", a box says {box.text!r}" if box else ""))

    def stays_on(self, name, seconds):
        """Watches the window for that long: False as soon as it shows
        another page or the installer ends."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            seen = self.page()
            if not self.alive() or seen not in (name, None):
                return False
            time.sleep(0.15)
        return self.alive()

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
        except subprocess.TimeoutExpired:
            raise InstallerError(f"the installer did not end within {timeout} s") from None
        return self.exit_code

    # ---- acting

    def click(self, page, control):
        """Clicks the middle of a control of the page the window shows."""
        x, y = pages.centre(self.controls[page][control])
        if not self.screen.click(self.window, x, y):
            raise InstallerError(f"cannot click {control}: the window is gone")

    def key(self, name):
        if not self.screen.key(self.window, name):
            raise InstallerError(f"cannot press {name}: the window did not get the focus")

    def message_box(self, timeout=60):
        box = self.probe.wait_message_box(timeout, self.alive)
        if not box:
            raise InstallerError("no message box came")
        return box

    def answer(self, button):
        if not self.probe.answer(button):
            raise InstallerError(f"cannot press {button}: no message box")
        self.wait_for(lambda: self.probe.message_box() is None, "the message box to close", 30)

    def screenshot(self, path):
        return self.screen.save_png(self.window, path)

    def kill_when(self, condition, what, timeout=60):
        """Kills the installer as soon as `condition` holds, then waits for the
        programs it started. An extraction takes well under a second here,
        so it looks often; the installer ending first fails the step."""
        deadline = time.monotonic() + timeout
        while not condition():
            if not self.alive() or time.monotonic() > deadline:
                raise InstallerError(f"the installer did not reach {what}")
            time.sleep(0.002)
        self.stop()

    def stop(self):
        """Ends the installer if it still runs, then waits for the programs it started."""
        if self.alive():
            self.process.kill()
            self.process.wait()
        self.wine.wait_idle()
