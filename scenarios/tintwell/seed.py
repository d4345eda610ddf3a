"""Files TintwellNeo's part of the main job (scenarios/tintwell/job.sh) writes before its runs.
Run by the job as `seed.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def duotone_files():
    import struct, sys
    empty = struct.pack(">H4H", 0xFFFF, 0, 0, 0, 0)
    def name(s):
        b = s.encode("cp1252")
        return bytes([len(b)]) + b + bytes(63 - len(b))
    neutral = struct.pack(">14h", 0, *([-1] * 11), 1000, 0)
    ado = struct.pack(">hh", 1, 2)
    ado += struct.pack(">H4H", 2, *[65535 - int(v * 65535) for v in (0, 0.75, 0.9, 0)])
    ado += struct.pack(">H4H", 3, 0, 0, 0, 0) + empty * 2
    ado += name("Warm Tone") + name("InkTeal") + bytes(128)
    ado += neutral * 4 + struct.pack(">h", 20) + empty * 11
    open(sys.argv[1], "wb").write(ado)
    open(sys.argv[2], "wb").write(struct.pack(">7h", 4, 1, 2, 0, 0, 255, 255))


CHECKS = {
    "duotone_files": duotone_files,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("tintwell", CHECKS))
