"""What the end-to-end cases check after an installer has run: files,
uninstall entry, links, pin, report, driver tools, work folder, message
boxes and the custom page's refusal line."""

import configparser
import time
from pathlib import Path

from qxdrive.probe import MESSAGE_BOX_TITLE
from qxdrive.system_state import DEFAULT_INSTALL_DIR, DISPLAY_NAME, UNINSTALL_KEY

UNINSTALL_LINK = "卸载" + DISPLAY_NAME + ".lnk"
# The install journal each installation keeps in its folder.
JOURNAL_NAME = "InstallJournal.qxj"
PRODUCT_LINK = DISPLAY_NAME + ".lnk"


class Checks:
    """Collects every failed expectation of a case instead of stopping at the first."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)
        return condition

    def equal(self, actual, expected, what):
        return self.expect(actual == expected, f"{what}: {actual!r}, expected {expected!r}")


def check_installed_files(checks, ctx, product, install_dir, extra=()):
    """The install folder holds the product: same names, bytes and times,
    the read-only file still read-only, and the install journal; `extra`
    names files allowed beside them."""
    installed = ctx.state.path(install_dir)
    if not checks.expect(installed.is_dir(), f"{install_dir} was not created"):
        return
    product_files = {path.relative_to(product) for path in product.rglob("*") if path.is_file()}
    installed_files = {path.relative_to(installed) for path in installed.rglob("*") if path.is_file()}
    missing = sorted(map(str, product_files - installed_files))
    checks.expect((installed / JOURNAL_NAME).is_file() and
                  (installed / JOURNAL_NAME).read_bytes().startswith(b"QXJOURNL"),
                  "no install journal in the install folder")
    allowed = {Path(name) for name in (*extra, JOURNAL_NAME)}
    unexpected = sorted(map(str, installed_files - product_files - allowed))
    checks.expect(not missing, f"files missing from the install folder: {missing[:5]}")
    checks.expect(not unexpected, f"unexpected files in the install folder: {unexpected[:5]}")
    differing = [str(name) for name in sorted(product_files & installed_files)
                 if (product / name).read_bytes() != (installed / name).read_bytes()]
    checks.expect(not differing, f"installed files differ from the product: {differing[:5]}")
    wrong_times = [str(name) for name in sorted(product_files & installed_files)
                   if int((product / name).stat().st_mtime) != int((installed / name).stat().st_mtime)]
    checks.expect(not wrong_times, f"installed files lost their times: {wrong_times[:5]}")
    read_only = installed / "config" / "defaults.ini"
    if read_only.exists():
        checks.expect(not read_only.stat().st_mode & 0o222, "the read-only file was installed writable")


def check_uninstall_entry(checks, ctx, install_dir, estimated_kib=None):
    values = ctx.state.uninstall_values()
    if not checks.expect(values is not None, "no uninstall key " + UNINSTALL_KEY):
        return
    expected = {
        "DisplayIcon": ("REG_SZ", install_dir + r"\VERezodadod.exe"),
        # Quoted: the folder may hold blanks.
        "UninstallString": ("REG_SZ", f'"{install_dir}\\uninstall.exe"'),
        "DisplayName": ("REG_SZ", DISPLAY_NAME),
        "DisplayVersion": ("REG_SZ", "1.1.17.2108"),
        "MyVersion": ("REG_DWORD", "2108"),
        "NoModify": ("REG_DWORD", "1"),
        "NoRemove": ("REG_DWORD", "0"),
        "NoRepair": ("REG_DWORD", "1"),
    }
    for name, value in expected.items():
        checks.equal(values.get(name), value, f"uninstall value {name}")
    for name in ("Publisher", "URLInfoAbout"):
        checks.expect(values.get(name, ("", ""))[0] == "REG_SZ" and values[name][1],
                      f"uninstall value {name} is missing or empty")
    checks.expect("RegeditKeyName" not in values, "RegeditKeyName was written as a value")
    checks.equal(values.get("InstallLocation"), ("REG_SZ", install_dir), "uninstall value InstallLocation")
    date = values.get("InstallDate", ("", ""))
    today = {time.strftime("%Y%m%d", time.localtime(time.time() + d)) for d in (-86400, 0, 86400)}
    checks.expect(date[0] == "REG_SZ" and date[1] in today, f"uninstall value InstallDate is {date}")
    size = values.get("EstimatedSize", ("", ""))
    checks.expect(size[0] == "REG_DWORD" and size[1].isdigit() and int(size[1]) > 0, f"uninstall value EstimatedSize is {size}")
    if size[0] == "REG_DWORD" and estimated_kib is not None:
        checks.expect(int(size[1]) in estimated_kib,
                      f"uninstall value EstimatedSize: {size[1]} KiB, expected {estimated_kib}")


def check_links(checks, ctx, install_dir, desktop=True, autorun=True):
    product_exe = install_dir + r"\VERezodadod.exe"
    expected = {
        "start_menu/" + PRODUCT_LINK: product_exe,
        "start_menu/" + UNINSTALL_LINK: install_dir + r"\uninstall.exe",
    }
    if desktop:
        expected["desktop/" + PRODUCT_LINK] = product_exe
    if autorun:
        expected["startup/DIDazuviDuru.lnk"] = install_dir + r"\DIDazuviDuru.exe"
    checks.equal(ctx.state.links(), expected, "links (place/name: target)")


def check_pin(checks, ctx, install_dir, pinned=True):
    pins = ctx.called("syspin.exe")
    if not pinned:
        checks.equal(pins, [], "syspin calls")
        return
    expected = f'"{install_dir}\\syspin" "{install_dir}\\VERezodadod.exe" c:5386'
    checks.equal([call[1].strip() for call in pins], [expected], "syspin command lines")


def check_report(checks, ctx, install_dir):
    folder = ctx.state.report_folder()
    ini = folder / "submitconfig.ini"
    if checks.expect(ini.is_file(), "no submitconfig.ini in the report folder"):
        config = configparser.ConfigParser()
        config.optionxform = str
        config.read_string(ini.read_bytes().decode("gbk"))
        checks.equal(config.get("CONFIG", "installPath", fallback=None), install_dir, "installPath")
        checks.equal(config.get("CONFIG", "Version", fallback=None), "1.1.17.2108", "report Version")
        checks.equal(config.get("SUBMIT", "install", fallback=None), "1", "SUBMIT install")
    checks.expect((folder / "HttpInstallSubmit.exe").is_file(), "the submit tool was not copied")
    reports = ctx.called("HttpInstallSubmit.exe")
    checks.expect(len(reports) == 1 and reports[0][1].endswith(' "2108_0"'),
                  f"HttpInstallSubmit calls: {reports}")


def check_driver_tools(checks, ctx, unregistered=False):
    programs = [call[0] for call in ctx.calls() if call[0] in ("Reg.exe", "UnReg.exe")]
    checks.equal(programs, ["UnReg.exe", "Reg.exe"] if unregistered else ["Reg.exe"],
                 "driver tools run, in order")


def check_nothing_installed(checks, ctx):
    checks.expect(not ctx.state.path(DEFAULT_INSTALL_DIR).exists(), f"{DEFAULT_INSTALL_DIR} exists")
    checks.expect(ctx.state.uninstall_values() is None, "the uninstall key was written")
    checks.equal(ctx.state.links(), {}, "links")
    checks.equal(ctx.calls(), [], "stand-in calls")


def check_work_folder_gone(checks, ctx):
    checks.expect(not ctx.state.work_folder().exists(), r"the work folder C:\qxextract is still there")


def red_text_shown(run, page, label="l_info"):
    """Whether the label of the page shows red text now."""
    left, top, width, height = run.controls[page][label]
    picture = run.screen.capture(run.window)
    return picture is not None and picture.share(
        (left, top, left + width, top + height),
        lambda colour: colour[0] > 180 and colour[1] < 90 and colour[2] < 90) > 0.005


def expect_exit(checks, run, code, cause):
    """The installer ends with that code, and so do the programs it started."""
    checks.equal(run.wait_exit(), code, f"exit code after {cause}")
    run.stop()


# What tells the icons of message boxes apart: the warning's yellow
# triangle, the error's red disc, the blue disc of information and question.
ICON_COLOURS = {
    "warning": lambda colour: colour[0] > 200 and colour[1] > 150 and colour[2] < 100,
    "error": lambda colour: colour[0] > 170 and colour[1] < 80 and colour[2] < 80,
    "information": lambda colour: colour[2] > colour[0] + 60 and colour[2] > 120,
}


def icon_kind(screen, box):
    """'warning', 'error', 'information', None for no icon, or 'unknown'."""
    if box.icon is None:
        return None
    picture = screen.capture_area(box.icon)
    if picture is None:
        return "unknown"
    whole = (0, 0, picture.width, picture.height)
    shares = {kind: picture.share(whole, test, step=1) for kind, test in ICON_COLOURS.items()}
    kind = max(shares, key=shares.get)
    return kind if shares[kind] > 0.1 else "unknown"


# Question and information share the blue disc, so a question reads as this.
QUESTION_ICON = "information"


def expect_box(checks, run, text, buttons="OK", icon=None, timeout=60):
    """The installer's message box shows that text, buttons and icon kind
    (see icon_kind; None: no icon). The box stays open."""
    box = run.message_box(timeout)
    checks.equal(box.title, MESSAGE_BOX_TITLE, "message box title")
    checks.equal(box.text.replace("\r\n", "\n"), text, "message box text")
    checks.equal(box.buttons, buttons, "message box buttons")
    checks.equal(icon_kind(run.screen, box), icon, "message box icon")
