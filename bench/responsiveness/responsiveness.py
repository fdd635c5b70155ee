"""How quickly the real window answers a screen reader while a verification hashes one large
file, side by side with the idle window.

A walk of the main window's accessibility tree (each control's role, name, state, attributes,
place and children, as a screen reader reads the window) is timed three times on the idle file page, then once while
the window verifies a sparse file of 2 GiB, which it hashes whole on one core. Every query of
the walk is a round trip answered on the program's main thread, so the walk during the run
measures how soon the window lets waiting requests through. The walk starts once the program
has the file open and must end before it closes it, or the figure would not be one of a busy
window; the program is then ended.

Prints both figures and their ratio; exits 1 when the walk during the run takes more than
LIMIT times the idle one's median.
Usage: responsiveness.py <QvSumvale> [size in MiB, default 2048]"""

import os
import statistics
import sys
import tempfile
import time

from sumvale_driver import Program, check, extents, poll, walk

LIMIT = 4.0


def timed_walk(root):
    """Seconds to read every control below root as a screen reader does (its role, name,
    state, attributes and place on the screen, the last two never cached by the client), and
    their number."""
    start = time.monotonic()
    count = 0
    for node in walk(root):
        node.getRoleName()
        node.name
        node.getState()
        node.getAttributes()
        try:
            extents(node)
        except NotImplementedError:  # not every object has a place (a cell, an action)
            pass
        count += 1
    return time.monotonic() - start, count


def hashing(pid, path):
    """Whether the process (any of its threads) has the file open: asked of the system, not of
    the accessibility interface, whose answers may be cached or late."""
    folder = "/proc/%d/fd" % pid
    for descriptor in os.listdir(folder):
        try:
            if os.readlink(os.path.join(folder, descriptor)) == path:
                return True
        except OSError:  # closed meanwhile
            pass
    return False


def main():
    executable = sys.argv[1]
    size = int(sys.argv[2]) << 20 if len(sys.argv) > 2 else 2 << 30
    with tempfile.TemporaryDirectory(prefix="sumvale-responsiveness-") as folder:
        big = os.path.join(folder, "big.bin")
        with open(big, "wb") as out:
            out.truncate(size)
        listed = os.path.join(folder, "list.md5")
        with open(listed, "w") as listing:
            # Any digest: the file is hashed whole either way.
            listing.write("0" * 32 + "  big.bin\n")
        program = Program(executable, [listed])
        try:
            program.wait_step_caption(
                "Select the MD5 file you want to use, plus any additional options.")
            window = program.top_window()
            idle = [timed_walk(window) for _ in range(3)]
            idle_seconds = statistics.median(seconds for seconds, _ in idle)
            controls = idle[0][1]

            program.press("Next >")
            poll(lambda: hashing(program.process.pid, big), "the hash to start")
            busy_seconds, busy_controls = timed_walk(window)
            check(hashing(program.process.pid, big),
                  "the hash ended before the walk did, which took %.3f s (the idle one %.3f s); "
                  "use a larger file" % (busy_seconds, idle_seconds))
        finally:
            program.kill()
    ratio = busy_seconds / idle_seconds
    print("walk of the window's accessibility tree, %d controls idle, %d during the run"
          % (controls, busy_controls))
    print("  idle window (median of 3): %8.3f s" % idle_seconds)
    print("  while hashing %4d MiB:     %8.3f s  (%.1f times the idle figure)"
          % (size >> 20, busy_seconds, ratio))
    if ratio > LIMIT:
        print("FAIL: more than %.0f times the idle figure" % LIMIT)
        sys.exit(1)


if __name__ == "__main__":
    main()
