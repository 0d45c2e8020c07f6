#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target, one folder per target, from
the real files of the repository: the skin layouts and package, info.ini in
code page 936, payload headers as the packager writes them, removal lists
like those of earlier versions and install journals as installers write them."""

import argparse
import io
import shutil
import struct
import zipfile
import zlib
from pathlib import Path

LAYOUTS = ["UIFont.xml", "UI_HomePage.xml", "UI_CustomInstall.xml",
           "UI_Installing.xml", "UI_InstallSuccess.xml"]
PROBE_BLOCK = 100  # bytes at each whole mebibyte, see payload_probe_fuzzer.cpp
FIELD = 50  # each of the payload header's two fields


def write(folder, name, data):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def zip_bytes(entries, method, comment=b""):
    """A zip of (name, bytes) entries, deflated at the level the skin build uses."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name, date_time=(2020, 1, 1, 0, 0, 0)), data,
                             compress_type=method, compresslevel=9)
        archive.comment = comment
    return buffer.getvalue()


def tiny_bmp(width, height):
    """A 24-bit bottom-up BMP, rows padded to four bytes."""
    row = (width * 3 + 3) & ~3
    pixels = bytes([0x40, 0x80, 0xC0]) * width + bytes(row - width * 3)
    body = pixels * height
    header = b"BM" + (54 + len(body)).to_bytes(4, "little") + bytes(4) + (54).to_bytes(4, "little")
    info = ((40).to_bytes(4, "little") + width.to_bytes(4, "little") + height.to_bytes(4, "little")
            + (1).to_bytes(2, "little") + (24).to_bytes(2, "little") + bytes(24))
    return header + info + body


def zip_seeds(out, layouts, skin_zip):
    folder = out / "zip_package"
    if skin_zip:
        write(folder, "skin.zip", Path(skin_zip).read_bytes())
    entries = list(layouts.items())
    write(folder, "layouts_deflated.zip", zip_bytes(entries, zipfile.ZIP_DEFLATED))
    write(folder, "layouts_stored.zip", zip_bytes(entries[:2], zipfile.ZIP_STORED))
    pictures = [("image/mini.bmp", tiny_bmp(19, 75)), ("IMAGE\\Close.BMP", tiny_bmp(19, 75)),
                ("image/progress_bg.bmp", tiny_bmp(10, 5))]
    write(folder, "pictures_commented.zip",
          zip_bytes(pictures, zipfile.ZIP_DEFLATED, comment=b"skin package"))


QUIRKY_LAYOUT = (
    "\ufeff<?xml version=\"1.0\" encoding=\"UTF-8\"standalone=\"yes\"?>\n"
    "<!-- leading comment -->\n"
    "<Window size=\"610,390\" caption = \"0,0,0,270\"><!-- right after the start tag -->\n"
    "  <Include source=\"UIFont.xml\" />\n"
    "  <Option name=\"box\" width=\"15\" height=\"15\"textpadding=\"106,0,0,0\" text=\"first\"\n"
    "          text=\"我已阅读并同意\" normalimage=\"file=&apos;image\\u.bmp&apos; "
    "source=&apos;0,0,15,15&apos;\"/>\n"
    "  <Label name='single' text=\"&quot;a&quot; &amp; &lt;b&gt; &#20320;&#x597D;\">\n"
    "    some text <!-- comment --> <![CDATA[ <ignored/> ]]>\n"
    "  </Label >\n"
    "  <!DOCTYPE nothing>\n"
    "</Window>\n").encode("utf-8")


def markup_seeds(out, layouts):
    folder = out / "markup_reader"
    for name, data in layouts.items():
        write(folder, name, data)
    write(folder, "quirks.xml", QUIRKY_LAYOUT)
    # Deeper than any layout may nest.
    write(folder, "deep.xml", b"<Window>" + b"<a>" * 250 + b"</a>" * 250 + b"</Window>")


def profile_lists(ini_text):
    """info.ini as the profile reader hands it over: the section names, then
    each section's lines, every list ended by an empty text."""
    sections = []
    for raw in ini_text.split(b"\r\n"):
        line = raw.strip(b" \t")
        if line.startswith(b"[") and line.endswith(b"]"):
            sections.append((line[1:-1], []))
        elif line and sections:
            sections[-1][1].append(raw)
    out = b"".join(name + b"\0" for name, _ in sections) + b"\0"
    for _, lines in sections:
        out += b"".join(line + b"\0" for line in lines) + b"\0"
    return out


