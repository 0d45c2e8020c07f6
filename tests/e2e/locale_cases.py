"""The same installation on other display languages: the default install
under the system code pages of Simplified Chinese (936), English (1252),
Japanese (932) and Traditional Chinese (950), with files whose names only
some of them can hold, started from folders whose names the code page
cannot represent; on English also the Chinese-folder refusal, a message
box's texts and an upgrade reading an earlier removal list.

Wine takes the system code page from LC_ALL when its processes start, so
each language gets a fresh wineserver: these cases own the prefix's server
and run alone (a CTest entry of their own, run serially)."""

import os
import shutil
import subprocess
import time
from pathlib import Path

from install_checks import (check_installed_files, check_links, check_report,
                            check_uninstall_entry, expect_exit)
from qxdrive.session import InstallerRun
from qxdrive.system_state import DEFAULT_INSTALL_DIR, remove

DEFAULT_LOCALE = "zh_CN.UTF-8"
# Locale, and the folder the installer is started from (None: where it was
# built): a name that the locale's code page cannot represent.
LOCALES = (
    ("zh_CN.UTF-8", "C:\\다운로드"),
    ("en_US.UTF-8", "C:\\下载"),
    ("ja_JP.UTF-8", None),
    ("zh_TW.UTF-8", None),
)
# Pages looked at by a person after a run.
SCREENSHOT_LOCALES = ("en_US.UTF-8", "ja_JP.UTF-8")

# Product files beside the sample's: names in code page 936 only (simplified
# characters), in 936 and 950, and in none of the Chinese code pages (Hangul).
NAMED_FILES = {
    "帮助/使用说明.txt": "简体中文说明\r\n".encode("gbk"),
    "语言/简体中文.ini": b"[lang]\r\nname=zh-CN\r\n",
    "文件/中文.txt": b"shared by 936 and 950\r\n",
    "한국어/설명서.txt": b"no Chinese code page has these letters\r\n",
}

# submitconfig.ini as the installer writes it on code page 936 today (and,
# its texts being ASCII, on every code page).
REPORT_BYTES = (
    "[CONFIG]\r\n"
    f"installPath={DEFAULT_INSTALL_DIR}\r\n"
    "Version=1.1.17.2108\r\n"
    "[SUBMIT]\r\n"
    "install=1\r\n").encode("ascii")


def named_product(factory):
    product = factory.product("product-names")
    for name, data in NAMED_FILES.items():
        path = product / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    return product


def switch_locale(ctx, locale):
    """Ends the prefix's wineserver and starts a new one, with its services
    and the desktop keeper, under `locale` (build/wine-run reads it)."""
    ctx.wine.wait_idle()
    environment = dict(os.environ, WINEPREFIX=str(ctx.wine.prefix))
    quiet = {"env": environment, "stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL,
             "stderr": subprocess.DEVNULL}
    subprocess.run(["wineserver", "-k"], **quiet)
    subprocess.run(["wineserver", "-w"], timeout=60, **quiet)
    # A server still on its way out would make the next start fail, and the
    # next program start one itself, holding on to its caller's output.
    deadline = time.monotonic() + 30
    while server_running(ctx.wine.prefix) and time.monotonic() < deadline:
        time.sleep(0.1)
    os.environ["QX_WINE_LOCALE"] = locale
    subprocess.run([str(ctx.wine.runner), "--display"], check=True, capture_output=True,
                   stdin=subprocess.DEVNULL, env=dict(os.environ))


def server_running(prefix):
    mark = f"WINEPREFIX={prefix}".encode()
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            command = (entry / "cmdline").read_bytes().split(b"\0")[0]
            environ = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if Path(command.decode(errors="replace")).name.startswith("wineserver") and mark in environ:
            return True
    return False


def started_installer(ctx, folder):
    """The installer, copied into `folder` of the prefix when one is given."""
    setup = ctx.installers["named"]
    if folder is None:
        return setup
    target = ctx.state.path(folder) / setup.name
    target.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy(setup, target)
    return folder + "\\" + setup.name


def default_install(locale, folder):
    def case(ctx, checks):
        shots = ctx.screenshots if locale in SCREENSHOT_LOCALES else None
        run = InstallerRun(ctx.harness, started_installer(ctx, folder),
                           {"QX_CALL_LOG": ctx.wine.windows_path(ctx.call_log),
                            "QX_PRODUCT_LIFETIME_MS": "1500"},
                           ctx.work / "installer.log")
        run.wait_page("welcome")
        if shots:
            run.screenshot(shots / f"{locale}-welcome.png")
        run.click("welcome", "btn_install")
        checks.expect(run.wait_page("finish", 120, passing="installing"),
                      "the installing page did not show")
        if shots:
            run.screenshot(shots / f"{locale}-finish.png")
        run.click("finish", "btn_Open")
        expect_exit(checks, run, 1, "btn_Open")
        check_installed_files(checks, ctx, ctx.products["named"], DEFAULT_INSTALL_DIR)
        check_uninstall_entry(checks, ctx, DEFAULT_INSTALL_DIR)
        checks.equal(ctx.state.uninstall_values().get("Publisher"),
                     ("REG_SZ", "曲澜软件科技有限公司"), "uninstall value Publisher")
        check_links(checks, ctx, DEFAULT_INSTALL_DIR)
        check_report(checks, ctx, DEFAULT_INSTALL_DIR)
        report = ctx.state.report_folder() / "submitconfig.ini"
        if report.is_file():
            checks.equal(report.read_bytes(), REPORT_BYTES, "submitconfig.ini bytes")
        checks.equal(len(ctx.called("VERezodadod.exe")), 1, "product starts")
        if folder is not None:
            remove(ctx.state.path(folder))
    return case


def locale_cases(cases):
    """[(locale, name, case)] in the order they run: one server per locale."""
    planned = []
    for locale, folder in LOCALES:
        where = f" from {folder}" if folder else ""
        planned.append((locale, f"default_install {locale}{where}", default_install(locale, folder)))
        if locale == "en_US.UTF-8":
            for name in ("chinese_folder_refused", "agreement_unchecked", "upgrade"):
                planned.append((locale, f"{name} {locale}", cases[name]))
    return planned


def run_locale_cases(ctx, run_case, cases):
    ctx.screenshots = ctx.wine.build / "screenshots" / "locales"
    ctx.screenshots.mkdir(parents=True, exist_ok=True)
    results, current = [], None
    try:
        for locale, name, case in locale_cases(cases):
            if locale != current:
                started = time.monotonic()
                switch_locale(ctx, locale)
                current = locale
                print(f"-- {locale} (server ended in {time.monotonic() - started:.1f} s)", flush=True)
            results.append(run_case(ctx, name, case))
    finally:
        # Whatever runs next expects the default code page, and a server
        # that build/wine-run started.
        switch_locale(ctx, DEFAULT_LOCALE)
        os.environ.pop("QX_WINE_LOCALE", None)
    return results


def build_locale_installers(ctx, factory):
    """Only what the locale cases need: the sample product with the named
    files (also for the upgrade case) and its installer."""
    product = named_product(factory)
    setup = factory.installer(product, "SetupNames.exe")[0]
    ctx.products.update({"named": product, "standard": product})
    ctx.installers.update({"named": setup, "standard": setup})
