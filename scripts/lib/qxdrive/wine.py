"""The build's Wine: running Windows programs and mapping their paths."""

import os
import signal
import subprocess
import time
from pathlib import Path, PureWindowsPath


# Set in the environment of every program this driver starts. A Windows
# program's Unix process inherits its Unix parent's environment, so the
# mark tells the programs of this run from those of tests running beside
# it on the same prefix.
RUN_MARK = "QX_DRIVER_RUN"


class Wine:
    def __init__(self, build_dir):
        self.build = Path(build_dir).resolve()
        self.runner = self.build / "wine-run"
        self.prefix = self.build / "wine" / "prefix"
        self.display = subprocess.run([str(self.runner), "--display"], check=True,
                                      capture_output=True, text=True).stdout.strip()

    def environment(self, extra=None):
        env = dict(os.environ, DISPLAY=self.display, **{RUN_MARK: str(os.getpid())})
        env.update(extra or {})
        return env

    def run(self, program, *args, env=None, timeout=120, check=False):
        """Runs a console program to its end; its stdout as UTF-8 text."""
        return subprocess.run([str(self.runner), str(program), *map(str, args)],
                              capture_output=True, env=self.environment(env),
                              timeout=timeout, check=check, stdin=subprocess.DEVNULL)

    def start(self, program, *args, env=None, log=None):
        """Starts a program and returns at once; its output goes to `log`."""
        output = open(log, "wb") if log else subprocess.DEVNULL
        try:
            return subprocess.Popen([str(self.runner), str(program), *map(str, args)],
                                    stdout=output, stderr=subprocess.STDOUT,
                                    stdin=subprocess.DEVNULL, env=self.environment(env))
        finally:
            if log:
                output.close()

    def wait_idle(self, timeout=60):
        """Waits until every program this driver started has ended, with
        the programs they started in turn (wineserver keeps running)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not self.windows_processes():
                return True
            time.sleep(0.2)
        return False

    def kill_programs(self, name=None):
        """Kills the programs this driver started, or only those with that
        file name, as the system ends a program that hangs."""
        for pid, command in self.windows_processes():
            if name and PureWindowsPath(command).name.lower() != name.lower():
                continue
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass  # it ended by itself meanwhile

    def windows_processes(self):
        """Unix processes running Windows programs that this driver started,
        directly or not, apart from Wine's own services and the desktop
        keeper (started on demand, they may carry the mark too)."""
        services = ("services.exe", "winedevice.exe", "plugplay.exe", "explorer.exe",
                    "rpcss.exe", "svchost.exe", "desktop_keeper.exe", "conhost.exe",
                    "tabtip.exe", "wineserver")
        mark = f"{RUN_MARK}={os.getpid()}".encode()
        found = []
        for entry in Path("/proc").iterdir():
            if not entry.name.isdigit():
                continue
            try:
                environ = (entry / "environ").read_bytes()
                command = (entry / "cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
            except OSError:
                continue
            if mark not in environ.split(b"\0"):
                continue
            name = PureWindowsPath(command).name.lower()
            if name.endswith(".exe") and name not in services:
                found.append((int(entry.name), command))
        return found

    def windows_path(self, path):
        return "Z:" + str(Path(path).resolve()).replace("/", "\\")

    def unix_path(self, windows_path):
        """Where a path of the prefix (C:\\...) lies on this system."""
        path = PureWindowsPath(windows_path)
        if not path.drive or not path.root:
            raise ValueError(f"not a full Windows path: {windows_path!r}")
        drive = self.prefix / "dosdevices" / path.drive.lower()
        return Path(os.path.realpath(drive)).joinpath(*path.parts[1:])