def config_seeds(out, info_ini):
    folder = out / "config_entries"
    shipped = info_ini.read_text(encoding="utf-8").replace("\n", "\r\n").encode("cp936")
    write(folder, "info.lists", profile_lists(shipped))
    edge = ("[QUXLAN_INFO]\r\nNoModify\t\t= 1\t\r\nDisplayName= first\r\nMyVersion=1.5\r\n"
            "NoRemove = -3\r\nNoRepair =\t2 \r\nURLInfoAbout=a=b=c\r\nlone key\r\n"
            "Publisher=1e5\r\nDisplayVersion=14.1.2\r\nUninstallString=0x10\r\n"
            "[OTHER]\r\nDisplayName=second\r\n[MIN_INSTALL_SPACE]\r\nanything=1.5\r\n"
            "[KILL_PROGRESS]\r\nProgress=a.exe;;b.exe;\r\n[OFFSET_FLAG]\r\nFlag=wrong case\r\n"
            "flag=\r\n").encode("cp936")
    write(folder, "edges.lists", profile_lists(edge))


def payload_header(flag, number):
    return flag.ljust(FIELD, b"\0") + number.ljust(FIELD, b"\0")


def payload_seeds(out):
    folder = out / "payload_probe"
    flag = b"QX7zOffset\n"
    empty = bytes(PROBE_BLOCK)
    archive = bytes.fromhex("377ABCAF271C0004") + bytes(PROBE_BLOCK - 8)
    shipped = payload_header(b"QX7zOffset", b"2713700")
    cases = {
        # The shipped layout: the header at 3 MiB, the archive's start behind it.
        "shipped": flag + empty + empty + shipped + archive,
        "blanks_before_digits": flag + payload_header(b"QX7zOffset", b"  \t42") + archive,
        "digits_then_letters": flag + payload_header(b"QX7zOffset", b"123abc") + archive,
        "letters_only": flag + payload_header(b"QX7zOffset", b"abc") + archive,
        "beyond_64_bits": flag + payload_header(b"QX7zOffset", b"-99999999999999999999") + archive,
        "flag_not_ended": flag + payload_header(b"QX7zOffsetX", b"1") + shipped + archive,
        "two_headers": flag + payload_header(b"QX7zOffset", b"+7") + shipped + archive,
        "at_last_boundary": flag + empty + shipped,
        "empty_flag": b"\n" + payload_header(b"", b"77") + archive,
        "short_last_block": flag + shipped + b"QX7z",
    }
    for name, data in cases.items():
        write(folder, name, data)


def checksum_seeds(out):
    folder = out / "checksum_record"
    record = b"QXCRC32 000003145728 000209715300 DEADBEEF"
    write(folder, "shipped", record.ljust(64, b"\0"))
    write(folder, "lower_case_crc", record.lower().ljust(64, b"\0"))
    write(folder, "not_padded", record + b"x" * (64 - len(record)))


# "%T%" stands for an earlier installation's folder.
DELETE_LISTS = {
    "files": "<Root><DeleteFiles><DeleteFile>%T%\\a.txt</DeleteFile><Other>%T%\\b.txt</Other>"
             "<DeleteFile>%T%\\c.txt</DeleteFile></DeleteFiles></Root>",
    "leading_other": "<Root><DeleteFiles><Other>%T%\\a.txt</Other><DeleteFile>%T%\\b.txt"
                     "</DeleteFile></DeleteFiles></Root>",
    "empty_entries": "<Root><DeleteFiles><DeleteFile/><DeleteFile></DeleteFile>"
                     "<DeleteFile><b/>%T%\\a.txt</DeleteFile><DeleteFile>%T%\\c.txt</DeleteFile>"
                     "</DeleteFiles></Root>",
    "folders": "<Root><DeleteFolders><DeleteFolder>%T%\\f1</DeleteFolder><Other>\\\\server\\f2"
               "</Other></DeleteFolders></Root>",
    "declared": "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<List>\r\n"
                "  <DeleteFolders><DeleteFolder>%T%\\f1</DeleteFolder></DeleteFolders>\r\n"
                "  <DeleteFiles><DeleteFile>%T%\\苹果.txt</DeleteFile></DeleteFiles>\r\n"
                "</List>\r\n",
    "relative": "<Root><DeleteFiles><DeleteFile>a.txt</DeleteFile></DeleteFiles>"
                "<DeleteFolders><DeleteFolder>f1</DeleteFolder></DeleteFolders></Root>",
    "deep": "<Root><DeleteFiles>" + "<a>" * 120 + "%T%" + "</a>" * 120 + "</DeleteFiles></Root>",
    "entities": "<!-- list --><Root a='1'><DeleteFiles><DeleteFile>%T%\\a&amp;b&#x41;.txt"
                "</DeleteFile><DeleteFile><![CDATA[%T%\\c.txt]]></DeleteFile></DeleteFiles></Root>",
}


