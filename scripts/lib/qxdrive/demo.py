"""The demo: a real installation of the sample product under Wine, clicked
through page by page, with a screenshot of every page and a summary of what
the installation left on the system.

Usage: python3 -m qxdrive.demo BUILD_DIR   (after scripts/build)
"""

import configparser
import sys
import time
from pathlib import Path

from .harness import REPO, Harness
from .products import Installers
from .session import InstallerError, InstallerRun
from .system_state import DEFAULT_INSTALL_DIR
PRODUCT_MB = 200
# The product window the installer starts stays this long.
PRODUCT_LIFETIME_MS = "5000"


def progress_share(picture, controls):
    """How far the installing page's bar is filled, 0 to 1."""
    left, top, width, height = controls["installing"]["p_progress"]
    row = top + height // 2
    filled = [picture.at(x, row) for x in range(left, left + width)]
    return sum(1 for red, _, blue in filled if blue > red + 60) / width


def click_through(run, shots):
    """Welcome, the custom page and back, install, finish; a screenshot of each."""
    run.wait_window()
    run.wait_page("welcome")
    run.screenshot(shots / "1-welcome.png")
    run.click("welcome", "btn_custom_install")
    run.wait_page("custom")
    run.screenshot(shots / "2-custom.png")
    run.click("custom", "btn_return")
    run.wait_page("welcome")
    run.click("welcome", "btn_install")
    started = time.monotonic()
    run.wait_page("installing", 60)
    run.screenshot(shots / "3-installing-start.png")
    run.wait_for(lambda: run.page() != "installing" or
                 progress_share(run.screen.capture(run.window), run.controls) >= 0.45,
                 "the progress bar to pass the middle", 600)
    if run.page() == "installing":
        run.screenshot(shots / "4-installing-middle.png")
    run.wait_page("finish", 600)
    seconds = time.monotonic() - started
    run.screenshot(shots / "5-finish.png")
    run.click("finish", "btn_Open")
    return seconds, run.wait_exit()


def folder_summary(folder):
    files = [path for path in folder.rglob("*") if path.is_file()]
    return len(files), sum(path.stat().st_size for path in files)


def same_files(product, installed):
    names = sorted(path.relative_to(product) for path in product.rglob("*") if path.is_file())
    return all((installed / name).is_file() and
               (installed / name).read_bytes() == (product / name).read_bytes() for name in names)


def report(state, product, call_log, seconds, exit_code):
    installed = state.path(DEFAULT_INSTALL_DIR)
    print()
    print(f"Install folder {DEFAULT_INSTALL_DIR} (in the prefix: {installed})")
    if installed.is_dir():
        count, size = folder_summary(installed)
        verdict = "identical to the product" if same_files(product, installed) else "DIFFERENT from the product"
        print(f"  {count} files, {size / 1048576:.1f} MiB, {verdict}")
    else:
        print("  missing")
    print("Uninstall entry HKLM\\...\\Uninstall\\VERezodadod (32-bit view):")
    for name, (kind, data) in (state.uninstall_values() or {}).items():
        print(f"  {name:16} {kind:10} {data}")
    print("Links:")
    for place, target in state.links().items():
        print(f"  {place}  ->  {target}")
    ini = state.report_folder() / "submitconfig.ini"
    print(f"Report {ini.name}:")
    if ini.is_file():
        config = configparser.ConfigParser()
        config.optionxform = str
        config.read_string(ini.read_bytes().decode("gbk"))
        for section in config.sections():
            for key, value in config[section].items():
                print(f"  [{section}] {key} = {value}")
    print("Programs the installer started (the stand-ins' call log):")
    if call_log.exists():
        for line in call_log.read_bytes().decode("gbk", "replace").splitlines():
            program, command = (line.split("\t") + [""])[:2]
            print(f"  {program:22} {command}")
    print(f"Work folder C:\\qxextract: {'still there' if state.work_folder().exists() else 'removed'}")
    print(f"From the install click to the finish page: {seconds:.1f} s")
    print(f"Exit code: {exit_code}")


def main(build):
    build = Path(build).resolve()
    harness = Harness(build)
    wine, state = harness.wine, harness.state
    installers = Installers(REPO, build, harness.probe, build)
    product = installers.kept_product(f"sample-product-{PRODUCT_MB}", PRODUCT_MB)
    print(f"Sample product of {PRODUCT_MB} MB with the stand-ins: {product}")
    setup = installers.installer(product, "Setup.exe")[0]
    print(f"Installer {setup}: {setup.stat().st_size / 1048576:.1f} MiB")
    shots = Path(build) / "screenshots"
    shots.mkdir(exist_ok=True)
    for old in shots.glob("*.png"):
        old.unlink()
    call_log = Path(build) / "demo-calls.log"
    call_log.unlink(missing_ok=True)
    state.reset()
    print(f"Installing on display {wine.display}; screenshots go to {shots}")
    run = InstallerRun(harness, setup,
                       {"QX_CALL_LOG": wine.windows_path(call_log),
                        "QX_PRODUCT_LIFETIME_MS": PRODUCT_LIFETIME_MS},
                       Path(build) / "demo-installer.log")
    try:
        seconds, exit_code = click_through(run, shots)
    except InstallerError as error:
        print(f"demo: {error}", file=sys.stderr)
        run.screenshot(shots / "failed.png")
        return 1
    finally:
        run.stop()
    for shot in sorted(shots.glob("*.png")):
        print(f"  {shot}")
    report(state, product, call_log, seconds, exit_code)
    return 0 if exit_code == 1 else 1


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
