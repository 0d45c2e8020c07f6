"""The installer refusing to start: a developer edition installed, the
product running, a second copy of the installer. Each refusal is one box
before any installer window, then exit code 0 with nothing left behind."""

import shutil
import time
from contextlib import contextmanager

from install_checks import (check_nothing_installed, check_work_folder_gone, expect_box,
                            expect_exit)
from qxdrive.probe import UNINSTALL_ROOT
from qxdrive.session import InstallerError, InstallerRun
from qxdrive.system_state import DISPLAY_NAME

DEVELOPER_KEY = UNINSTALL_ROOT + r"\QXDeveloper"
DEVELOPER_TEXT = "请先卸载Quxlan苹果开发版,再进行安装!"
PRODUCT_RUNNING_TEXT = "检测到Quxlan苹果桌面版正在运行,请退出后再进行安装!"
INSTALLER_RUNNING_TEXT = "Quxlan苹果桌面版安装程序已经运行!"
# The product's process test ignores letter case.
PRODUCT_PROCESS = "verezodadod.exe"


def forget_developer_edition(ctx):
    if not ctx.probe.delete_key(DEVELOPER_KEY):
        raise RuntimeError("cannot delete " + DEVELOPER_KEY)


# ---------------------------------------------------------------- what each case sets up
# Context managers taking (ctx, checks): the state is in place inside the
# `with`, checked and put back afterwards, also when the case fails.

def developer_edition(icon_exists):
    """The developer edition's uninstall key, its icon file there or gone."""
    @contextmanager
    def setup(ctx, checks):
        icon = ctx.work / "developer" / "QuxlanDeveloper.exe"
        if icon_exists:
            icon.parent.mkdir(exist_ok=True)
            icon.write_bytes(b"MZ")
        try:
            if not ctx.probe.set_text(DEVELOPER_KEY, "DisplayIcon", ctx.wine.windows_path(icon)):
                raise InstallerError("cannot write " + DEVELOPER_KEY)
            yield
        finally:
            forget_developer_edition(ctx)
            shutil.rmtree(icon.parent, ignore_errors=True)
    return setup


@contextmanager
def product_running(ctx, checks):
    """The stand-in product, running under the product's name in other letter case."""
    folder = ctx.work / "running"
    folder.mkdir(exist_ok=True)
    program = folder / PRODUCT_PROCESS
    shutil.copy(ctx.wine.build / "stand-ins" / "VERezodadod.exe", program)
    product = ctx.wine.start(program)
    try:
        deadline = time.monotonic() + 60
        while not ctx.screen.find_window(DISPLAY_NAME):
            if product.poll() is not None or time.monotonic() > deadline:
                raise InstallerError("the stand-in product did not show its window")
            time.sleep(0.2)
        yield
        checks.expect(product.poll() is None, "the running product ended")
    finally:
        product.kill()
        product.wait()
        ctx.wine.wait_idle()
        shutil.rmtree(folder, ignore_errors=True)


@contextmanager
def installer_running(ctx, checks):
    """A first copy of the installer on its welcome page; it must go on as it was."""
    first = ctx.start()
    try:
        yield
        checks.expect(first.stays_on("welcome", 1), "the first copy left its welcome page or ended")
        first.key("Escape")
        expect_exit(checks, first, 1, "Escape in the first copy")
    finally:
        first.stop()


# ---------------------------------------------------------------- the cases

def expect_refusal(checks, ctx, run, text, icon, windows_before):
    """The box, read while it shows and with no installer window of its
    own; after OK the installer ends with 0, still without a window."""
    expect_box(checks, run, text, icon=icon)
    checks.equal(len(ctx.screen.find_windows()), windows_before, "installer windows with the box")
    run.answer("OK")
    deadline = time.monotonic() + 60
    while run.alive() and time.monotonic() < deadline:
        if len(ctx.screen.find_windows()) > windows_before:
            checks.failures.append("an installer window came after the refusal")
            break
        time.sleep(0.2)
    # Only its exit: what the case set up still runs.
    checks.equal(run.wait_exit(), 0, "exit code after the refusal")


def refusal_case(setup, text, icon):
    """With `text` None the installer is expected to start as usual."""
    def case(ctx, checks):
        with setup(ctx, checks):
            windows_before = len(ctx.screen.find_windows())
            if text is None:
                run = ctx.start()
                run.key("Escape")
                expect_exit(checks, run, 1, "Escape")
            else:
                run = InstallerRun(ctx.harness, ctx.installers["standard"], log=ctx.work / "refused.log")
                expect_refusal(checks, ctx, run, text, icon, windows_before)
                if not windows_before:  # else the first copy's work folder is there
                    check_work_folder_gone(checks, ctx)
        check_nothing_installed(checks, ctx)
    return case


# name: what is set up, the box's text (None: no refusal), its icon
REFUSALS = {
    "developer_edition": (developer_edition(icon_exists=True), DEVELOPER_TEXT, "warning"),
    "developer_icon_gone": (developer_edition(icon_exists=False), None, None),
    "product_running": (product_running, PRODUCT_RUNNING_TEXT, "warning"),
    "installer_running": (installer_running, INSTALLER_RUNNING_TEXT, None),
}

REFUSAL_CASES = {name: refusal_case(*row) for name, row in REFUSALS.items()}
