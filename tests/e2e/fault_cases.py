"""Faults around an installation: the installer killed while it extracts,
a payload whose last item is damaged, a second installer started while the
first installs, a file of an earlier installation that another program
holds open, an upgrade over an installed version that fails or is killed.
Each is judged by what it leaves, and what a later run makes of it."""

import shutil

from install_checks import (BUNDLED_UNINSTALLER, JOURNAL_NAME, check_driver_tools, check_installed_files,
                            check_links, check_pin, check_report, check_uninstall_entry,
                            check_work_folder_gone, expect_box, expect_exit)
from refusal_cases import INSTALLER_RUNNING_TEXT, expect_refusal
from silent_cases import EXIT, LOG_FILE, run_silent
from silent_cases import start as start_with_arguments
from qxdrive.session import InstallerError, InstallerRun
from qxdrive.system_state import DEFAULT_INSTALL_DIR, UNINSTALL_KEY

INSTALL_TIMEOUT = 120
EXTRACTION_ERROR_TEXT = "安装过程中出错!\n请重启电脑后再次安装，程序退出!"
PRODUCT_EXE = DEFAULT_INSTALL_DIR + r"\VERezodadod.exe"
# A library of the virtual machine that its service keeps loaded; it comes
# in the middle of the archive, after files the earlier version also has.
HELD_FILE = r"quxlanvm\QxVMDD.dll"
# Not part of the product: the user's and the earlier version's own.
EARLIER_EXTRAS = {"user_notes.txt": b"kept", "old_plugin.dll": b"earlier version only"}
# Parts of the product the earlier version did not have: the extraction
# makes their folders, and files before the held one in the archive.
NEW_IN_THIS_VERSION = ("plugins", "skin")


def fault_installers(factory, standard, archive_offset, archive_size):
    """The broken installers these cases run, made from the standard one."""
    return {"last_item_damaged": factory.last_item_damaged(
        standard, archive_offset, archive_size, "SetupLastItemDamaged.exe")}


# ---------------------------------------------------------------- helpers

def start(ctx, installer="standard", env=None):
    """Starts the installer on its welcome page; a message box instead of
    the window fails the case with the box's text."""
    try:
        return ctx.start(installer, env)
    except InstallerError as error:
        box = ctx.probe.message_box()
        raise InstallerError(f"{error}; a box says {box.text!r}" if box else str(error)) from None


def install(checks, run):
    run.click("welcome", "btn_install")
    checks.expect(run.wait_page("finish", INSTALL_TIMEOUT, passing="installing"),
                  "the installing page did not show")


def check_complete_install(checks, ctx, over_earlier=False):
    """What a normal installation into the default folder leaves, after
    the finish page's open button."""
    check_installed_files(checks, ctx, ctx.products["standard"], DEFAULT_INSTALL_DIR)
    check_uninstall_entry(checks, ctx, DEFAULT_INSTALL_DIR)
    check_links(checks, ctx, DEFAULT_INSTALL_DIR)
    check_pin(checks, ctx, DEFAULT_INSTALL_DIR)
    check_report(checks, ctx, DEFAULT_INSTALL_DIR)
    check_driver_tools(checks, ctx, unregistered=over_earlier)
    checks.equal(len(ctx.called("VERezodadod.exe")), 1, "product starts")
    check_work_folder_gone(checks, ctx)


def inside(folder, name):
    """The file or folder of that name (with backslashes) in folder."""
    return folder.joinpath(*name.split("\\"))


def files_below(folder):
    """{path relative to folder, with backslashes: bytes} of every file."""
    return {str(path.relative_to(folder)).replace("/", "\\"): path.read_bytes()
            for path in folder.rglob("*") if path.is_file()}


def folders_below(folder):
    return {str(path.relative_to(folder)).replace("/", "\\") for path in folder.rglob("*")
            if path.is_dir()}


def installer_output(ctx):
    """What the installer started by ctx.start wrote to its console."""
    log = ctx.work / "installer.log"
    return log.read_bytes().decode("gbk", "replace").replace("\r\n", "\n") if log.exists() else ""


