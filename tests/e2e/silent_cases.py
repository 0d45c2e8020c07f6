"""Unattended runs: the installer started with arguments (/S, /D=,
/NODESKTOP, /NOQUICKLAUNCH, /NOAUTORUN, /LOG=), judged by its exit code, the
windows mapped on the display while it ran (none in a silent run), and what
it left; and installers whose file is damaged, refused before any change."""

import re
import threading

from install_checks import (BUNDLED_UNINSTALLER, JOURNAL_NAME, check_driver_tools, check_installed_files, check_links, check_nothing_installed, check_pin, check_report,
                            check_uninstall_entry, check_work_folder_gone, expect_box,
                            expect_exit)
from qxdrive.session import InstallerRun
from qxdrive.system_state import DEFAULT_INSTALL_DIR
from refusal_cases import developer_edition, installer_running, product_running
from signing_cases import DAMAGED_TEXT, SIGNED, same_tree, verifies

SILENT_DIR = r"C:\Apps\Q Desk"
LOG_FILE = r"C:\qx-install.log"
CHINESE_DIR = r"C:\安装测试\VERezodadod"
BAD_ARGUMENT_TEXT = (
    "无法识别的命令行参数：{}\n\n可用的参数：\n"
    "/S\t\t静默安装，不显示任何窗口\n"
    "/NODESKTOP\t不创建桌面快捷方式\n"
    "/NOQUICKLAUNCH\t不固定到任务栏\n"
    "/NOAUTORUN\t不随系统启动\n"
    "/LOG=<文件>\t将安装日志写入该文件\n"
    "/D=<文件夹>\t安装文件夹，须为最后一个参数")
INSTALL_TIMEOUT = 120
EXIT = {"success": 0, "bad_command_line": 2, "developer_edition": 10, "product_running": 11,
        "installer_running": 12, "folder_refused": 20, "low_disk_space": 21,
        "damaged_installer": 22, "library_not_loaded": 31, "rollback_done": 40}
LOG_LINE = re.compile(r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} .+: .*$")


class WindowWatch:
    """Every window mapped on the display while it watches, beyond those
    mapped when it started; looks ten times a second on its own thread."""

    def __init__(self, screen):
        self.screen = screen
        self.before = screen.visible_windows()
        self.seen = {}
        self.done = threading.Event()
        self.thread = threading.Thread(target=self._watch, daemon=True)
        self.thread.start()

    def _look(self):
        # Described when first seen: it may be gone when the run has ended.
        for window in self.screen.visible_windows() - self.before - set(self.seen):
            self.seen[window] = self.screen.describe(window)

    def _watch(self):
        while not self.done.is_set():
            self._look()
            self.done.wait(0.1)

    def stop(self):
        self.done.set()
        self.thread.join()
        self._look()
        return set(self.seen.values())


def start(ctx, installer, args, env=None):
    environment = {"QX_CALL_LOG": ctx.wine.windows_path(ctx.call_log),
                   "QX_PRODUCT_LIFETIME_MS": "1500", **(env or {})}
    return InstallerRun(ctx.harness, ctx.installers[installer], environment,
                        ctx.work / "installer.log", args=args)


def run_silent(ctx, checks, installer, args, code, env=None):
    """Runs the installer to its end, expecting `code` and no window."""
    watch = WindowWatch(ctx.screen)
    run = start(ctx, installer, args, env)
    try:
        checks.equal(run.wait_exit(INSTALL_TIMEOUT), code, f"exit code of {' '.join(args)}")
    finally:
        seen = watch.stop()
        # Only this run: what a case set up may still run beside it.
        if run.alive():
            run.process.kill()
            run.process.wait()
    checks.equal(seen, set(), "windows mapped during the silent run")


