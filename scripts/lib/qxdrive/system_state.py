"""What an installation leaves on the prefix: reading it back, and putting
the prefix back as it was before."""

import shutil
from pathlib import Path

from .probe import UNINSTALL_ROOT

KEY_NAME = "VERezodadod"
UNINSTALL_KEY = UNINSTALL_ROOT + "\\" + KEY_NAME
DISPLAY_NAME = "Quxlan苹果桌面版"
DEFAULT_INSTALL_DIR = r"C:\Program Files (x86)\VERezodadod"
WORK_FOLDER = r"C:\qxextract"
AUTORUN_LINK = "DIDazuviDuru.lnk"
QUICK_LAUNCH = r"\Microsoft\Internet Explorer\Quick Launch"
# What the VMware Workstation stand-in registers (64-bit view) and creates.
VMWARE_KEYS = (r"SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\vmware.exe",
               r"SOFTWARE\Wow6432Node\VMware, Inc.")
VMWARE_DEFAULT_DIR = r"C:\Program Files (x86)\VMware"


class SystemState:
    def __init__(self, wine, probe):
        self.wine = wine
        self.probe = probe
        self.folders = probe.folders()

    def path(self, windows_path):
        return self.wine.unix_path(windows_path)

    # ---- where things go

    def start_menu_folder(self):
        return self.path(self.folders["start_menu"] + r"\Programs\VERezodadod")

    def desktop(self):
        return self.path(self.folders["desktop"])

    def startup(self):
        return self.path(self.folders["startup"])

    def report_folder(self):
        return self.path(self.folders["appdata"] + "\\" + KEY_NAME)

    def quick_launch(self):
        return self.path(self.folders["appdata"] + QUICK_LAUNCH)

    def vmware_logs(self):
        return self.path(self.folders["common_appdata"] + r"\VMware\logs")

    def work_folder(self):
        return self.path(WORK_FOLDER)

    # ---- reading back

    def uninstall_values(self):
        return self.probe.registry_values(UNINSTALL_KEY)

    def links(self):
        """{where/name: target} of every link the product may own."""
        found = {}
        places = {"start_menu": self.start_menu_folder(), "desktop": self.desktop(),
                  "startup": self.startup(), "quick_launch": self.quick_launch()}
        for place, folder in places.items():
            if not folder.is_dir():
                continue
            for link in sorted(folder.glob("*.lnk")):
                if place != "start_menu" and not self._product_link(link.name):
                    continue
                found[f"{place}/{link.name}"] = self.probe.link_target(self.wine.windows_path(link))
        return found

    @staticmethod
    def _product_link(name):
        return name.startswith(DISPLAY_NAME) or name == AUTORUN_LINK

    # ---- putting the prefix back

    def reset(self, install_dirs=()):
        """Removes everything an installation (or a case's set-up) leaves."""
        for folder in {DEFAULT_INSTALL_DIR, VMWARE_DEFAULT_DIR, WORK_FOLDER, *install_dirs}:
            remove(self.path(folder))
        remove(self.start_menu_folder())
        remove(self.path(self.folders["common_programs"] + r"\VERezodadod"))
        remove(self.report_folder())
        for folder in (self.desktop(), self.startup(), self.quick_launch()):
            if folder.is_dir():
                for link in folder.glob("*.lnk"):
                    if self._product_link(link.name):
                        link.unlink()
        if self.vmware_logs().is_dir():
            for entry in self.vmware_logs().iterdir():
                remove(entry)
        ok = self.probe.delete_key(UNINSTALL_KEY)
        for key in VMWARE_KEYS:
            ok = self.probe.delete_key(key, view=64) and ok
        if not ok:
            raise RuntimeError("cannot delete the product's registry keys")


def remove(path):
    path = Path(path)
    if path.is_symlink() or path.is_file():
        path.unlink()
    elif path.is_dir():
        shutil.rmtree(path)
