"""Sample products and the installers built from them, including broken
ones: a corrupted payload, an archive whose last item is damaged, a
truncated file, a stub whose archive library does not load, a stub with
another configuration."""

import re
import shutil
import subprocess
import zlib
from pathlib import Path

INI_RESOURCE = ("INI", 131)
LIBRARY_RESOURCE = ("EXEDLL", 130)
# A 7z archive's packed streams follow its 32-byte signature header.
PACKED_STREAMS_START = 32
CHECKSUM_RECORD = re.compile(rb"QXCRC32 (\d{12}) (\d{12}) ([0-9A-F]{8})\0+")
CHECKSUM_RECORD_SIZE = 64


def restamp_checksum(data):
    """Rewrites the installer's checksum record (in front of its payload
    header) for the bytes from the header to the end of `data` as they are."""
    found = CHECKSUM_RECORD.search(bytes(data[:64 << 20]))
    if not found:
        raise RuntimeError("the installer has no checksum record")
    start = int(found.group(1))
    text = b"QXCRC32 %012d %012d %08X" % (start, len(data) - start, zlib.crc32(data[start:]))
    data[start - CHECKSUM_RECORD_SIZE:start] = text + bytes(CHECKSUM_RECORD_SIZE - len(text))


class Installers:
    def __init__(self, repo, build, probe, work):
        self.repo, self.build, self.probe = Path(repo), Path(build), probe
        self.work = Path(work)
        self.stub = self.build / "bin" / "setup-stub.exe"
        self.mkinstaller = self.build / "bin" / "mkinstaller"
        self.stand_ins = self.build / "stand-ins"

    def product(self, name, size_mb=20, vmware=False):
        """The sample product with the stand-ins of the outside programs
        (the VMware Workstation setup only when asked for) and a read-only file."""
        folder = self.work / name
        if folder.exists():
            shutil.rmtree(folder)
        subprocess.run([str(self.repo / "scripts" / "make-sample-product"), str(folder),
                        str(size_mb)], check=True, capture_output=True)
        shutil.copytree(self.stand_ins, folder, dirs_exist_ok=True)
        if not vmware:
            (folder / "VMware14.exe").unlink()
        read_only = folder / "config" / "defaults.ini"
        read_only.write_text("[defaults]\r\nlocked=1\r\n")
        read_only.chmod(0o444)
        return folder

    def kept_product(self, name, size_mb):
        """As product(), made once and kept in the work folder for later runs."""
        folder, done = self.work / name, self.work / (name + ".done")
        if not done.exists():
            self.product(name, size_mb)
            done.touch()
        return folder

    def installer(self, product, name, stub=None, sign=None):
        """Packs the product, signed with sign=(certificate, key) when given;
        returns (installer path, archive offset, archive size)."""
        out = self.work / name
        signing = ["--sign", str(sign[0]), str(sign[1])] if sign else []
        # A patched stub lives elsewhere: the uninstaller is the build's own.
        result = subprocess.run([str(self.mkinstaller), "--stub", str(stub or self.stub),
                                 "--uninstaller", str(self.stub.parent / "uninstall.exe"),
                                 "--product", str(product), "--out", str(out), *signing],
                                check=True, capture_output=True, text=True)
        archive = re.search(r"archive\s+at offset (\d+), (\d+) bytes", result.stdout)
        return out, int(archive.group(1)), int(archive.group(2))

    def stub_with_setting(self, name, section, key, value):
        """A copy of the stub whose info.ini has one value changed."""
        source = (self.repo / "app" / "info.ini").read_text(encoding="utf-8")
        changed, count = re.subn(
            rf"(\[{re.escape(section)}\][^\[]*?^{re.escape(key)}\s*=)[^\n]*",
            lambda match: f"{match.group(1)} {value}", source, count=1, flags=re.M | re.S)
        if count != 1:
            raise ValueError(f"info.ini has no {section}/{key}")
        ini = self.work / (name + ".ini")
        ini.write_bytes(changed.replace("\n", "\r\n").encode("gbk"))
        return self._patched_stub(name, *INI_RESOURCE, ini)

    def stub_with_broken_library(self, name):
        """A copy of the stub whose archive library is a few bytes of text."""
        junk = self.work / (name + ".dll")
        junk.write_bytes(b"not a library")
        return self._patched_stub(name, *LIBRARY_RESOURCE, junk)

    def _patched_stub(self, name, kind, number, data):
        target = self.work / name
        if not self.probe.patch_resource(self.stub, target, kind, number, data):
            raise RuntimeError(f"cannot patch resource {kind}/{number} of the stub")
        return target

    def corrupted(self, setup, archive_offset, name):
        """The installer with 4 KiB of its archive's packed data inverted half-way."""
        data = bytearray(Path(setup).read_bytes())
        middle = archive_offset + (len(data) - archive_offset) // 2
        data[middle:middle + 4096] = bytes(byte ^ 0x5A for byte in data[middle:middle + 4096])
        out = self.work / name
        out.write_bytes(data)
        return out

    def truncated(self, setup, archive_offset, name):
        """The installer cut off in the middle of its archive, as a broken download is."""
        data = Path(setup).read_bytes()
        out = self.work / name
        out.write_bytes(data[:archive_offset + (len(data) - archive_offset) // 2])
        return out

    def restamped(self, setup, name):
        """A copy of a damaged installer whose checksum record is made to
        fit it again, so that its damage is met by the extraction itself."""
        data = bytearray(Path(setup).read_bytes())
        restamp_checksum(data)
        out = self.work / name
        out.write_bytes(data)
        return out

    def last_item_damaged(self, setup, archive_offset, archive_size, name):
        """The installer with 64 bytes inverted 1 KiB before the end of its
        archive's last packed stream: what is decoded from there belongs to
        the archive's last item alone, so only that item fails its check."""
        data = bytearray(Path(setup).read_bytes())
        archive = self.work / (name + ".7z")
        archive.write_bytes(data[archive_offset:archive_offset + archive_size])
        items = self._archive_items(archive)
        archive.unlink()
        last = items[-1]
        blocks = [int(item["Block"]) for item in items if item.get("Block")]
        if not last.get("Block") or int(last["Block"]) != max(blocks) or not int(last["Size"]):
            raise RuntimeError(f"the archive's last item {last['Path']} ends no packed stream")
        packed_end = PACKED_STREAMS_START + sum(int(item.get("Packed Size") or 0) for item in items)
        damaged = archive_offset + packed_end - 1024
        data[damaged:damaged + 64] = bytes(byte ^ 0x5A for byte in data[damaged:damaged + 64])
        restamp_checksum(data)
        out = self.work / name
        out.write_bytes(data)
        return out

    @staticmethod
    def _archive_items(archive):
        """The items of a 7z archive in archive order, as 7-Zip lists them:
        {property: value}."""
        listing = subprocess.run(["7zz", "l", "-slt", str(archive)], check=True,
                                 capture_output=True).stdout.decode("utf-8", "replace")
        items = []
        for block in listing.split("\n----------\n", 1)[1].split("\n\n"):
            fields = dict(line.split(" = ", 1) for line in block.splitlines() if " = " in line)
            if "Path" in fields:
                items.append(fields)
        return items