def installed_kib(ctx, product, install_dir):
    """The KiB EstimatedSize may say: the product's and the uninstaller's that
    the packager adds, plus the install journal as it was when the value was
    written (at most as it is now)."""
    total = sum(path.stat().st_size for path in product.rglob("*") if path.is_file())
    total += (ctx.wine.build / "bin" / BUNDLED_UNINSTALLER).stat().st_size
    journal = install_dir / JOURNAL_NAME
    most = total + (journal.stat().st_size if journal.is_file() else 0)
    return range((total + 1023) // 1024, (most + 1023) // 1024 + 1)


def check_log(checks, ctx, last_line):
    path = ctx.state.path(LOG_FILE)
    if not checks.expect(path.is_file(), f"no install log {LOG_FILE}"):
        return
    data = path.read_bytes()
    checks.expect(data.startswith(b"\xef\xbb\xbf"), "the log has no UTF-8 byte-order mark")
    lines = data[3:].decode("utf-8").splitlines()
    checks.equal([line for line in lines if not LOG_LINE.match(line)], [], "log lines without a time stamp")
    steps = [line[24:] for line in lines]
    for step in ("start-up check: product running: no", "disk space: enough",
                 f"install folder: {SILENT_DIR}", "installer file: intact", "earlier version: none",
                 "uninstall entry: written", "install report: started"):
        checks.expect(step in steps, f"the log lacks {step!r}")
    checks.expect(any(re.fullmatch(r"extraction: code 0, \d+ files, \d+ bytes in the install folder", step)
                      for step in steps), "the log lacks the extraction's result")
    checks.equal(steps[-1:], [last_line], "the log's last line")


# ---------------------------------------------------------------- the cases

def case_silent_install(ctx, checks):
    run_silent(ctx, checks, "standard", ["/S", "/LOG=" + LOG_FILE, "/D=" + SILENT_DIR], 0)
    product = ctx.products["standard"]
    check_installed_files(checks, ctx, product, SILENT_DIR)
    checks.expect(not ctx.state.path(DEFAULT_INSTALL_DIR).exists(), "the default folder was created")
    check_uninstall_entry(checks, ctx, SILENT_DIR,
                          estimated_kib=installed_kib(ctx, product, ctx.state.path(SILENT_DIR)))
    check_links(checks, ctx, SILENT_DIR)
    check_pin(checks, ctx, SILENT_DIR)
    check_report(checks, ctx, SILENT_DIR)
    check_driver_tools(checks, ctx)
    checks.equal(ctx.called("VERezodadod.exe"), [], "product starts")
    check_work_folder_gone(checks, ctx)
    check_log(checks, ctx, "end: exit code 0")


def case_silent_no_options(ctx, checks):
    run_silent(ctx, checks, "standard", ["/S", "/NODESKTOP", "/NOQUICKLAUNCH", "/NOAUTORUN"], 0)
    check_installed_files(checks, ctx, ctx.products["standard"], DEFAULT_INSTALL_DIR)
    check_links(checks, ctx, DEFAULT_INSTALL_DIR, desktop=False, autorun=False)
    check_pin(checks, ctx, DEFAULT_INSTALL_DIR, pinned=False)
    check_work_folder_gone(checks, ctx)


def case_silent_vmware_fails(ctx, checks):
    """The VMware Workstation step runs silently too; its failure, a box
    with windows, only goes to the log."""
    run_silent(ctx, checks, "vmware", ["/S", "/LOG=" + LOG_FILE], 0, env={"QX_VMWARE_FAIL": "1"})
    setups = ctx.called("VMware14.exe")
    checks.expect(len(setups) == 1 and " /s " in setups[0][1], f"VMware setup calls: {setups}")
    check_uninstall_entry(checks, ctx, DEFAULT_INSTALL_DIR)
    check_work_folder_gone(checks, ctx)
    log = ctx.state.path(LOG_FILE).read_bytes()[3:].decode("utf-8")
    for step in ("VMware Workstation: installing", "VMware Workstation: failed", "end: exit code 0"):
        checks.expect(step in log, f"the log lacks {step!r}")


def case_silent_signed(ctx, checks):
    """The signed installer verifies and installs; a changed byte is the
    case signed_changed."""
    checks.expect(verifies(ctx, ctx.installers[SIGNED]), "osslsigncode verify refuses the signed installer")
    run_silent(ctx, checks, SIGNED, ["/S", "/NOQUICKLAUNCH", "/NOAUTORUN"], 0)
    checks.expect(same_tree(ctx.products[SIGNED], ctx.state.path(DEFAULT_INSTALL_DIR),
                            ignore=[BUNDLED_UNINSTALLER, JOURNAL_NAME]),
                  "the installed files differ from the signed product")


def no_setup(ctx, checks):
    class Nothing:
        def __enter__(self):
            return self

        def __exit__(self, *_):
            return False
    return Nothing()


def silent_refusal_case(setup, installer, args, code):
    def case(ctx, checks):
        with setup(ctx, checks):
            run_silent(ctx, checks, installer, args, EXIT[code])
            if setup is installer_running:
                checks.expect(ctx.state.work_folder().exists(),
                              "the refused copy removed the running copy's work folder")
        check_nothing_installed(checks, ctx)
        if setup is not installer_running:  # else the first copy's work folder is there
            check_work_folder_gone(checks, ctx)
        checks.expect(not ctx.state.path(CHINESE_DIR).exists(), "the Chinese folder was created")
        checks.expect(not ctx.state.path(LOG_FILE).exists(), "the refused run wrote a log")
    return case


def case_gui_bad_argument(ctx, checks):
    """The box lists the accepted arguments; the watcher must see it, which
    also proves that it sees windows at all."""
    watch = WindowWatch(ctx.screen)
    run = start(ctx, "standard", ["/NODESKTOP", "/X"])
    expect_box(checks, run, BAD_ARGUMENT_TEXT.format("/X"), icon="warning")
    checks.expect(ctx.screen.find_window() is None, "the installer window came with the box")
    run.answer("OK")
    expect_exit(checks, run, EXIT["bad_command_line"], "the box")
    checks.expect(watch.stop(), "the window watcher did not see the box")
    check_nothing_installed(checks, ctx)
    check_work_folder_gone(checks, ctx)


def case_gui_proposes_folder(ctx, checks):
    """With /D= but no /S the custom page proposes that folder and installs there."""
    run = start(ctx, "standard", ["/NOAUTORUN", "/LOG=" + LOG_FILE, "/D=" + SILENT_DIR])
    run.wait_window()
    run.wait_page("welcome")
    run.click("welcome", "btn_custom_install")
    run.wait_page("custom")
    run.screenshot(ctx.work / "custom-proposed.png")
    run.click("custom", "btn_install")
    checks.expect(run.wait_page("finish", INSTALL_TIMEOUT, passing="installing"),
                  "the installing page did not show")
    run.click("finish", "btn_close")
    expect_exit(checks, run, 1, "the finish page's close")
    check_installed_files(checks, ctx, ctx.products["standard"], SILENT_DIR)
    check_links(checks, ctx, SILENT_DIR, autorun=False)
    checks.expect(not ctx.state.path(DEFAULT_INSTALL_DIR).exists(), "the default folder was created")
    # The log is kept with windows too; the finish page's close ends with 1.
    check_log(checks, ctx, "end: exit code 1")


def case_silent_rollback(ctx, checks):
    """Extraction fails in a folder that was there: what it replaced and
    added is taken back, the user's file stays, and the code says so."""
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    folder.mkdir(parents=True)
    (folder / "user_notes.txt").write_text("kept")
    run_silent(ctx, checks, "corrupted_restamped", ["/S", "/LOG=" + LOG_FILE], EXIT["rollback_done"])
    left = sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))
    checks.equal(left, ["user_notes.txt"], "the existing install folder afterwards")
    checks.expect(ctx.state.uninstall_values() is None, "the uninstall key was written")
    check_work_folder_gone(checks, ctx)
    log = ctx.state.path(LOG_FILE).read_bytes()[3:].decode("utf-8")
    checks.expect("extraction: code -6" in log, "the log lacks the extraction's code")
    checks.expect(log.rstrip().endswith("end: exit code 40"), "the log's end")


