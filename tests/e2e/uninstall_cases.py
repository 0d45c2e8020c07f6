"""Our uninstaller after real installations: through its pages by clicks
and with /S, with the product running, after an upgrade that dropped files,
and after an installation that was killed. Each is judged by what is left:
before the installation and after the uninstall, the prefix's program,
start-menu and desktop folders and the uninstall key differ only by the
files the user added, with the folders that hold them."""

import hashlib
import shutil
import time
from pathlib import Path, PureWindowsPath

from qxdrive import pages
from qxdrive.session import InstallerError, InstallerRun
from qxdrive.system_state import DEFAULT_INSTALL_DIR, QUICK_LAUNCH
from silent_cases import WindowWatch

REPO = Path(__file__).resolve().parents[2]
UNINSTALL_TITLE = "Quxlan苹果桌面版 卸载"
WINDOW_TITLE = "RIZededevUninstall"
CLOSE_PRODUCT_TEXT = ("检测到Quxlan苹果桌面版正在运行，\n"
                      "是否关闭Quxlan苹果桌面版并继续卸载?")
COPY = r"C:\qxuninstall\uninstall.exe"
PENDING_KEY = r"SYSTEM\CurrentControlSet\Control\Session Manager"
UNINSTALLER = DEFAULT_INSTALL_DIR + r"\uninstall.exe"
# The user's own: one in the install folder, one in a folder of the product.
USER_FILES = {"my notes.txt": b"the user's", r"config\my settings.ini": b"[mine]\r\n"}
INSTALL_TIMEOUT = 120
SCREENSHOTS = "uninstall"
# Files only the first version has: the second drops them.
V1_ONLY = {"v1_plugin.dll": b"v1 only", r"v1_cache\index.bin": b"v1 only"}
EXIT = {"done": 0, "cancelled": 1, "product_running": 11, "already_running": 12,
        "items_left": 30}
ALREADY_RUNNING_TEXT = "Quxlan苹果桌面版卸载程序已经运行!"


def uninstall_product(factory, name, extra=None):
    """A sample product with `extra` files; the packager adds our uninstaller."""
    product = factory.product(name)
    for relative, data in (extra or {}).items():
        path = product / Path(relative.replace("\\", "/"))
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    return product


def uninstall_installers(ctx, factory):
    current = uninstall_product(factory, "product-uninstall")
    first = uninstall_product(factory, "product-uninstall-v1", V1_ONLY)
    ctx.products["uninstall"] = current
    return {"uninstall": factory.installer(current, "SetupUninstall.exe")[0],
            "uninstall_v1": factory.installer(first, "SetupUninstallV1.exe")[0]}


# ---------------------------------------------------------------- the state

def snapshot(ctx):
    """{place/relative path: 'folder' or the file's digest} of the program,
    start-menu, desktop and Quick Launch folders, and the uninstall key."""
    folders = ctx.state.folders
    roots = {"programs": r"C:\Program Files (x86)", "start_menu": folders["start_menu"],
             "common_programs": folders["common_programs"], "desktop": folders["desktop"],
             "quick_launch": folders["appdata"] + QUICK_LAUNCH}
    entries = {}
    for place, root in roots.items():
        folder = ctx.state.path(root)
        if not folder.is_dir():
            continue
        for path in folder.rglob("*"):
            key = f"{place}/{path.relative_to(folder)}"
            entries[key] = "folder" if path.is_dir() else hashlib.md5(path.read_bytes()).hexdigest()
    entries["uninstall key"] = ctx.state.uninstall_values()
    return entries


def differences(before, after):
    return sorted(key for key in set(before) | set(after) if before.get(key) != after.get(key))


def user_file_entries():
    """The snapshot entries the user's files make: the files and the folders holding them."""
    entries = {"programs/VERezodadod"}
    for relative in USER_FILES:
        parts = relative.split("\\")
        for depth in range(1, len(parts) + 1):
            entries.add("programs/VERezodadod/" + "/".join(parts[:depth]))
    return sorted(entries)