def extraction_lines(ctx):
    """[(item path, error or "")] in the order the installer extracted them."""
    items = []
    for line in installer_output(ctx).split("\n"):
        if line.startswith("Extracting  "):
            path, _, error = line[len("Extracting  "):].partition("  :  ")
            items.append((path, error))
    return items


def register_earlier_version(ctx):
    """The uninstall key of an earlier version in the default folder."""
    if not ctx.probe.set_text(UNINSTALL_KEY, "DisplayIcon", PRODUCT_EXE):
        raise InstallerError("cannot write " + UNINSTALL_KEY)


def copy_stand_in(ctx, name, folder):
    target = inside(folder, name)
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy(inside(ctx.wine.build / "stand-ins", name), target)


# ---------------------------------------------------------------- the cases

def case_killed_while_extracting(ctx, checks):
    """Ended at once while it extracts, as a crash or the task manager ends
    it: the next run starts and installs cleanly over what it left."""
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    product_files = files_below(ctx.products["standard"])
    # Killed as soon as the largest file has been begun: most often it is
    # left half written, with the files before it complete and those after
    # it missing.
    largest = inside(folder, max(product_files, key=lambda name: len(product_files[name])))
    run = start(ctx)
    run.click("welcome", "btn_install")
    run.kill_when(largest.exists, largest.name, INSTALL_TIMEOUT)

    left = files_below(folder)
    if not checks.expect(len(left) < len(product_files),
                         "the extraction had ended before the installer was killed"):
        return
    checks.expect((ctx.state.work_folder() / "7zTmp.dll").is_file(),
                  "the killed installer's archive library is not in the work folder")
    checks.expect(ctx.state.uninstall_values() is None, "the uninstall key was written")
    checks.equal(ctx.state.links(), {}, "links")
    checks.equal(ctx.calls(), [], "stand-in calls")

    rerun = start(ctx)
    install(checks, rerun)
    rerun.click("finish", "btn_Open")
    expect_exit(checks, rerun, 1, "btn_Open")
    check_complete_install(checks, ctx)


