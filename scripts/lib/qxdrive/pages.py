"""The installer's four pages: where their controls are (read from the skin
layouts) and which page a picture of the window shows."""

import re
from pathlib import Path

LAYOUTS = {
    "welcome": "UI_HomePage.xml",
    "custom": "UI_CustomInstall.xml",
    "installing": "UI_Installing.xml",
    "finish": "UI_InstallSuccess.xml",
}

_CONTROL = re.compile(r"<(?:Button|Option|Label|Edit|Progress)\b([^>]*)>")


def _attribute(text, name):
    # The layouts put attributes side by side without blanks at times.
    match = re.search(rf'(?:^|[\s"]){name}\s*=\s*"([^"]*)"', text)
    return match.group(1) if match else None


def control_boxes(skin_dir):
    """{page: {control name: (left, top, width, height)}} in client pixels."""
    boxes = {}
    for page, layout in LAYOUTS.items():
        text = (Path(skin_dir) / layout).read_text(encoding="utf-8")
        controls = {}
        for match in _CONTROL.finditer(text):
            attributes = match.group(1)
            name, pos = _attribute(attributes, "name"), _attribute(attributes, "pos")
            width, height = _attribute(attributes, "width"), _attribute(attributes, "height")
            if name and pos and width and height:
                left, top = (int(number) for number in pos.split(",")[:2])
                controls[name] = (left, top, int(width), int(height))
        boxes[page] = controls
    return boxes


def centre(box):
    left, top, width, height = box
    return left + width // 2, top + height // 2


# Regions of the 610 x 390 client area that tell the pages apart: the slide
# band (blue only while installing), a strip at the left edge below the
# custom page's header (white only there), and the agreement line of the
# welcome page (blue check box and link, white on the finish page).
_SLIDE_BAND = (0, 40, 610, 250)
_LEFT_STRIP = (0, 200, 15, 255)
_AGREEMENT_LINE = (100, 348, 300, 372)


def _blue(colour):
    red, _, blue = colour
    return blue > red + 60 and blue > 120


def _white(colour):
    return min(colour) >= 250


def classify(picture):
    """'welcome', 'custom', 'installing', 'finish', or None for anything else."""
    if picture is None or (picture.width, picture.height) != (610, 390):
        return None
    if picture.share(_SLIDE_BAND, _blue) > 0.5:
        return "installing"
    if picture.share(_LEFT_STRIP, _white) > 0.9:
        return "custom"
    if picture.share(_SLIDE_BAND, _blue) > 0.15 or picture.share(_LEFT_STRIP, _white) > 0.1:
        return None
    return "welcome" if picture.share(_AGREEMENT_LINE, _blue) > 0.05 else "finish"
