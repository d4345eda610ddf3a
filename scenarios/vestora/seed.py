"""Files Vestora's part of the main job reads from an earlier session, written before the
main run (scenarios/main-run.sh). Run by the job as `seed.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def favourites():
    import struct
    import sys

    colours = ((200, 40, 60), (40, 120, 210), (240, 170, 40), (60, 160, 90))  # red, green, blue
    with open(sys.argv[1], "wb") as out:
        for slot, (r, g, b) in enumerate(colours):
            out.write(struct.pack("<hhhh", 2, slot, 0, 0))
            for y in range(48):
                for x in range(48):
                    d = ((x - 23.5) ** 2 + (y - 23.5) ** 2) ** 0.5
                    ring = int(d // 5)
                    if d > 22:
                        out.write(bytes((255, 255, 255, 0)))
                    else:
                        light = 1 - 0.12 * ring
                        out.write(bytes((int(b * light), int(g * light), int(r * light), 255)))


CHECKS = {
    "favourites": favourites,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("vestora", CHECKS))
