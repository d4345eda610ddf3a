"""The checks of TracewiseNeo's part of the main job: each reads what the product's runs
(scenarios/tracewise/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`; the checks live in the check_*.py beside it,
one file per group of the product's tools and panels."""
import os
import sys

here = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "scripts"))
sys.path.insert(0, here)
import jobcheck  # noqa: E402
import check_foundry  # noqa: E402
import check_gradients  # noqa: E402
import check_panels  # noqa: E402
import check_pictures  # noqa: E402
import check_snapacts  # noqa: E402
import check_tools  # noqa: E402

CHECKS = {}
for group in (check_tools, check_snapacts, check_panels, check_foundry, check_gradients,
              check_pictures):
    CHECKS.update({name: getattr(group, name) for name in dir(group)
                   if callable(getattr(group, name)) and not name.startswith("_")
                   and getattr(group, name).__module__ == group.__name__})

if __name__ == "__main__":
    sys.exit(jobcheck.run("tracewise", CHECKS))
