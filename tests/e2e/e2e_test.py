#!/usr/bin/env python3
"""End-to-end tests: real installers built with mkinstaller run under Wine,
driven with real clicks and keys on the X display, and judged by what they
leave on the system: files, registry, links, the stand-ins' calls, the
report, the work folder and the exit code.

Usage: e2e_test.py --build BUILD_DIR --probe E2E_PROBE_EXE [CASE...]
"""

import argparse
import shutil
import sys
import tempfile
import time
import traceback
from pathlib import Path, PureWindowsPath

REPO = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(REPO / "scripts" / "lib"))

from install_checks import (PRODUCT_LINK, QUESTION_ICON, Checks, check_driver_tools,  # noqa: E402
                            check_installed_files, check_links, check_nothing_installed,
                            check_pin, check_report, check_uninstall_entry,
                            check_work_folder_gone, expect_box, expect_exit, red_text_shown)
from fault_cases import FAULT_CASES, fault_installers  # noqa: E402
from locale_cases import build_locale_installers, run_locale_cases  # noqa: E402
from qxdrive.harness import Harness  # noqa: E402
from refusal_cases import REFUSAL_CASES, forget_developer_edition  # noqa: E402
from qxdrive.products import Installers  # noqa: E402
from signing_cases import add_signed_installers, signing_cases  # noqa: E402
from silent_cases import DAMAGED_TEXT, LOG_FILE, SILENT_DIR, silent_cases  # noqa: E402
from uninstall_cases import UNINSTALL_CASES, uninstall_installers  # noqa: E402
from qxdrive.session import InstallerError, InstallerRun  # noqa: E402
from qxdrive.system_state import (DEFAULT_INSTALL_DIR, DISPLAY_NAME, UNINSTALL_KEY,  # noqa: E402
                                  remove)

AGREEMENT_TEXT = "请选择同意《Quxlan服务协议》！"
CLOSE_TEXT = "模拟器正在安装，\n确定要关闭模拟器吗?"
VMWARE_FAILED_TEXT = "VMware14安装失败,请稍后再次自行手动安装!"
ERROR_CLOSING_LINE = "请重启电脑后再次安装，程序退出!"
# The stand-in product closes its window after this long, so that no product
# process outlives a case.
PRODUCT_LIFETIME_MS = "1500"
INSTALL_TIMEOUT = 120
# Long enough for a wrong page change or an early end to show on a loaded
# machine.
STEADY_SECONDS = 2


class Context:
    """What every case uses: the harness (Wine, the screen, the probe, the
    prefix's state) and the installers."""

    def __init__(self, args, work):
        self.harness = Harness(args.build, args.probe)
        self.wine, self.screen = self.harness.wine, self.harness.screen
        self.probe, self.state = self.harness.probe, self.harness.state
        self.work = work
        self.call_log = work / "calls.log"
        self.failures_dir = Path(args.build) / "e2e-failures"
        self.installers = {}
        self.products = {}

    def build_installers(self, locales=False):
        factory = Installers(REPO, self.wine.build, self.probe, self.work)
        if locales:
            build_locale_installers(self, factory)
            return
        product = factory.product("product")
        vmware_product = factory.product("product-vmware", vmware=True)
        standard, offset, size = factory.installer(product, "Setup.exe")
        self.products = {"standard": product, "vmware": vmware_product}
        self.installers = {
            "standard": standard,
            "vmware": factory.installer(vmware_product, "SetupVMware.exe")[0],
            "small_disk": factory.installer(
                product, "SetupSmallDisk.exe",
                factory.stub_with_setting("stub-small-disk.exe", "MIN_INSTALL_SPACE", "size_GB",
                                          "999999"))[0],
            "broken_library": factory.installer(
                product, "SetupBrokenLibrary.exe",
                factory.stub_with_broken_library("stub-broken-library.exe"))[0],
            "corrupted": factory.corrupted(standard, offset, "SetupCorrupted.exe"),
            "truncated": factory.truncated(standard, offset, "SetupTruncated.exe"),
            **fault_installers(factory, standard, offset, size),
        }
        # Damage that the installer's own checksum does not see: the
        # extraction has to meet it.
        self.installers["corrupted_restamped"] = factory.restamped(
            self.installers["corrupted"], "SetupCorruptedRestamped.exe")
        self.installers["truncated_restamped"] = factory.restamped(
            self.installers["truncated"], "SetupTruncatedRestamped.exe")
        add_signed_installers(self, factory)
        self.installers.update(uninstall_installers(self, factory))

    def start(self, installer="standard", env=None):
        environment = {"QX_CALL_LOG": self.wine.windows_path(self.call_log),
                       "QX_PRODUCT_LIFETIME_MS": PRODUCT_LIFETIME_MS}
        environment.update(env or {})
        run = InstallerRun(self.harness, self.installers[installer], environment,
                           self.work / "installer.log")
        run.wait_window()
        run.wait_page("welcome")
        return run

    def calls(self):
        """[(program, command line, folder)] the stand-ins recorded."""
        if not self.call_log.exists():
            return []
        lines = self.call_log.read_bytes().decode("gbk", "replace").split("\r\n")
        return [tuple((line.split("\t") + ["", ""])[:3]) for line in lines if line]

    def called(self, program):
        return [call for call in self.calls() if call[0].lower() == program.lower()]


