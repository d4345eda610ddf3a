"""Files TracewiseNeo's part of the main job (scenarios/tracewise/job.sh) writes before its runs.
Run by the job as `seed.py NAME [ARG...]`."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", "scripts"))
import jobcheck  # noqa: E402


def pockets():
    import sys
    def stop(ramp, red):
        return ("stop:\nrampPoint: %.15f\nmidPoint: 500.000000000000000\n"
                "color: \tcolor_type: rgb\n\tred: %.15f\n\tgreen: 0.000000000000000\n"
                "\tblue: 1.000000000000000\n\tcolor_flags: 0\n"
                "displayColorR: %d\ndisplayColorG: 0\ndisplayColorB: 65535\n"
                "opacity: 1.000000000000000\n" % (ramp, red, int(red * 65535)))
    text = "count: 60\n"
    for k in range(60):
        if k in (5, 7):
            text += "gradient:\ntype: %d\nstopcount: 2\n" % (k == 7) + stop(0, 0.25) + stop(1000, 1)
        else:
            text += "empty:\n"
    open(sys.argv[1], "w").write(text)


CHECKS = {
    "pockets": pockets,
}

if __name__ == "__main__":
    sys.exit(jobcheck.run("tracewise", CHECKS))
