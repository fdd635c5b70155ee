"""The real program splits a fixture file into ten pieces, then combines them back into a file
equal to the original byte for byte, as a user does it: the folder route of the context menu
for the split, the split checksum file on the command line for the combine.

usage: test_split_combine.py PATH/TO/QvSumvale"""

import filecmp
import os
import random
import shutil
import sys
import tempfile

from sumvale_e2e import Program, poll

# The window's buttons: left, top, width, height in twips.
NEXT = (6240, 4410, 1095, 375)
CLOSE = (7440, 4410, 1095, 375)


def to_new_destination(program, window):
    """From the source page over the file page, agreeing to create the destination folder."""
    program.click(window, NEXT, lambda: program.showing("text", "File"), "the file page")
    create = program.click(window, NEXT, lambda: program.alert("Would you like to create it?"),
                           "the question to create the destination")
    program.answer(create, "Yes")


def finish(program, window, text):
    """Acknowledges the run's end message, checks its row, and closes the program."""
    program.answer(program.alert(text), "OK")
    assert program.table_cell("Results", 0, 1) == "Complete"
    program.click(window, CLOSE, lambda: program.process.poll() is not None,
                  "the program to end")
    assert program.wait_exit() == 0


def split(executable, folder, home):
    program = Program(executable, ["/TREESPLIT", folder], home)
    try:
        window = program.window("Sumvale - Split")
        to_new_destination(program, window)
        pieces = poll(lambda: program.showing("radio button", "Specific number of pieces:"),
                      "the split-settings page")
        pieces.queryAction().doAction(0)  # ten pieces, as the list proposes
        program.click(window, NEXT, lambda: program.alert("Split complete."),
                      "the end of the split")
        assert program.table_cell("Results", 0, 0) == "movie file.avi"
        finish(program, window, "Split complete.")
    finally:
        program.stop()


def combine(executable, checksum_file, home):
    program = Program(executable, [checksum_file], home)
    try:
        window = program.window("Sumvale - Combine")
        poll(lambda: program.showing("list item", "movie file.avi"), "the set in the list")
        to_new_destination(program, window)
        finish(program, window, "Combine complete.")
    finally:
        program.stop()


def main():
    executable = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="sumvale-e2e-")
    try:
        folder = os.path.join(work, "fixture")
        os.mkdir(folder)
        original = os.path.join(folder, "movie file.avi")
        generator = random.Random(11)
        with open(original, "wb") as out:
            out.write(bytes(generator.getrandbits(8) for _ in range(1_000_003)))
        home = os.path.join(work, "home")

        split(executable, folder, home)
        pieces = os.path.join(folder, "Split Files")
        names = sorted(os.listdir(pieces))
        expected = ["movie file.avi.%03d" % i for i in range(10)]
        assert names == sorted(expected + ["movie file.avi.bat", "movie file.avi.md5"]), names

        combine(executable, os.path.join(pieces, "movie file.avi.md5"), home)
        joined = os.path.join(pieces, "Combined Files", "movie file.avi")
        assert filecmp.cmp(original, joined, shallow=False), "the joined file differs"
        print("split into %d pieces and combined back: equal" % len(expected))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