def install(checks, run, page="welcome"):
    """Presses the page's install button and waits for the finish page."""
    run.click(page, "btn_install")
    checks.expect(run.wait_page("finish", INSTALL_TIMEOUT, passing="installing"),
                  "the installing page did not show")


# ---------------------------------------------------------------- cases

def case_default_install(ctx, checks):
    run = ctx.start()
    install(checks, run)
    run.click("finish", "btn_Open")
    expect_exit(checks, run, 1, "btn_Open")
    check_installed_files(checks, ctx, ctx.products["standard"], DEFAULT_INSTALL_DIR)
    check_uninstall_entry(checks, ctx, DEFAULT_INSTALL_DIR)
    check_links(checks, ctx, DEFAULT_INSTALL_DIR)
    check_pin(checks, ctx, DEFAULT_INSTALL_DIR)
    check_report(checks, ctx, DEFAULT_INSTALL_DIR)
    check_driver_tools(checks, ctx)
    checks.equal(len(ctx.called("VERezodadod.exe")), 1, "product starts")
    checks.equal(ctx.called("VMware14.exe"), [], "VMware setup calls")
    check_work_folder_gone(checks, ctx)


# One letter repeated, which no other desktop item starts with: the dialog's
# type-ahead search lands on it whether it reads the keys as one word or, on
# a slow machine, as single letters.
PICKED_FOLDER = "XX"


def picked_install_dir(ctx):
    return ctx.state.folders["desktop"] + "\\" + PICKED_FOLDER + r"\VERezodadod"


def case_custom_install(ctx, checks):
    # The folder dialog starts at the desktop; a folder there is one the
    # dialog's type-ahead can pick by name.
    ctx.state.path(ctx.state.folders["desktop"] + "\\" + PICKED_FOLDER).mkdir(parents=True)
    install_dir = picked_install_dir(ctx)
    run = ctx.start()
    run.click("welcome", "btn_custom_install")
    run.wait_page("custom")
    for option in ("btn_cb_shortcut", "btn_cb_Launchbar", "btn_cb_autorun"):
        run.click("custom", option)
    run.click("custom", "btn_browser")
    if not checks.expect(ctx.probe.pick_folder(PICKED_FOLDER), "the folder dialog did not come"):
        run.stop()
        return
    run.wait_for(lambda: ctx.probe.message_box() is None and run.page() == "custom",
                 "the folder dialog to close")
    install(checks, run, "custom")
    run.click("finish", "btn_close")
    expect_exit(checks, run, 1, "the finish page's close")
    check_installed_files(checks, ctx, ctx.products["standard"], install_dir)
    checks.expect(not ctx.state.path(DEFAULT_INSTALL_DIR).exists(), "the default folder was created")
    check_uninstall_entry(checks, ctx, install_dir)
    check_links(checks, ctx, install_dir, desktop=False, autorun=False)
    check_pin(checks, ctx, install_dir, pinned=False)
    check_report(checks, ctx, install_dir)
    checks.equal(ctx.called("VERezodadod.exe"), [], "product starts after close")
    check_work_folder_gone(checks, ctx)


# From the welcome page's install button, where the focus starts: past the
# agreement box and link to the custom-install link, pressed.
WELCOME_KEYS = ["Tab"] * 3 + ["space"]
# From the custom page's install button: past the back button, the title
# buttons, the path field, the browse button and the first option to the
# second, cleared; past the third to install, pressed.
CUSTOM_KEYS = ["Tab"] * 7 + ["space"] + ["Tab"] * 2 + ["space"]


