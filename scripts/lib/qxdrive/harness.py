"""What drives the installers of one build: its Wine, the display, the
probe, the prefix's state and where the pages' controls are."""

from pathlib import Path

from . import pages
from .probe import Probe
from .screen import Screen
from .system_state import SystemState
from .wine import Wine

REPO = Path(__file__).resolve().parents[3]


class Harness:
    def __init__(self, build, probe_program=None):
        self.wine = Wine(build)
        self.screen = Screen(self.wine.display)
        self.probe = Probe(self.wine, probe_program or
                           self.wine.build / "tests" / "e2e" / "e2e_probe.exe")
        self.state = SystemState(self.wine, self.probe)
        self.controls = pages.control_boxes(REPO / "pages" / "skin")
