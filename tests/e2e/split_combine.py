"""End-to-end: the real program splits a fixture file into ten pieces, then combines them back
into a file equal to the original byte for byte, as a user does it: the folder route of the
context menu for the split, the split checksum file as the argument for the combine.
Usage: split_combine.py <QvSumvale>"""

import filecmp
import os
import random
import sys

from sumvale_driver import check, poll, scratch_folder, started


def to_new_destination(program):
    """From the source page over the file page, agreeing to create the destination folder."""
    program.press("Next >")
    program.wait_for("text", "File")
    program.press("Next >")
    program.answer("Would you like to create it?", "Yes")


def finish(program, text):
    """Acknowledges the run's end message, checks its row and closes the program."""
    program.answer(text, "OK")
    check(program.cell("Results", 0, 0) == "movie file.avi", "the row of the file")
    check(program.cell("Results", 0, 1) == "Complete", "the file is complete")
    program.close()


def split(executable, folder):
    with started(executable, ["/TREESPLIT", folder]) as program:
        poll(lambda: program.title() == "Sumvale - Split", "the caption of Split")
        to_new_destination(program)
        program.choose("Specific number of pieces:")  # ten, as the list proposes
        program.press("Next >")
        finish(program, "Split complete.")


def combine(executable, checksum_file):
    with started(executable, [checksum_file]) as program:
        poll(lambda: program.title() == "Sumvale - Combine", "the caption of Combine")
        program.wait_for("list item", "movie file.avi")
        to_new_destination(program)
        finish(program, "Combine complete.")


def main():
    executable = sys.argv[1]
    with scratch_folder() as folder:
        original = os.path.join(folder, "movie file.avi")
        generator = random.Random(11)
        with open(original, "wb") as out:
            out.write(bytes(generator.getrandbits(8) for _ in range(1_000_003)))

        split(executable, folder)
        pieces = os.path.join(folder, "Split Files")
        expected = ["movie file.avi.%03d" % index for index in range(10)]
        names = sorted(os.listdir(pieces))
        check(names == sorted(expected + ["movie file.avi.bat", "movie file.avi.md5"]),
              "the pieces and their files: %r" % names)

        combine(executable, os.path.join(pieces, "movie file.avi.md5"))
        joined = os.path.join(pieces, "Combined Files", "movie file.avi")
        check(filecmp.cmp(original, joined, shallow=False), "the joined file equals the original")
    print("split and combine end-to-end: passed")


if __name__ == "__main__":
    main()