def case_keyboard_install(ctx, checks):
    """The custom install by keys alone, the taskbar pin cleared: it leaves
    what the clicked install with that option cleared leaves."""
    run = ctx.start()
    for key in WELCOME_KEYS:
        run.key(key)
    run.wait_page("custom")
    for key in CUSTOM_KEYS:
        run.key(key)
    checks.expect(run.wait_page("finish", INSTALL_TIMEOUT, passing="installing"),
                  "the installing page did not show")
    run.key("space")  # the finish page's main button has the focus
    expect_exit(checks, run, 1, "Space on btn_Open")
    check_installed_files(checks, ctx, ctx.products["standard"], DEFAULT_INSTALL_DIR)
    check_uninstall_entry(checks, ctx, DEFAULT_INSTALL_DIR)
    check_links(checks, ctx, DEFAULT_INSTALL_DIR)
    check_pin(checks, ctx, DEFAULT_INSTALL_DIR, pinned=False)
    check_report(checks, ctx, DEFAULT_INSTALL_DIR)
    check_driver_tools(checks, ctx)
    checks.equal(len(ctx.called("VERezodadod.exe")), 1, "product starts")
    check_work_folder_gone(checks, ctx)


CHINESE_FOLDER = r"C:\安装测试\VERezodadod"


def case_chinese_folder_refused(ctx, checks):
    # An earlier installation in a Chinese folder makes it the proposed folder.
    ctx.probe.set_text(UNINSTALL_KEY, "DisplayIcon", CHINESE_FOLDER + r"\VERezodadod.exe")
    run = ctx.start()
    run.click("welcome", "btn_custom_install")
    run.wait_page("custom")
    checks.expect(not red_text_shown(run, "custom"), "l_info is red before the install click")
    run.click("custom", "btn_install")
    run.wait_for(lambda: red_text_shown(run, "custom"), "the refusal in l_info", 30)
    checks.expect(run.stays_on("custom", STEADY_SECONDS),
                  "the installer left the custom page or ended after the refused install")
    run.key("Escape")
    expect_exit(checks, run, 1, "Escape")
    checks.expect(not ctx.state.path(CHINESE_FOLDER).exists(), "the Chinese folder was created")
    checks.equal(ctx.calls(), [], "stand-in calls")


def case_small_disk(ctx, checks):
    run = ctx.start("small_disk")
    run.click("welcome", "btn_install")
    run.wait_page("custom")
    run.wait_for(lambda: red_text_shown(run, "custom"), "the disk-space refusal in l_info", 30)
    run.click("custom", "btn_close")
    expect_box(checks, run, CLOSE_TEXT, "OK,Cancel", QUESTION_ICON)
    run.answer("OK")
    expect_exit(checks, run, 1, "the confirmed close")
    check_nothing_installed(checks, ctx)


def case_agreement_unchecked(ctx, checks):
    run = ctx.start()
    run.click("welcome", "btn_checkbox")
    for button in ("btn_install", "btn_custom_install"):
        run.click("welcome", button)
        expect_box(checks, run, AGREEMENT_TEXT)
        run.answer("OK")
        run.wait_page("welcome")
    run.key("alt+F4")
    expect_exit(checks, run, 0, "Alt+F4")
    check_nothing_installed(checks, ctx)


def case_close_cancelled(ctx, checks):
    run = ctx.start()
    run.click("welcome", "btn_close")
    expect_box(checks, run, CLOSE_TEXT, "OK,Cancel", QUESTION_ICON)
    run.answer("Cancel")
    checks.expect(run.stays_on("welcome", STEADY_SECONDS),
                  "Cancel left the welcome page or ended the installer")
    run.wait_page("welcome")
    run.key("Escape")
    expect_exit(checks, run, 1, "Escape")
    check_nothing_installed(checks, ctx)


OLD_CHINESE_FILE = "旧插件.dll"


