"""Journal benchmark: how long the install journal of an installation of
the 200 MB sample takes to write (every folder and file noted as the
extraction notes them, the links, the pin, the run begun and finished),
against the whole time from the install click to the finish page of a real
installation of the same sample, both under the build's Wine, in one run.

Usage: python3 -m qxdrive.bench_journal BUILD_DIR [--rounds N] [--size MB]
"""

import statistics

from .bench_install import time_installation
from .bench_setup import BenchSetup

GOAL = 0.05
# Where the benchmark writes its journals: beside, not in, the install folder.
BENCH_DIR = r"C:\qx-journal-bench"


def time_journal(wine, bench, product, runs):
    """(fields of the bench line) for a journal of the product's files."""
    result = wine.run(bench, wine.windows_path(product), BENCH_DIR, runs, timeout=600)
    line = result.stdout.decode(errors="replace").strip()
    if result.returncode != 0:
        raise RuntimeError("the journal benchmark failed: " + line + result.stderr.decode(errors="replace"))
    return dict(field.split("=", 1) for field in line.split())


def main():
    sample = BenchSetup(__doc__)
    build, harness, installers = sample.build, sample.harness, sample.installers
    product = sample.product
    setup, _, _ = installers.installer(product, "bench-journal-Setup.exe")
    bench = build / "tests" / "bench" / "journal_bench.exe"
    print(f"Sample product: {sample.size} MB; installer {setup.stat().st_size} bytes")

    journals, installs = [], []
    fields = {}
    for round_number in range(1, sample.rounds + 1):
        fields = time_journal(harness.wine, bench, product, 5)
        journals.append(float(fields["median_ms"]))
        installs.append(time_installation(harness, setup, build / "bench-journal.log"))
        print(f"  round {round_number}: journal {float(fields['first_ms']):.1f} ms first, "
              f"{journals[-1]:.1f} ms median of 5; click to finish page {installs[-1]:.2f} s",
              flush=True)
    harness.state.reset()
    setup.unlink()

    journal = statistics.median(journals) / 1000
    install = statistics.median(installs)
    share = journal / install
    print(f"Journal of {fields['files']} files and {fields['folders']} folders: "
          f"{fields['records']} records, {int(fields['journal_bytes'])} bytes")
    print(f"Writing it: {journal * 1000:.1f} ms (median)    "
          f"click on btn_install to the finish page: {install:.2f} s (median of {sample.rounds}, "
          "the journal included)")
    print(f"Share: {share * 100:.2f}% (goal: at most {GOAL * 100:.0f}%, "
          f"{'met' if share <= GOAL else 'NOT met'})")
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
