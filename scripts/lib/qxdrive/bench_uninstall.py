"""Uninstall benchmark: the time `uninstall.exe /S` takes to remove a real
installation of the sample product, from its start until the install folder
is gone, against `cmd /c rmdir /s /q` deleting the same installed folder,
both under the same Wine in one run, side by side.

Usage: python3 -m qxdrive.bench_uninstall BUILD_DIR [--rounds N] [--size MB]
"""

import statistics
import subprocess
import time

from .bench_setup import BenchSetup
from .system_state import DEFAULT_INSTALL_DIR

UNINSTALLER = DEFAULT_INSTALL_DIR + r"\uninstall.exe"


def install(harness, setup):
    harness.state.reset()
    result = harness.wine.run(setup, "/S", timeout=600)
    harness.wine.wait_idle()
    if result.returncode != 0:
        raise RuntimeError(f"the silent install ended with {result.returncode}")
    subprocess.run(["sync"], check=True)


def wait_gone(folder, started):
    while folder.exists():
        if time.monotonic() - started > 600:
            raise RuntimeError(f"{folder} is still there")
        time.sleep(0.01)


def time_uninstaller(harness, setup):
    """Seconds from starting `uninstall.exe /S` until it has ended and the
    install folder is gone (the copy removes the last file after the
    starter's end)."""
    install(harness, setup)
    folder = harness.state.path(DEFAULT_INSTALL_DIR)
    started = time.monotonic()
    result = harness.wine.run(harness.state.path(UNINSTALLER), "/S", timeout=600)
    if result.returncode != 0:
        raise RuntimeError(f"uninstall.exe /S ended with {result.returncode}")
    wait_gone(folder, started)
    return time.monotonic() - started


def time_rmdir(harness, setup):
    """Seconds the whole `cmd /c rmdir /s /q` run takes on the installed folder."""
    install(harness, setup)
    folder = harness.state.path(DEFAULT_INSTALL_DIR)
    started = time.monotonic()
    harness.wine.run("cmd", "/c", "rmdir", "/s", "/q", DEFAULT_INSTALL_DIR, timeout=600)
    wait_gone(folder, started)
    return time.monotonic() - started


def main():
    sample = BenchSetup(__doc__)
    harness, product = sample.harness, sample.product
    setup = sample.installers.installer(product, "bench-uninstall-Setup.exe")[0]
    files = sum(1 for path in product.rglob("*") if path.is_file())
    print(f"Sample product: {sample.size} MB in {files} files, installed silently before each run")

    uninstalls, deletions = [], []
    for round_number in range(1, sample.rounds + 1):
        # Alternate which goes first, so neither always finds a warm cache.
        steps = [("uninstall", uninstalls), ("rmdir", deletions)]
        for label, results in steps if round_number % 2 else reversed(steps):
            timer = time_uninstaller if label == "uninstall" else time_rmdir
            results.append(timer(harness, setup))
        print(f"  round {round_number}: uninstall.exe /S {uninstalls[-1]:.2f} s, "
              f"cmd /c rmdir /s /q {deletions[-1]:.2f} s", flush=True)
    harness.state.reset()
    setup.unlink()

    uninstall = statistics.median(uninstalls)
    deletion = statistics.median(deletions)
    print(f"uninstall.exe /S, start to install folder gone: {uninstall:.2f} s (median of {sample.rounds})")
    print(f"cmd /c rmdir /s /q of the same folder, whole run: {deletion:.2f} s (median)")
    print(f"Ratio: {uninstall / deletion:.2f}; the uninstaller's fixed costs are its copy's "
          "start, the driver tool (waited for) and the wait for the starter to end")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
