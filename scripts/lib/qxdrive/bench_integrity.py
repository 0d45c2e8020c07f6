"""Integrity benchmark: how long the installer's check of its own file takes
on the 200 MB sample installer, against the whole time from the install
click to the finish page of a real installation of it, both under the
build's Wine.

Usage: python3 -m qxdrive.bench_integrity BUILD_DIR [--rounds N] [--size MB]
"""

import re
import statistics

from .bench_install import time_installation
from .bench_setup import BenchSetup
from .harness import REPO

GOAL = 0.05


def configured_flag():
    text = (REPO / "app" / "info.ini").read_text(encoding="utf-8")
    return re.search(r"^\[OFFSET_FLAG\][^\[]*?^flag\s*=\s*(\S+)", text, re.M | re.S).group(1)


def time_check(wine, bench, setup, runs):
    """(first, median) milliseconds of the check, each call on a fresh open."""
    result = wine.run(bench, wine.windows_path(setup), configured_flag(), runs, timeout=600)
    line = result.stdout.decode(errors="replace").strip()
    fields = dict(field.split("=", 1) for field in line.split())
    if result.returncode != 0 or fields.get("result") != "intact":
        raise RuntimeError("the check failed: " + line)
    return float(fields["first_ms"]), float(fields["median_ms"])


def main():
    sample = BenchSetup(__doc__)
    build, harness, installers = sample.build, sample.harness, sample.installers
    product = sample.product
    setup, _, _ = installers.installer(product, "bench-integrity-Setup.exe")
    bench = build / "tests" / "bench" / "integrity_bench.exe"
    print(f"Sample product: {sample.size} MB; installer {setup.stat().st_size} bytes")

    checks, installs = [], []
    for round_number in range(1, sample.rounds + 1):
        first, median = time_check(harness.wine, bench, setup, 5)
        checks.append(median)
        installs.append(time_installation(harness, setup, build / "bench-integrity.log"))
        print(f"  round {round_number}: check {first:.0f} ms first, {median:.0f} ms median of 5; "
              f"click to finish page {installs[-1]:.2f} s", flush=True)
    harness.state.reset()
    setup.unlink()

    check = statistics.median(checks) / 1000
    install = statistics.median(installs)
    share = check / install
    print(f"Check of the installer's file: {check * 1000:.0f} ms (median)")
    print(f"Click on btn_install to the finish page: {install:.2f} s (median of {sample.rounds}; "
          "the check itself ran in the background while the welcome page showed)")
    print(f"Share: {share * 100:.1f}% (goal: at most {GOAL * 100:.0f}%, "
          f"{'met' if share <= GOAL else 'NOT met'})")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