def silent_upgrade_case(prepare_earlier_installation):
    def case(ctx, checks):
        """Over an earlier version, silently: each removal step is logged."""
        prepare_earlier_installation(ctx)
        run_silent(ctx, checks, "standard", ["/S", "/LOG=" + LOG_FILE], 0)
        folder = ctx.state.path(DEFAULT_INSTALL_DIR)
        checks.expect(not (folder / "old_plugin.dll").exists(), "a file DeleteFile.xml lists is still there")
        check_links(checks, ctx, DEFAULT_INSTALL_DIR)
        check_driver_tools(checks, ctx, unregistered=True)
        log = ctx.state.path(LOG_FILE).read_bytes()[3:].decode("utf-8")
        for step in ("earlier version: " + DEFAULT_INSTALL_DIR, "desktop link removed",
                     "start-menu folders removed", "files and folders of DeleteFile.xml removed",
                     "Startup-folder links removed", "end: exit code 0"):
            checks.expect(step in log, f"the log lacks {step!r}")
    return case


def snapshot(ctx):
    """The bytes of every file an earlier installation owns, its links among
    them, and its uninstall values."""
    places = [ctx.state.path(DEFAULT_INSTALL_DIR), ctx.state.desktop(), ctx.state.start_menu_folder(),
              ctx.state.startup(), ctx.state.quick_launch()]
    files = {str(path): path.read_bytes() for place in places if place.is_dir()
             for path in place.rglob("*") if path.is_file()}
    return files, ctx.state.uninstall_values()