def add_user_files(ctx):
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    for relative, data in USER_FILES.items():
        path = folder / Path(relative.replace("\\", "/"))
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def check_only_user_files_left(checks, ctx, before, user_files=True):
    """Nothing of the installation is left, the user's files are, unchanged."""
    ctx.wine.wait_idle()
    after = snapshot(ctx)
    checks.equal(differences(before, after), user_file_entries() if user_files else [],
                 "what differs from before the installation")
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    for relative, data in (USER_FILES.items() if user_files else ()):
        path = folder / Path(relative.replace("\\", "/"))
        checks.expect(path.is_file() and path.read_bytes() == data, f"the user's {relative} changed")
    checks.expect(not (folder / "uninstall.exe").exists(), "uninstall.exe is still there")
    checks.equal(ctx.state.uninstall_values(), None, "the uninstall key")
    checks.equal(ctx.state.links(), {}, "links")
    pending = (ctx.probe.registry_values(PENDING_KEY, view=64) or {}).get(
        "PendingFileRenameOperations", ("", ""))[1]
    checks.expect(COPY.lower() in pending.lower(),
                  "the temporary copy is not scheduled for removal at restart")
    # The report folder records that the install report was sent.
    checks.expect((ctx.state.report_folder() / "submitconfig.ini").is_file(),
                  "the report folder went")


def check_unregistered(checks, ctx):
    tools = [call[0] for call in ctx.calls() if call[0] in ("Reg.exe", "UnReg.exe")]
    checks.equal(tools[-1:], ["UnReg.exe"], "the last driver tool run")


# ---------------------------------------------------------------- running

