"""Signed installers, made with mkinstaller --sign and a throw-away
self-signed certificate: the signature covers the payload, a signed
installer still finds and extracts its payload, and one whose payload was
changed after signing fails its signature check and the installer's own
check of its file."""

import filecmp
import os
import shutil
import subprocess

SIGNED = "signed"
SIGNED_CHANGED = "signed_changed"
DAMAGED_TEXT = "安装包已损坏，请重新下载。"
# The 7z start header before the packed data.
ARCHIVE_START_HEADER = 32


def identity_paths(ctx):
    folder = ctx.work / "signing"
    return folder / "test.crt", folder / "test.key"


def make_identity(ctx):
    certificate, key = identity_paths(ctx)
    certificate.parent.mkdir(exist_ok=True)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                    "-subj", "/CN=Installer signing test", "-addext", "extendedKeyUsage=codeSigning",
                    "-keyout", str(key), "-out", str(certificate)],
                   check=True, capture_output=True)
    return certificate, key


def make_small_product(folder):
    """A few files, one of them large enough that the archive's packed data
    is mostly its encrypted bytes."""
    (folder / "程序").mkdir(parents=True)
    (folder / "程序" / "说明.txt").write_bytes("中文说明\r\n".encode("gbk"))
    (folder / "readme.txt").write_text("signed payload\n")
    (folder / "data.bin").write_bytes(os.urandom(1 << 20))
    return folder


def add_signed_installers(ctx, factory):
    """The signed installer and a copy with one byte of its archive's packed
    data inverted; the product they carry."""
    product = make_small_product(ctx.work / "product-signed")
    signed, archive_offset, archive_size = factory.installer(
        product, "SetupSigned.exe", sign=make_identity(ctx))
    changed = ctx.work / "SetupSignedChanged.exe"
    data = bytearray(signed.read_bytes())
    data[archive_offset + ARCHIVE_START_HEADER + (archive_size - ARCHIVE_START_HEADER) // 2] ^= 0xFF
    changed.write_bytes(data)
    ctx.products[SIGNED] = product
    ctx.installers.update({SIGNED: signed, SIGNED_CHANGED: changed})


def verifies(ctx, installer):
    certificate, _ = identity_paths(ctx)
    result = subprocess.run(["osslsigncode", "verify", "-CAfile", str(certificate), "-in", str(installer)],
                            capture_output=True, stdin=subprocess.DEVNULL)
    return result.returncode == 0


def same_tree(left, right, ignore=()):
    """The same names and bytes below both folders, names in `ignore` aside."""
    comparison = filecmp.dircmp(left, right, ignore=list(ignore))
    _, mismatch, errors = filecmp.cmpfiles(left, right, comparison.common_files, shallow=False)
    return (not comparison.left_only and not comparison.right_only and not mismatch and not errors
            and all(same_tree(left / name, right / name, ignore) for name in comparison.common_dirs))


def case_signed_unpacks(ctx, checks):
    """The installer's own extraction code (the unpack tool) on the signed file."""
    installer = ctx.installers[SIGNED]
    checks.expect(verifies(ctx, installer), "osslsigncode verify refuses the signed installer")
    target = ctx.work / "signed-unpacked"
    result = ctx.wine.run(ctx.wine.build / "bin" / "unpack.exe", ctx.wine.windows_path(installer),
                          ctx.wine.windows_path(target))
    try:
        if checks.equal(result.returncode, 0, f"unpack's exit code (output {result.stdout[-500:]!r})"):
            checks.expect(same_tree(ctx.products[SIGNED], target), "the unpacked files differ from the product")
    finally:
        shutil.rmtree(target, ignore_errors=True)


def signing_cases(extraction_failure_case):
    """The cases, given the one that runs an installer that fails with a
    box and checks that nothing is left behind."""
    extraction_fails = extraction_failure_case(SIGNED_CHANGED, False, DAMAGED_TEXT)

    def case_signed_changed(ctx, checks):
        checks.expect(not verifies(ctx, ctx.installers[SIGNED_CHANGED]),
                      "osslsigncode verify accepts the installer with a changed payload")
        extraction_fails(ctx, checks)

    return {"signed_unpacks": case_signed_unpacks, "signed_changed": case_signed_changed}
