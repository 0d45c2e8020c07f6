"""Install benchmark: the time from the click on the welcome page's install
button to the finish page, for a real installation of the sample product,
less the sequence's fixed sleeps, against the time 7-Zip's Windows console
takes to extract the same payload, both under the same Wine in one run.

Usage: python3 -m qxdrive.bench_install BUILD_DIR [--rounds N] [--size MB]
"""

import re
import statistics
import subprocess
import time
from pathlib import Path

from .bench_setup import BenchSetup
from .harness import REPO
from .session import InstallerRun
from .system_state import DEFAULT_INSTALL_DIR, remove
GOAL = 1.1
# Fixed sleeps between the click and the finish page with no earlier
# installation: after the kill list, after the VMware processes, before the
# worker, at the worker's start, after copying the report tool.
FIXED_SLEEPS_S = 0.3 + 0.2 + 0.3 + 1.0 + 0.3
SEVEN_ZIP_OUTPUT = r"C:\bench-7zz"


def archive_password():
    text = (REPO / "extract" / "archive_password.h").read_text()
    return re.search(r'kArchivePassword\[\] = "([^"]*)"', text).group(1)


def windows_7zz(build):
    cache = (Path(build) / "CMakeCache.txt").read_text()
    deps = Path(re.search(r"^QX_DEPS_FILE:FILEPATH=(.*)$", cache, re.M).group(1)).read_text()
    return Path(re.search(r'^set\(SEVENZIP_DIR "(.*)"\)$', deps, re.M).group(1)) / "bin" / "7zz.exe"


def time_installation(harness, setup, log):
    """Seconds from the install click to the first picture of the finish page.

    Capturing the window costs CPU the installer would otherwise have, so
    the screen is watched only once the install report has been written
    (submitconfig.ini appears), which is the sequence's last step before the
    finish page; until then a cheap look for that file every 20 ms."""
    harness.state.reset()
    subprocess.run(["sync"], check=True)
    report = harness.state.report_folder() / "submitconfig.ini"
    # The installer's output goes to a file: under Wine a character device
    # there (/dev/null) makes every line it prints cost a trip through the
    # console code, seconds in all.
    run = InstallerRun(harness, setup, {"QX_PRODUCT_LIFETIME_MS": "500"}, log)
    try:
        run.wait_window()
        run.wait_page("welcome")
        run.click("welcome", "btn_install")
        clicked = time.monotonic()
        while run.alive() and not report.exists() and time.monotonic() - clicked < 600:
            time.sleep(0.02)
        while run.alive() and time.monotonic() - clicked < 600:
            seen = time.monotonic()
            if run.page() == "finish":
                run.wait_page("finish")  # the same page again: no passing look
                return seen - clicked
        raise RuntimeError("the finish page did not come")
    finally:
        run.stop()


def time_seven_zip(wine, seven_zip, archive, password, state):
    """Seconds the whole `7zz.exe x` run takes, Wine's start of it included."""
    output = state.path(SEVEN_ZIP_OUTPUT)
    remove(output)
    subprocess.run(["sync"], check=True)
    started = time.monotonic()
    result = wine.run(seven_zip, "x", "-y", f"-p{password}", f"-o{SEVEN_ZIP_OUTPUT}",
                      wine.windows_path(archive), timeout=600)
    seconds = time.monotonic() - started
    remove(output)
    if result.returncode != 0:
        raise RuntimeError("7zz.exe failed: " + result.stdout.decode(errors="replace")[-500:])
    return seconds


def main():
    sample = BenchSetup(__doc__)
    build, harness, installers = sample.build, sample.harness, sample.installers
    wine, state = harness.wine, harness.state
    product = sample.product
    setup, archive_at, archive_size = installers.installer(product, "bench-Setup.exe")
    archive = build / "bench-payload.7z"
    archive.write_bytes(setup.read_bytes()[archive_at:archive_at + archive_size])
    seven_zip = windows_7zz(build)
    password = archive_password()
    print(f"Sample product: {sample.size} MB; installer {setup.stat().st_size} bytes, "
          f"its archive cut out to {archive.name} for 7zz.exe")

    installs, extractions = [], []
    for round_number in range(1, sample.rounds + 1):
        # Alternate which goes first, so neither always finds a warm cache.
        steps = [("install", installs), ("7zz", extractions)]
        for label, results in steps if round_number % 2 else reversed(steps):
            if label == "install":
                results.append(time_installation(harness, setup, build / "bench-installer.log"))
            else:
                results.append(time_seven_zip(wine, seven_zip, archive, password, state))
        print(f"  round {round_number}: click to finish page {installs[-1]:.2f} s, "
              f"7zz.exe x {extractions[-1]:.2f} s", flush=True)
    state.reset()
    setup.unlink()
    archive.unlink()

    install = statistics.median(installs)
    extraction = statistics.median(extractions)
    net = install - FIXED_SLEEPS_S
    ratio = net / extraction
    print(f"Install: {install:.2f} s from the click on btn_install to the first picture of the "
          f"finish page (median of {sample.rounds})")
    print(f"  less the fixed sleeps ({FIXED_SLEEPS_S:.1f} s): {net:.2f} s")
    print(f"7zz.exe x of the same payload under Wine, whole run: {extraction:.2f} s (median)")
    print(f"Ratio: {ratio:.2f} (goal: at most {GOAL}, {'met' if ratio <= GOAL else 'NOT met'})")
    print(f"Installed into {DEFAULT_INSTALL_DIR}; the finish page is detected by capturing the "
          "window (its pixels, see qxdrive/pages.py) once submitconfig.ini, the last step's "
          "file, has appeared")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