def delete_list_seeds(out):
    folder = out / "delete_list"
    for name, text in DELETE_LISTS.items():
        write(folder, name + ".xml", text.replace("%T%", "C:\\Program Files (x86)\\VERezodadod")
              .encode("cp936"))


def journal_record(kind, texts, flags=0, value_type=0, data=b""):
    """One record as the installer appends it (actions/journal_format.h)."""
    body = struct.pack("<IIII", kind, flags, value_type, len(texts))
    for text in texts:
        units = text.encode("utf-16-le")
        body += struct.pack("<I", len(units) // 2) + units
    body += struct.pack("<I", len(data)) + data
    framed = struct.pack("<I", len(body)) + body
    return framed + struct.pack("<I", zlib.crc32(framed))


def journal_seeds(out):
    folder = out / "journal"
    header = b"QXJOURNL" + struct.pack("<I", 1)
    install = "C:\\Program Files (x86)\\VERezodadod"
    key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VERezodadod"
    installed = b"".join([
        journal_record(1, [install], flags=1),
        journal_record(11, [install + "\\quxlanvm"]),
        journal_record(10, [install + "\\quxlanvm\\Reg.exe"]),
        journal_record(12, [install + "\\说明.txt", install + "\\说明.txt.1.qxold"]),
        journal_record(40, [install]),
        journal_record(30, [key]),
        journal_record(31, [key, "DisplayName"], flags=8, value_type=1,
                       data="Quxlan苹果桌面版\0".encode("utf-16-le")),
        journal_record(20, ["C:\\Users\\Public\\Desktop\\Quxlan苹果桌面版.lnk"]),
        journal_record(21, [install + "\\VERezodadod.exe", "syspin c:5386"]),
        journal_record(2, []),
    ])
    upgrade = b"".join([
        journal_record(1, [install]),
        journal_record(40, [install], flags=16),
        journal_record(13, ["C:\\Data\\listed", "C:\\Data\\listed.1.qxold"], flags=2),
        journal_record(22, [install + "\\VERezodadod.exe", "syspin c:5386"]),
        journal_record(10, [install + "\\big.bin"], flags=32),
    ])
    write(folder, "installed", header + installed)
    write(folder, "upgrade_taken_back", header + installed + upgrade + journal_record(3, []))
    write(folder, "upgrade_killed", header + installed + upgrade)
    write(folder, "torn_tail", header + installed + upgrade[:-5])
    write(folder, "newer_version", b"QXJOURNL" + struct.pack("<I", 2) + installed)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, required=True, help="repository root")
    parser.add_argument("--out", type=Path, required=True, help="folder of the seed corpora")
    parser.add_argument("--skin-zip", default="", help="the built skin package, when there is one")
    args = parser.parse_args()

    shutil.rmtree(args.out, ignore_errors=True)
    layouts = {name: (args.root / "pages" / "skin" / name).read_bytes() for name in LAYOUTS}
    zip_seeds(args.out, layouts, args.skin_zip)
    markup_seeds(args.out, layouts)
    config_seeds(args.out, args.root / "app" / "info.ini")
    payload_seeds(args.out)
    checksum_seeds(args.out)
    delete_list_seeds(args.out)
    journal_seeds(args.out)


if __name__ == "__main__":
    main()