def damaged_case(installer, silent, prepare_earlier_installation):
    def case(ctx, checks):
        prepare_earlier_installation(ctx)
        before = snapshot(ctx)
        if silent:
            run_silent(ctx, checks, installer, ["/S"], EXIT["damaged_installer"])
        else:
            run = start(ctx, installer, [])
            run.wait_window()
            run.wait_page("welcome")
            run.click("welcome", "btn_install")
            expect_box(checks, run, DAMAGED_TEXT, icon="error", timeout=INSTALL_TIMEOUT)
            run.answer("OK")
            expect_exit(checks, run, 1, "the damaged-installer box")
        after = snapshot(ctx)
        checks.equal(sorted(after[0]), sorted(before[0]), "files of the earlier installation")
        checks.equal([name for name in before[0] if after[0].get(name) != before[0][name]], [],
                     "changed files of the earlier installation")
        checks.equal(after[1], before[1], "uninstall values")
        checks.equal(ctx.calls(), [], "stand-in calls (the driver-removal tool among them)")
        check_work_folder_gone(checks, ctx)
    return case


def silent_cases(prepare_earlier_installation):
    """The cases, given the set-up of an earlier installation in the default folder."""
    refusals = {
        "silent_developer_edition": (developer_edition(icon_exists=True), "standard", ["/S"],
                                     "developer_edition"),
        "silent_product_running": (product_running, "standard", ["/S"], "product_running"),
        "silent_installer_running": (installer_running, "standard", ["/S"], "installer_running"),
        "silent_chinese_folder": (no_setup, "standard", ["/S", "/D=" + CHINESE_DIR], "folder_refused"),
        "silent_small_disk": (no_setup, "small_disk", ["/S"], "low_disk_space"),
        "silent_bad_argument": (no_setup, "standard", ["/S", "/LOG=" + LOG_FILE, "/BOGUS"],
                                "bad_command_line"),
        "silent_library_not_loaded": (no_setup, "broken_library", ["/S"], "library_not_loaded"),
    }
    damaged = {f"{installer}_over_old{'_silent' if silent else ''}":
               damaged_case(installer, silent, prepare_earlier_installation)
               for installer in ("corrupted", "truncated") for silent in (False, True)}
    return {
        "silent_install": case_silent_install,
        "silent_no_options": case_silent_no_options,
        "silent_signed": case_silent_signed,
        "silent_vmware_fails": case_silent_vmware_fails,
        "silent_upgrade": silent_upgrade_case(prepare_earlier_installation),
        **{name: silent_refusal_case(*row) for name, row in refusals.items()},
        "silent_rollback": case_silent_rollback,
        "gui_bad_argument": case_gui_bad_argument,
        "gui_proposes_folder": case_gui_proposes_folder,
        **damaged,
    }