class UninstallerRun(InstallerRun):
    """The uninstaller's window: its pages told from its pixels, its
    controls read from its layout."""

    def __init__(self, ctx, env=None, args=()):
        env = {"QX_CALL_LOG": ctx.wine.windows_path(ctx.call_log), **(env or {})}
        super().__init__(ctx.harness, ctx.state.path(UNINSTALLER), env,
                         ctx.work / "uninstaller.log", args)
        self.controls = {"uninstall": uninstall_controls()}

    def wait_window(self, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and self.alive():
            self.window = self.screen.find_window(WINDOW_TITLE)
            if self.window:
                return self.window
            time.sleep(0.2)
        raise InstallerError("no uninstaller window")

    def alive(self):
        # The starter ends as soon as the removal is done; the copy's window
        # stays until the result page is closed.
        return super().alive() or bool(self.window and self.screen.find_window(WINDOW_TITLE))

    def wait_exit(self, timeout=60):
        """The starter's exit code, once the copy's window is gone too."""
        code = super().wait_exit(timeout)
        self.wait_for(lambda: not self.screen.find_window(WINDOW_TITLE), "the window to close",
                      timeout)
        return code

    def page(self):
        return classify(self.screen.capture(self.window)) if self.window else None

    def stop(self):
        """Ends the uninstaller if it still runs and waits for its copy,
        not for other programs a case runs beside it (the product)."""
        if super().alive():
            self.process.kill()
            self.process.wait()
        wait_for_uninstallers(self.wine)

    def press(self, control):
        self.click("uninstall", control)


def uninstall_controls():
    text = (REPO / "pages" / "skin" / "UI_Uninstall.xml").read_text(encoding="utf-8")
    boxes = {}
    for match in pages._CONTROL.finditer(text):
        attributes = match.group(1)
        name, pos = pages._attribute(attributes, "name"), pages._attribute(attributes, "pos")
        width, height = pages._attribute(attributes, "width"), pages._attribute(attributes, "height")
        if name and pos and width and height:
            left, top = (int(number) for number in pos.split(",")[:2])
            boxes[name] = (left, top, int(width), int(height))
    return boxes


def _blue(colour):
    red, _, blue = colour
    return blue > red + 60 and blue > 120


# The question's blue uninstall button, the result's blue finish button, and
# the progress bar's track, grey or blue, with no button below it.
_UNINSTALL_BUTTON = (330, 335, 440, 365)
_FINISH_BUTTON = (250, 300, 360, 330)
_PROGRESS_BAR = (24, 340, 586, 350)
# The middle of the result's mark: a blue check mark, or amber when something stayed.
_RESULT_MARK = (280, 68, 330, 118)


def _amber(colour):
    red, green, blue = colour
    return red > 200 and 120 < green < 200 and blue < 80


def classify(picture):
    """'question', 'progress', 'result', or None for anything else."""
    if picture is None or (picture.width, picture.height) != (610, 390):
        return None
    if picture.share(_UNINSTALL_BUTTON, _blue) > 0.6:
        return "question"
    if picture.share(_FINISH_BUTTON, _blue) > 0.6:
        return "partial" if picture.share(_RESULT_MARK, _amber) > 0.2 else "result"
    grey_or_blue = lambda colour: _blue(colour) or (200 < colour[0] < 245 and abs(colour[0] - colour[2]) < 20)
    if picture.share(_PROGRESS_BAR, grey_or_blue) > 0.8:
        return "progress"
    return None


def wait_for_uninstallers(wine, timeout=60):
    """Waits until no uninstaller of this run, starter or copy, runs."""
    deadline = time.monotonic() + timeout
    while any(PureWindowsPath(command).name.lower() == "uninstall.exe"
              for _, command in wine.windows_processes()):
        if time.monotonic() > deadline:
            raise InstallerError("an uninstaller did not end")
        time.sleep(0.1)


def expect_uninstall_box(checks, run, text, buttons):
    box = run.message_box()
    checks.equal(box.title, UNINSTALL_TITLE, "message box title")
    checks.equal(box.text.replace("\r\n", "\n"), text, "message box text")
    checks.equal(box.buttons, buttons, "message box buttons")


def run_silent_uninstall(checks, ctx, code, uninstaller=UNINSTALLER, wait_for_all=True):
    process = ctx.wine.start(ctx.state.path(uninstaller), "/S",
                             env={"QX_CALL_LOG": ctx.wine.windows_path(ctx.call_log)},
                             log=ctx.work / "uninstaller.log")
    watch = WindowWatch(ctx.screen)
    try:
        checks.equal(process.wait(INSTALL_TIMEOUT), code, "exit code of uninstall.exe /S")
        # The copy goes on for a moment after the starter has ended.
        if wait_for_all:
            wait_for_uninstallers(ctx.wine)
    finally:
        seen = watch.stop()
        if process.poll() is None:
            process.kill()
            process.wait()
    checks.equal(seen, set(), "windows mapped during the silent uninstall")


def install_silently(checks, ctx, installer="uninstall"):
    run = InstallerRun(ctx.harness, ctx.installers[installer],
                       {"QX_CALL_LOG": ctx.wine.windows_path(ctx.call_log)},
                       ctx.work / "installer.log", args=["/S"])
    checks.equal(run.wait_exit(INSTALL_TIMEOUT), 0, f"exit code of the silent {installer} install")
    ctx.wine.wait_idle()


def screenshot(ctx, run, name):
    folder = ctx.wine.build / "screenshots" / SCREENSHOTS
    folder.mkdir(parents=True, exist_ok=True)
    run.screenshot(folder / f"{name}.png")


# ---------------------------------------------------------------- the cases

def case_uninstall_by_clicks(ctx, checks):
    before = snapshot(ctx)
    install_silently(checks, ctx)
    add_user_files(ctx)
    # The driver tool takes a while, so that the progress page can be seen.
    run = UninstallerRun(ctx, {"QX_DELAY_MS_UNREG": "3000"})
    run.wait_window()
    run.wait_page("question")
    screenshot(ctx, run, "question")
    run.press("btn_uninstall")
    run.wait_page("progress")
    screenshot(ctx, run, "progress")
    run.wait_page("result", INSTALL_TIMEOUT)
    screenshot(ctx, run, "result")
    run.press("btn_finish")
    checks.equal(run.wait_exit(), EXIT["done"], "exit code after the finish button")
    run.stop()
    check_unregistered(checks, ctx)
    check_only_user_files_left(checks, ctx, before)


def case_uninstall_silently(ctx, checks):
    before = snapshot(ctx)
    install_silently(checks, ctx)
    add_user_files(ctx)
    run_silent_uninstall(checks, ctx, EXIT["done"])
    check_unregistered(checks, ctx)
    check_only_user_files_left(checks, ctx, before)


def asked_to_close_product(ctx, checks):
    """An uninstaller whose uninstall button, pressed while the product runs,
    shows the box that asks to close it."""
    run = UninstallerRun(ctx)
    run.wait_window()
    run.wait_page("question")
    run.press("btn_uninstall")
    expect_uninstall_box(checks, run, CLOSE_PRODUCT_TEXT, "OK,Cancel")
    return run


def case_uninstall_product_running(ctx, checks):
    """The question box; Cancel changes nothing, a silent run refuses, OK
    ends the product and removes it."""
    install_silently(checks, ctx)
    installed = snapshot(ctx)
    product = ctx.wine.start(ctx.state.path(DEFAULT_INSTALL_DIR + r"\VERezodadod.exe"),
                             env={"QX_PRODUCT_LIFETIME_MS": "120000"})
    try:
        run = asked_to_close_product(ctx, checks)
        run.answer("Cancel")
        checks.expect(run.stays_on("question", 2), "Cancel left the question page")
        checks.equal(differences(installed, snapshot(ctx)), [], "what Cancel changed")
        checks.expect(product.poll() is None, "the product ended after Cancel")
        run.press("btn_cancel")
        checks.equal(run.wait_exit(), EXIT["cancelled"], "exit code after the cancel button")
        run.stop()

        run_silent_uninstall(checks, ctx, EXIT["product_running"])
        checks.equal(differences(installed, snapshot(ctx)), [], "what the refused silent run changed")
        checks.expect(product.poll() is None, "the silent run ended the product")

        run = asked_to_close_product(ctx, checks)
        run.answer("OK")
        run.wait_page("result", INSTALL_TIMEOUT)
        run.press("btn_finish")
        checks.equal(run.wait_exit(), EXIT["done"], "exit code after OK and the finish button")
        run.stop()
        checks.expect(product.poll() is not None, "the product still runs")
        checks.expect(not ctx.state.path(DEFAULT_INSTALL_DIR).exists(), "the install folder is left")
    finally:
        if product.poll() is None:
            product.kill()
            product.wait()


def case_uninstall_after_upgrade(ctx, checks):
    """v1, then v2 without v1's extra files over it: nothing of either stays."""
    before = snapshot(ctx)
    install_silently(checks, ctx, "uninstall_v1")
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    checks.expect((folder / "v1_plugin.dll").is_file(), "v1 did not install its own file")
    install_silently(checks, ctx, "uninstall")
    run_silent_uninstall(checks, ctx, EXIT["done"])
    check_only_user_files_left(checks, ctx, before, user_files=False)
    checks.expect(not folder.exists(), "the install folder is left")


def start_installer(ctx):
    """The installer whose product carries our uninstaller, past its welcome
    page's install button."""
    run = InstallerRun(ctx.harness, ctx.installers["uninstall"],
                       {"QX_CALL_LOG": ctx.wine.windows_path(ctx.call_log)},
                       ctx.work / "installer.log")
    run.wait_window()
    run.wait_page("welcome")
    run.click("welcome", "btn_install")
    return run


def case_uninstall_after_killed_install(ctx, checks):
    """The installer killed at the largest file: the uninstaller removes
    whatever that run recorded."""
    before = snapshot(ctx)
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    product = ctx.products["uninstall"]
    sizes = {path.relative_to(product): path.stat().st_size for path in product.rglob("*") if path.is_file()}
    largest = folder / max(sizes, key=sizes.get)
    run = start_installer(ctx)
    run.kill_when(largest.exists, largest.name, INSTALL_TIMEOUT)
    # The uninstaller may not have come out of the archive yet.
    if not (folder / "uninstall.exe").exists():
        shutil.copy(ctx.wine.build / "bin" / "uninstall.exe", folder / "uninstall.exe")
    run_silent_uninstall(checks, ctx, EXIT["done"])
    after = snapshot(ctx)
    checks.equal(differences(before, after), [], "what differs from before the installation")
    checks.expect(not folder.exists(), "the install folder is left")


def case_uninstall_after_killed_upgrade(ctx, checks):
    """v2 killed over v1 while it replaces files: the backups it keeps and
    everything of both versions go."""
    before = snapshot(ctx)
    install_silently(checks, ctx, "uninstall_v1")
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    run = start_installer(ctx)
    run.kill_when(lambda: any(folder.rglob("*.qxold")), "a replaced file's backup", INSTALL_TIMEOUT)
    checks.expect(any(folder.rglob("*.qxold")), "the killed upgrade left no backup")
    run_silent_uninstall(checks, ctx, EXIT["done"])
    checks.equal(differences(before, snapshot(ctx)), [], "what differs from before the installations")
    checks.expect(not folder.exists(), "the install folder is left")


def case_uninstall_twice(ctx, checks):
    """A second uninstaller while the first shows its question: refused, with
    its box or silently, and nothing changes."""
    install_silently(checks, ctx)
    installed = snapshot(ctx)
    first = UninstallerRun(ctx)
    first.wait_window()
    first.wait_page("question")
    second = ctx.wine.start(ctx.state.path(UNINSTALLER), env={}, log=ctx.work / "second.log")
    expect_uninstall_box(checks, first, ALREADY_RUNNING_TEXT, "OK")
    first.probe.answer("OK")
    checks.equal(second.wait(60), EXIT["already_running"], "exit code of the second uninstaller")
    run_silent_uninstall(checks, ctx, EXIT["already_running"], wait_for_all=False)
    checks.equal(differences(installed, snapshot(ctx)), [], "what the second uninstallers changed")
    checks.expect(first.stays_on("question", 1), "the first uninstaller left its question page")
    first.press("btn_cancel")
    checks.equal(first.wait_exit(), EXIT["cancelled"], "exit code of the first after cancel")
    first.stop()
    checks.equal(differences(installed, snapshot(ctx)), [], "what the cancelled uninstaller changed")


HELD_FILE = r"quxlanvm\QxVMDD.dll"


def case_uninstall_file_in_use(ctx, checks):
    """A file another program holds open stays and is scheduled for removal
    at restart; the result page says so, the exit code is 30, and the rest
    goes."""
    install_silently(checks, ctx)
    held_path = DEFAULT_INSTALL_DIR + "\\" + HELD_FILE
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    with ctx.probe.hold(held_path, ctx.work):
        run = UninstallerRun(ctx)
        run.wait_window()
        run.wait_page("question")
        run.press("btn_uninstall")
        run.wait_page("partial", INSTALL_TIMEOUT)
        screenshot(ctx, run, "result-partial")
        run.press("btn_finish")
        checks.equal(run.wait_exit(), EXIT["items_left"], "exit code with a file in use")
        run.stop()
    left = sorted(str(path.relative_to(folder)) for path in folder.rglob("*"))
    checks.equal(left, ["quxlanvm", HELD_FILE.replace("\\", "/")], "what is left in the install folder")
    checks.equal(ctx.state.uninstall_values(), None, "the uninstall key")
    checks.equal(ctx.state.links(), {}, "links")
    pending = (ctx.probe.registry_values(PENDING_KEY, view=64) or {}).get(
        "PendingFileRenameOperations", ("", ""))[1].lower()
    scheduled = [entry for entry in pending.split("|") if "verezodadod" in entry]
    for path in (held_path, DEFAULT_INSTALL_DIR + r"\quxlanvm", DEFAULT_INSTALL_DIR):
        checks.expect("\\??\\" + path.lower() in scheduled,
                      f"{path} is not scheduled for removal at restart: {scheduled}")


UNINSTALL_CASES = {
    "uninstall_by_clicks": case_uninstall_by_clicks,
    "uninstall_silently": case_uninstall_silently,
    "uninstall_product_running": case_uninstall_product_running,
    "uninstall_after_upgrade": case_uninstall_after_upgrade,
    "uninstall_after_killed_install": case_uninstall_after_killed_install,
    "uninstall_after_killed_upgrade": case_uninstall_after_killed_upgrade,
    "uninstall_file_in_use": case_uninstall_file_in_use,
    "uninstall_twice": case_uninstall_twice,
}
