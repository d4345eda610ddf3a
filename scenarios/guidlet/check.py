"""The checks of Guidlet's part of the main job: each reads what the product's runs
(scenarios/guidlet/job.sh) left in out/ and says what it expected and what it found.
Run by the job as `check.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def pictures():
    import os
    import sys

    from jobcheck import png

    out = sys.argv[1]
    names = ["offset-picked", "offset-hover", "offset-drag", "block-shadow-hover", "block-shadow-drag",
             "dark", "preferences", "azerty", "about"]
    missing = [n for n in names if not os.path.exists(os.path.join(out, "guidlet-%s.png" % n))]
    if missing:
        sys.exit("run: Guidlet's pictures %s are missing" % missing)
    light, dark = (4, 108, 204, 255), (255, 219, 0, 255)
    def count(name, colour):
        _, _, rows = png(os.path.join(out, "guidlet-%s.png" % name))
        return sum(row.count(colour) for row in rows[40:])  # below the banner and the title
    if count("block-shadow-drag", light) < 50 or count("block-shadow-drag", dark) > 0:
        sys.exit("run: Guidlet's Block Shadow page has no keys in the light theme's blue")
    if count("dark", dark) < 50:
        sys.exit("run: Guidlet's page in the dark theme has no keys in yellow")
    tall = png(os.path.join(out, "guidlet-block-shadow-drag.png"))[1]
    short = png(os.path.join(out, "guidlet-azerty.png"))[1]
    if tall - short != 27:
        sys.exit("run: Guidlet's panel without the User Manual button is %d units shorter, not 27"
                 % (tall - short))


CHECKS = {
    "pictures": pictures,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("guidlet", CHECKS))