def prepare_earlier_installation(ctx):
    """An earlier version in the default folder, as it registered itself,
    with its links, a removal list and files it names."""
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    (folder / "quxlanvm").mkdir(parents=True)
    (folder / "old_cache").mkdir()
    stand_ins = ctx.wine.build / "stand-ins"
    shutil.copy(stand_ins / "VERezodadod.exe", folder / "VERezodadod.exe")
    shutil.copy(stand_ins / "quxlanvm" / "UnReg.exe", folder / "quxlanvm" / "UnReg.exe")
    (folder / "old_plugin.dll").write_bytes(b"old")
    (folder / OLD_CHINESE_FILE).write_bytes(b"old")
    (folder / "old_cache" / "cache.bin").write_bytes(b"old")
    (folder / "user_notes.txt").write_text("kept")
    # Earlier versions wrote their list in code page 936.
    (folder / "DeleteFile.xml").write_bytes((
        "<?xml version=\"1.0\"?>\n<Uninstall>\n"
        f"  <DeleteFiles><DeleteFile>{DEFAULT_INSTALL_DIR}\\old_plugin.dll</DeleteFile>"
        f"<DeleteFile>{DEFAULT_INSTALL_DIR}\\{OLD_CHINESE_FILE}</DeleteFile></DeleteFiles>\n"
        f"  <DeleteFolders><DeleteFolder>{DEFAULT_INSTALL_DIR}\\old_cache</DeleteFolder></DeleteFolders>\n"
        "</Uninstall>\n").encode("gbk"))
    ctx.probe.set_text(UNINSTALL_KEY, "DisplayIcon", DEFAULT_INSTALL_DIR + r"\VERezodadod.exe")
    old_links = [ctx.state.desktop() / (DISPLAY_NAME + ".exe.lnk"),
                 ctx.state.start_menu_folder() / "old.lnk",
                 ctx.state.startup() / "DIDazuviDuru.lnk",
                 ctx.state.quick_launch() / PRODUCT_LINK]
    for link in old_links:
        link.parent.mkdir(parents=True, exist_ok=True)
        link.write_bytes(b"not a link: left by the earlier version")


def case_upgrade(ctx, checks):
    prepare_earlier_installation(ctx)
    run = ctx.start()
    install(checks, run)
    run.click("finish", "btn_Open")
    expect_exit(checks, run, 1, "btn_Open")
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    check_installed_files(checks, ctx, ctx.products["standard"], DEFAULT_INSTALL_DIR,
                          extra=("user_notes.txt", "DeleteFile.xml"))
    checks.expect(not (folder / "old_plugin.dll").exists(), "a file DeleteFile.xml lists is still there")
    checks.expect(not (folder / OLD_CHINESE_FILE).exists(),
                  "a file with a Chinese name DeleteFile.xml lists is still there")
    checks.expect(not (folder / "old_cache").exists(), "a folder DeleteFile.xml lists is still there")
    check_driver_tools(checks, ctx, unregistered=True)
    # The earlier links are gone or replaced by real ones.
    check_links(checks, ctx, DEFAULT_INSTALL_DIR)
    checks.expect(not (ctx.state.start_menu_folder() / "old.lnk").exists(), "the old start-menu link stays")
    check_uninstall_entry(checks, ctx, DEFAULT_INSTALL_DIR)
    check_work_folder_gone(checks, ctx)


def vmware_case(fails):
    def case(ctx, checks):
        run = ctx.start("vmware", env={"QX_VMWARE_FAIL": "1" if fails else "0"})
        if fails:
            # The box comes while the installing page shows.
            run.click("welcome", "btn_install")
            run.wait_page("installing", INSTALL_TIMEOUT)
            expect_box(checks, run, VMWARE_FAILED_TEXT, timeout=INSTALL_TIMEOUT)
            run.answer("OK")
            run.wait_page("finish", INSTALL_TIMEOUT)
        else:
            install(checks, run)
        checks.expect(ctx.probe.message_box() is None, "a message box is open on the finish page")
        run.click("finish", "btn_Open")
        expect_exit(checks, run, 1, "btn_Open")
        setups = ctx.called("VMware14.exe")
        checks.expect(len(setups) == 1 and " /s " in setups[0][1] and "EULAS_AGREED=1" in setups[0][1],
                      f"VMware setup calls: {setups}")
        folder = ctx.state.path(DEFAULT_INSTALL_DIR)
        for leftover in ("VMware14.exe", "SetupVmware.bat", "RemoveVmware.bat"):
            checks.expect(not (folder / leftover).exists(), f"{leftover} was left in the install folder")
        registered = ctx.probe.registry_values(
            r"SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\vmware.exe", view=64)
        checks.equal(registered is not None, not fails, "VMware Workstation registered")
        checks.equal(len(ctx.called("VERezodadod.exe")), 1, "product starts")
        check_uninstall_entry(checks, ctx, DEFAULT_INSTALL_DIR)
        check_work_folder_gone(checks, ctx)
    return case


def extraction_error(line):
    return line + "\n" + ERROR_CLOSING_LINE


# Installers that fail before or during extraction: installer, whether the
# install folder exists beforehand (with a file of the user's), the box's
# text. A damaged file is refused before the install starts.
EXTRACTION_FAILURES = [
    ("corrupted", False, DAMAGED_TEXT),
    ("corrupted", True, DAMAGED_TEXT),
    ("truncated", False, DAMAGED_TEXT),
    ("corrupted_restamped", False, extraction_error("安装过程中出错!")),
    ("corrupted_restamped", True, extraction_error("安装过程中出错!")),
    ("truncated_restamped", False, extraction_error("打开安装压缩包中文件失败!")),
    ("broken_library", False, extraction_error("初始化安装出错，安装加载解压库失败!")),
]


