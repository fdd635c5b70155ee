"""End-to-end: pictures of the screens a user reads, taken from the real QvSumvale on the virtual
display into a folder (the build folder's screenshots/), so anyone can look at them: the action
page, the file page with a long path in its note and with a checksum file's count, the
check-complete summary and the results list with every status of a verification.
Usage: screens.py <QvSumvale> <folder for the pictures>"""

import fcntl
import os
import subprocess
import sys
import tempfile

from sumvale_driver import Program, check, do_action, poll, screenshot, write_files

LONG_FOLDER = os.path.join("photographs of the long summer holiday by the sea in the north",
                           "the second week with the whole family and the neighbours",
                           "pictures taken with the old camera")


def make_folder(folder):
    """A perfect, a corrupt, a missing and a locked file, a line that is no checksum line and a
    checksum too long to be one; and a long folder for the tree."""
    write_files(folder, {"a.txt": b"alpha\n", "b.txt": b"beta\n", "d.txt": b"delta\n",
                         "e.txt": b"epsilon\n", os.path.join(LONG_FOLDER, "beach.jpg"): b"sea"})
    listing = subprocess.run(["md5sum", "a.txt", "b.txt", "d.txt", "e.txt"], cwd=folder,
                             stdout=subprocess.PIPE, check=True).stdout
    with open(os.path.join(folder, "b.txt"), "wb") as out:
        out.write(b"changed\n")
    listing += b"0123456789abcdef0123456789abcdef  c.txt\n"
    listing += b"not a checksum line\n"
    listing += b"0123456789abcdef0123456789abcdef01234567  a.txt\n"
    with open(os.path.join(folder, "list.md5"), "wb") as out:
        out.write(b"; Pictures of the screens\n" + listing)


def action_page(executable, shots):
    program = Program(executable)
    try:
        screenshot(program.window(), shots, "action-page")
        program.close()
    finally:
        program.kill()


def file_page_with_a_long_path(executable, shots, folder):
    program = Program(executable, ["/TREECREATE", os.path.join(folder, LONG_FOLDER)])
    try:
        program.wait_step_caption("Select base source folder.")
        program.press("Next >")
        program.wait_step_caption(
            "Select the location of the MD5 file, plus any additional options.")
        screenshot(program.top_window(), shots, "file-page-create-tree")
        program.close()
    finally:
        program.kill()


def verification(executable, shots, folder):
    listed = os.path.join(folder, "list.md5")
    program = Program(executable, [listed])
    # Another program holds e.txt for itself: it cannot be read.
    with open(os.path.join(folder, "e.txt"), "rb") as held:
        fcntl.flock(held, fcntl.LOCK_EX)
        try:
            program.wait_step_caption(
                "Select the MD5 file you want to use, plus any additional options.")
            screenshot(program.top_window(), shots, "file-page-open")
            program.press("Next >")
            dialog = program.dialog("Check Complete")
            screenshot(dialog, shots, "summary")
            program.press("OK", within=dialog)
            program.wait_step_caption("Complete.")
            table = program.wait_for("table", "Results").queryTable()
            statuses = [table.getAccessibleAt(row, 1).name for row in range(table.nRows)]
            check(statuses == ["Perfect", "Corrupt", "Perfect", "Locked", "Missing",
                               "Invalid .MD5 File Checksum", "Invalid MD5 File Checksum"],
                  "every status in the list: %r" % statuses)
            screenshot(program.top_window(), shots, "results")
            program.close()
        finally:
            program.kill()


def main():
    executable, shots = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-screens-") as folder:
        make_folder(folder)
        action_page(executable, shots)
        file_page_with_a_long_path(executable, shots, folder)
        verification(executable, shots, folder)
    print("screens end-to-end: pictures in %s" % shots)


if __name__ == "__main__":
    main()
