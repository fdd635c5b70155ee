"""How the window answers while a large file is hashed: the time the accessibility interface
takes to walk the whole window's tree, when the window is idle and while a verification hashes
one sparse file of 2 GiB and one byte, side by side. Each query is answered on the program's main
thread, so a slow walk during the run is a window that does not answer. Fails when the median
walk of the run takes more than LIMIT times the idle one, or the file is not found perfect.
Usage (run.sh starts it on a virtual display): responsiveness.py <QvSumvale> [walks]

Found when it was written (16 cores shared with other builds): a walk of the idle window 0.5 s,
during the run 5.4 s; one query 0.4 ms idle, 42 ms during the run. While a run works, messages
pass at most every 40 ms (the main window's DoEvents), and a walk is a few hundred queries one
after the other, each waiting for the next pass: the check fails until queries pass sooner."""

import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/e2e"))

from sumvale_driver import Program, check, walk  # noqa: E402

# pylint: disable=pointless-statement

SIZE = (2 << 30) + 1
LIMIT = 3.0
PAUSE = 0.25  # between walks: a busy driver slows the run it watches


def timed_query(program):
    """One round trip: the number of the program's windows."""
    start = time.monotonic()
    program.app.childCount
    return time.monotonic() - start


def timed_walk(program):
    start = time.monotonic()
    count = sum(1 for _ in walk(program.app))
    return time.monotonic() - start, count


def summary_shown(program):
    """Whether the summary is among the program's windows: a look at the top level only."""
    return any(window is not None and window.name == "Check Complete"
               for window in (program.app.getChildAtIndex(index)
                              for index in range(program.app.childCount)))


def figures(times):
    return "median %6.1f ms, 90%% %6.1f ms, max %6.1f ms over %d walks" % (
        statistics.median(times) * 1000, sorted(times)[int(len(times) * 0.9)] * 1000,
        max(times) * 1000, len(times))


def main():
    executable = sys.argv[1]
    walks = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with tempfile.TemporaryDirectory(prefix="sumvale-responsiveness-") as folder:
        big = os.path.join(folder, "disc.iso")
        with open(big, "wb") as out:
            out.truncate(SIZE)
            out.seek(SIZE - 1)
            out.write(b"\x01")
        with open(os.path.join(folder, "list.md5"), "wb") as listing:
            subprocess.run(["md5sum", "disc.iso"], cwd=folder, stdout=listing, check=True)
        program = Program(executable, [os.path.join(folder, "list.md5")])
        try:
            program.wait_step_caption(
                "Select the MD5 file you want to use, plus any additional options.")
            idle, idle_queries = [], []
            for _ in range(walks):
                idle.append(timed_walk(program)[0])
                idle_queries += [timed_query(program) for _ in range(5)]
                time.sleep(PAUSE)
            started = time.monotonic()
            program.press("Next >")
            busy, busy_queries = [], []
            while not summary_shown(program):
                busy_queries += [timed_query(program) for _ in range(5)]
                seconds, _ = timed_walk(program)
                busy.append(seconds)
                time.sleep(PAUSE)
            run = time.monotonic() - started
            print("idle window:       " + figures(idle))
            print("hashing 2 GiB + 1: " + figures(busy))
            print("one query, idle:   " + figures(idle_queries).replace("walks", "queries"))
            print("one query, busy:   " + figures(busy_queries).replace("walks", "queries"))
            print("run: %.1f s until the summary" % run)
            dialog = program.wait_for("dialog", "Check Complete")
            texts = [node.name for node in walk(dialog) if node.getRoleName() == "label"]
            check("1 perfect file (1 file was checked)." in texts,
                  "the file is found perfect (the summary says %r)" % (texts,))
            check(busy, "a walk during the run")
            check(statistics.median(busy) <= LIMIT * statistics.median(idle),
                  "the walks during the run take at most %g times the idle ones" % LIMIT)
        finally:
            program.kill()
    print("responsiveness: passed")


if __name__ == "__main__":
    main()
