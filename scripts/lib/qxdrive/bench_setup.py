"""What every benchmark starts with: its command line, the build's harness
and the sample product, kept in the build folder between runs."""

import argparse
from pathlib import Path

from .harness import REPO, Harness
from .products import Installers


class BenchSetup:
    def __init__(self, description):
        parser = argparse.ArgumentParser(description=description.split("\n\n")[0])
        parser.add_argument("build")
        parser.add_argument("--rounds", type=int, default=3)
        parser.add_argument("--size", type=int, default=200, help="sample product size in MB")
        args = parser.parse_args()
        self.rounds, self.size = args.rounds, args.size
        self.build = Path(args.build).resolve()
        self.harness = Harness(self.build)
        self.installers = Installers(REPO, self.build, self.harness.probe, self.build)
        self.product = self.installers.kept_product(f"sample-product-{self.size}", self.size)