def extraction_failure_case(installer, folder_exists, box_text):
    def case(ctx, checks):
        folder = ctx.state.path(DEFAULT_INSTALL_DIR)
        if folder_exists:
            folder.mkdir(parents=True)
            (folder / "user_notes.txt").write_text("kept")
        run = ctx.start(installer)
        run.click("welcome", "btn_install")
        expect_box(checks, run, box_text, icon="error" if box_text == DAMAGED_TEXT else None,
                   timeout=INSTALL_TIMEOUT)
        run.answer("OK")
        expect_exit(checks, run, 1, "the error box")
        check_work_folder_gone(checks, ctx)
        if folder_exists:
            left = sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))
            checks.equal(left, ["user_notes.txt"], "the existing install folder afterwards")
        else:
            checks.expect(not folder.exists(), "the install folder the installer created is still there")
        checks.expect(ctx.state.uninstall_values() is None, "the uninstall key was written")
        checks.equal(ctx.calls(), [], "stand-in calls")
    return case


CASES = {
    "default_install": case_default_install,
    "custom_install": case_custom_install,
    "keyboard_install": case_keyboard_install,
    "chinese_folder_refused": case_chinese_folder_refused,
    "small_disk": case_small_disk,
    "agreement_unchecked": case_agreement_unchecked,
    "close_cancelled": case_close_cancelled,
    "upgrade": case_upgrade,
    "vmware_fails": vmware_case(fails=True),
    "vmware_succeeds": vmware_case(fails=False),
    **{f"{installer}{'_over_folder' if exists else ''}": extraction_failure_case(installer, exists, line)
       for installer, exists, line in EXTRACTION_FAILURES},
    **REFUSAL_CASES,
    **signing_cases(extraction_failure_case),
    **FAULT_CASES,
    **silent_cases(prepare_earlier_installation),
    **UNINSTALL_CASES,
}


# ---------------------------------------------------------------- running

def restore(ctx):
    ctx.wine.wait_idle()
    ctx.state.reset(install_dirs=[CHINESE_FOLDER, str(PureWindowsPath(picked_install_dir(ctx)).parent),
                                  str(PureWindowsPath(SILENT_DIR).parent)])
    remove(ctx.call_log)
    remove(ctx.state.path(LOG_FILE))


def run_case(ctx, name, case):
    """Runs one case on a restored prefix and restores it afterwards."""
    checks = Checks()
    started = time.monotonic()
    try:
        case(ctx, checks)
    except InstallerError as error:
        checks.failures.append(str(error))
    except Exception:
        checks.failures.append(traceback.format_exc())
    if checks.failures:
        keep_evidence(ctx, name)
    ctx.wine.kill_programs()  # what a failed case left running
    restore(ctx)
    status = "ok" if not checks.failures else "FAILED"
    print(f"{name:28} {status:6} {time.monotonic() - started:5.1f} s", flush=True)
    for failure in checks.failures:
        print("    " + failure.replace("\n", "\n    "), flush=True)
    return not checks.failures


def keep_evidence(ctx, name):
    """A screenshot and the installer's output of a failed case, for the reader."""
    folder = ctx.failures_dir / name
    folder.mkdir(parents=True, exist_ok=True)
    window = ctx.screen.find_window()
    if window:
        ctx.screen.save_png(window, folder / "window.png")
    for log in ctx.work.glob("*.log"):
        shutil.copy(log, folder / log.name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--locales", action="store_true",
                        help="run the cases on other display languages instead")
    parser.add_argument("cases", nargs="*", help=f"cases to run (default all): {', '.join(CASES)}")
    args = parser.parse_args()
    unknown = [name for name in args.cases if name not in CASES]
    if unknown:
        parser.error(f"unknown cases: {unknown}")

    work = Path(tempfile.mkdtemp(prefix="qx-e2e."))
    try:
        ctx = Context(args, work)
        shutil.rmtree(ctx.failures_dir, ignore_errors=True)
        ctx.build_installers(locales=args.locales)
        restore(ctx)  # whatever an earlier run or the demo left
        forget_developer_edition(ctx)  # it would stop every installer
        if args.locales:
            results = run_locale_cases(ctx, run_case, CASES)
        else:
            results = [run_case(ctx, name, CASES[name]) for name in (args.cases or CASES)]
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"e2e: {results.count(True)} of {len(results)} cases passed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