def case_last_item_damaged(ctx, checks):
    """Every item but the last comes out; the last fails its check."""
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    kept = {"user_notes.txt": b"kept", r"config\user.ini": b"[user]\r\nkept=1\r\n"}
    for name, content in kept.items():
        path = inside(folder, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
    run = start(ctx, "last_item_damaged")
    run.click("welcome", "btn_install")
    expect_box(checks, run, EXTRACTION_ERROR_TEXT, timeout=INSTALL_TIMEOUT)
    run.answer("OK")
    expect_exit(checks, run, 1, "the error box")

    extracted = extraction_lines(ctx)
    product = ctx.products["standard"]
    checks.equal(sorted(path for path, _ in extracted),
                 sorted(files_below(product).keys() | folders_below(product) | {BUNDLED_UNINSTALLER}),
                 "items extracted")
    checks.equal([path for path, error in extracted if error], [extracted[-1][0]] if extracted else [],
                 "items that failed (the last only)")
    # All that the extraction made is gone; the folder it found stays as it was.
    checks.equal(files_below(folder), kept, "the install folder's files afterwards")
    checks.equal(folders_below(folder), {"config"}, "the install folder's folders afterwards")
    checks.expect(ctx.state.uninstall_values() is None, "the uninstall key was written")
    checks.equal(ctx.state.links(), {}, "links")
    # No driver tool, no pin, no report.
    checks.equal(ctx.calls(), [], "stand-in calls")
    checks.expect(not (ctx.state.report_folder() / "submitconfig.ini").exists(),
                  "an install report was written")
    check_work_folder_gone(checks, ctx)


def case_second_copy_while_installing(ctx, checks):
    """A second installer started while the first shows its installing page,
    waiting for the earlier version's driver tool before it extracts (for at
    most 8 s), refuses at once; the first then installs as usual."""
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    copy_stand_in(ctx, "VERezodadod.exe", folder)
    copy_stand_in(ctx, r"quxlanvm\UnReg.exe", folder)
    register_earlier_version(ctx)
    # The driver tool runs until the case ends it.
    first = start(ctx, env={"QX_DELAY_MS_UNREG": "600000"})
    first.click("welcome", "btn_install")
    first.wait_page("installing", INSTALL_TIMEOUT)
    first.wait_for(lambda: ctx.called("UnReg.exe"), "the earlier version's driver tool")

    second = InstallerRun(ctx.harness, ctx.installers["standard"], log=ctx.work / "second.log")
    expect_refusal(checks, ctx, second, INSTALLER_RUNNING_TEXT, None, windows_before=1)
    # None: a look while the page redraws.
    checks.expect(first.alive() and first.page() in ("installing", None),
                  "the first installer left its installing page or ended")

    ctx.wine.kill_programs("UnReg.exe")
    first.wait_page("finish", INSTALL_TIMEOUT)
    first.click("finish", "btn_Open")
    expect_exit(checks, first, 1, "btn_Open")
    check_complete_install(checks, ctx, over_earlier=True)


def prepare_earlier_version(ctx, folder):
    """An earlier version in the default folder: the product's files with
    other content, without the parts new in this version, with files of
    its own and of the user; registered. Returns {path: content}."""
    product = ctx.products["standard"]
    before = {}
    for name in files_below(product):
        if name.split("\\")[0] in NEW_IN_THIS_VERSION:
            continue
        before[name] = f"earlier version of {name}".encode()
    before.update(EARLIER_EXTRAS)
    for name, content in before.items():
        path = inside(folder, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
    # The driver tool of the earlier version must run.
    copy_stand_in(ctx, r"quxlanvm\UnReg.exe", folder)
    before[r"quxlanvm\UnReg.exe"] = (folder / "quxlanvm" / "UnReg.exe").read_bytes()
    register_earlier_version(ctx)
    return before


def case_held_file(ctx, checks):
    """A file of the earlier version that another program holds open, shared
    with no one, cannot be replaced: the extraction fails, and every file
    that was there before is there again with its earlier content, those
    replaced before the held one included; nothing is added."""
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    before = prepare_earlier_version(ctx, folder)
    folders_before = folders_below(folder)
    with ctx.probe.hold(DEFAULT_INSTALL_DIR + "\\" + HELD_FILE, ctx.work) as held:
        run = start(ctx)
        run.click("welcome", "btn_install")
        expect_box(checks, run, EXTRACTION_ERROR_TEXT, timeout=INSTALL_TIMEOUT)
        run.answer("OK")
        # The installer cleans up while the file is still held.
        checks.equal(run.wait_exit(), 1, "exit code after the error box")
        checks.expect(held.release(), "the other program lost its hold on the file")
    run.stop()

    checks.expect("Can not delete output file\n" + DEFAULT_INSTALL_DIR + "\\" + HELD_FILE
                  in installer_output(ctx),
                  "the extraction did not stop at the held file")
    replaced_first = [path for path, _ in extraction_lines(ctx) if path in before]
    checks.expect(replaced_first, "no earlier file was replaced before the held one")
    after = files_below(folder)
    checks.equal(after.get(HELD_FILE), before[HELD_FILE], "the held file's content")
    lost = sorted(name for name in before if name not in after)
    checks.expect(not lost, f"files that were there before are gone: {lost[:5]}")
    changed = sorted(name for name in before if name in after and after[name] != before[name])
    checks.expect(not changed, f"files that were there before changed: {changed[:5]}")
    added = sorted(set(after) - set(before))
    checks.expect(not added, f"files the failed extraction added are still there: {added[:5]}")
    checks.equal(folders_below(folder), folders_before, "the install folder's folders afterwards")
    checks.equal(ctx.state.uninstall_values(), {"DisplayIcon": ("REG_SZ", PRODUCT_EXE)},
                 "the earlier version's uninstall key")
    checks.equal(ctx.state.links(), {}, "links")
    checks.equal([call[0] for call in ctx.calls()], ["UnReg.exe"], "stand-in calls")
    check_work_folder_gone(checks, ctx)


# What version 1's DeleteFile.xml names, in its folder.
LISTED_FILE = "old_plugin.dll"
LISTED_FOLDER = "old_cache"


def pin_command(install_dir):
    return f'"{install_dir}\\syspin" "{install_dir}\\VERezodadod.exe" c:5386'


def set_aside_items(ctx):
    """Whatever an upgrade set aside and left: "*.qxold" in the install
    folder and the link folders."""
    places = [ctx.state.path(DEFAULT_INSTALL_DIR), ctx.state.desktop(), ctx.state.startup(),
              ctx.state.quick_launch(), ctx.state.start_menu_folder().parent]
    return sorted(str(path) for place in places if place.is_dir()
                  for path in place.rglob("*.qxold"))


def earlier_version_state(ctx):
    """Every file of the install folder but the journal, the links and the
    uninstall values."""
    files = files_below(ctx.state.path(DEFAULT_INSTALL_DIR))
    files.pop(JOURNAL_NAME, None)
    return files, ctx.state.links(), ctx.state.uninstall_values()


def install_version_1(ctx, checks):
    """Version 1 installed silently in the default folder, with its links, pin,
    driver and journal, then made unlike this version: each of its data files
    gets content of its own (its programs stay: they run again when an
    upgrade is taken back), and its folder a DeleteFile.xml naming a file and
    a folder beside them. Returns its state; the call log starts afresh."""
    run = start_with_arguments(ctx, "standard", ["/S"])
    if run.wait_exit(INSTALL_TIMEOUT) != 0:
        raise InstallerError("version 1 did not install")
    run.stop()
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    for name in files_below(folder):
        path = inside(folder, name)
        if name != JOURNAL_NAME and path.suffix.lower() != ".exe":
            path.chmod(0o644)
            path.write_bytes(b"version 1 of " + name.encode("utf-8"))
    inside(folder, LISTED_FILE).write_bytes(b"version 1 only")
    inside(folder, LISTED_FOLDER).mkdir()
    inside(folder, LISTED_FOLDER + r"\cache.bin").write_bytes(b"version 1 cache")
    (folder / "DeleteFile.xml").write_bytes((
        "<?xml version=\"1.0\"?>\n<Uninstall>\n"
        f"  <DeleteFiles><DeleteFile>{DEFAULT_INSTALL_DIR}\\{LISTED_FILE}</DeleteFile></DeleteFiles>\n"
        f"  <DeleteFolders><DeleteFolder>{DEFAULT_INSTALL_DIR}\\{LISTED_FOLDER}</DeleteFolder>"
        "</DeleteFolders>\n</Uninstall>\n").encode("gbk"))
    ctx.call_log.unlink()
    state = earlier_version_state(ctx)
    checks.equal(len(state[1]), 4, "version 1's links")
    return state


def check_version_1_back(checks, ctx, before, driver_tools, pins):
    """Version 1 as it was: files byte for byte (the listed file and folder
    among them), links, uninstall values; nothing set aside left; the driver
    tools and pin commands that ran since, in order."""
    files, links, values = earlier_version_state(ctx)
    lost = sorted(name for name in before[0] if name not in files)
    checks.expect(not lost, f"files of version 1 are gone: {lost[:5]}")
    changed = sorted(name for name in before[0] if name in files and files[name] != before[0][name])
    checks.expect(not changed, f"files of version 1 changed: {changed[:5]}")
    added = sorted(set(files) - set(before[0]))
    checks.expect(not added, f"files the failed upgrade added are still there: {added[:5]}")
    checks.expect(LISTED_FILE in files and LISTED_FOLDER + r"\cache.bin" in files,
                  "the file and folder DeleteFile.xml lists are not back")
    checks.equal(links, before[1], "links (place/name: target)")
    checks.equal(values, before[2], "uninstall values")
    checks.equal(set_aside_items(ctx), [], "items set aside and left")
    checks.equal([call[0] for call in ctx.calls() if call[0] in ("Reg.exe", "UnReg.exe")],
                 driver_tools, "driver tools run, in order")
    checks.equal([call[1].strip() for call in ctx.called("syspin.exe")],
                 [pin_command(DEFAULT_INSTALL_DIR)] * pins, "syspin command lines")
    journal = inside(ctx.state.path(DEFAULT_INSTALL_DIR), JOURNAL_NAME)
    checks.expect(journal.is_file() and journal.read_bytes().startswith(b"QXJOURNL"),
                  "version 1's journal is gone")
    check_work_folder_gone(checks, ctx)


def fail_on_held_file(ctx, checks):
    """The upgrade run silently while a file of version 1 is held open; its log."""
    with ctx.probe.hold(DEFAULT_INSTALL_DIR + "\\" + HELD_FILE, ctx.work) as held:
        run_silent(ctx, checks, "standard", ["/S", "/LOG=" + LOG_FILE], EXIT["rollback_done"])
        checks.expect(held.release(), "the other program lost its hold on the file")
    return ctx.state.path(LOG_FILE).read_bytes()[3:].decode("utf-8")


def fail_on_last_item(ctx, checks):
    """An upgrade run silently whose last item is damaged; its log. Nothing is
    held, so whatever an earlier run left can be put back first."""
    run_silent(ctx, checks, "last_item_damaged", ["/S", "/LOG=" + LOG_FILE], EXIT["rollback_done"])
    return ctx.state.path(LOG_FILE).read_bytes()[3:].decode("utf-8")


def case_failed_upgrade(ctx, checks):
    """An upgrade over an installed version 1 that fails part-way on a file
    held open is taken back whole: version 1's files, its listed file and
    folder, links, pin, uninstall entry and driver are as they were."""
    before = install_version_1(ctx, checks)
    log = fail_on_held_file(ctx, checks)
    checks.expect("extraction: code -6" in log, "the log lacks the extraction's failure")
    # UnReg.exe took version 1's driver off; its Reg.exe put it back.
    check_version_1_back(checks, ctx, before, ["UnReg.exe", "Reg.exe"], pins=1)


def case_killed_upgrade_taken_back(ctx, checks):
    """An upgrade killed while it replaces version 1's largest file is taken
    back by the next run before that run changes anything; that run then
    fails on its damaged last item and is taken back too, so version 1 is
    whole again."""
    before = install_version_1(ctx, checks)
    folder = ctx.state.path(DEFAULT_INSTALL_DIR)
    product_files = files_below(ctx.products["standard"])
    largest = inside(folder, max(product_files, key=lambda name: len(product_files[name])))
    backup = largest.with_name(largest.name + ".1.qxold")
    run = start_with_arguments(ctx, "standard", ["/S"])
    run.kill_when(backup.exists, largest.name, INSTALL_TIMEOUT)
    checks.expect(not inside(folder, LISTED_FILE).exists(),
                  "the killed upgrade had not yet taken the listed file away")

    log = fail_on_last_item(ctx, checks)
    checks.expect("killed installation taken back: " + DEFAULT_INSTALL_DIR in log,
                  "the log does not say that the killed upgrade was taken back")
    check_version_1_back(checks, ctx, before, ["UnReg.exe", "Reg.exe", "UnReg.exe", "Reg.exe"],
                         pins=2)


def case_killed_while_registering_taken_back(ctx, checks):
    """An upgrade killed after its extraction, while this version's driver
    tool runs, is still taken back whole by the next run: the replaced files'
    backups are kept until then."""
    before = install_version_1(ctx, checks)
    run = start_with_arguments(ctx, "standard", ["/S"], env={"QX_DELAY_MS_REG": "600000"})
    run.wait_for(lambda: ctx.called("Reg.exe"), "this version's driver tool", INSTALL_TIMEOUT)
    run.process.kill()
    run.process.wait()
    ctx.wine.kill_programs("Reg.exe")
    ctx.wine.wait_idle()

    log = fail_on_last_item(ctx, checks)
    checks.expect("killed installation taken back: " + DEFAULT_INSTALL_DIR in log,
                  "the log does not say that the killed upgrade was taken back")
    # The killed run's Reg.exe is answered by UnReg.exe, its UnReg.exe by
    # version 1's Reg.exe; then the failing run's pair.
    check_version_1_back(checks, ctx, before, ["UnReg.exe", "Reg.exe"] * 3, pins=2)


FAULT_CASES = {
    "killed_while_extracting": case_killed_while_extracting,
    "last_item_damaged": case_last_item_damaged,
    "second_copy_while_installing": case_second_copy_while_installing,
    "held_file": case_held_file,
    "failed_upgrade": case_failed_upgrade,
    "killed_upgrade_taken_back": case_killed_upgrade_taken_back,
    "killed_while_registering_taken_back": case_killed_while_registering_taken_back,
}
