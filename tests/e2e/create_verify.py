"""End-to-end: the real QvSumvale creates a checksum file for a folder whose names include some
that its own layout cannot carry (a comment marker first, a leading blank, a '*'): those are
shown as ignored and the question says why, the others are written. A verification then finds
every written file perfect; after one of them changes, a second verification reports it corrupt
although the perfect-file cache holds the files found perfect before.
Usage: create_verify.py <QvSumvale>"""

import os
import sys
import tempfile

from sumvale_driver import Program, check, do_action, paste_text, poll, walk, write_files

FILES = {
    "#1 hit.mp3": b"a song\n",
    " lead.txt": b"led by a blank\n",
    "a*b.txt": b"a star\n",
    "plain.txt": b"plain\n",
    "with blank.txt": b"blank inside\n",
    "notes (2).txt": b"notes\n",
}
WRITTEN = ["notes (2).txt", "plain.txt", "with blank.txt"]
WHY = "has a name that the chosen layout cannot write so that it reads back as itself"
CREATE_CAPTION = ("Select the file(s) that you wish to generate checks for. "
                  "You may select any type of file.")


def results(program, count):
    """The rows (name, status) of the results list, once it holds count rows."""
    def rows():
        table = program.wait_for("table", "Results").queryTable()
        if table.nRows != count:
            return None
        return [(table.getAccessibleAt(row, 0).name, table.getAccessibleAt(row, 1).name)
                for row in range(table.nRows)]
    return poll(rows, "%d rows in the results list" % count)


def create(executable, folder, home):
    """Create over the folder, every file selected through a command file, as the file
    manager's menu entry starts it."""
    command = os.path.join(home, "SumvaleCommand.tmp")
    with open(command, "wb") as out:
        lines = ["Command Create", "Folder " + folder]
        lines += ["File " + os.path.join(folder, name) for name in sorted(FILES)]
        out.write(("\r\n".join(lines) + "\r\n").encode())
    program = Program(executable, ["/Command", command])
    try:
        program.wait_step_caption(CREATE_CAPTION)
        program.press("Next >")
        paste_text(program.wait_for("text", "File"), "made.md5")
        program.press("Next >")
        program.answer(WHY, "Yes")
        output = os.path.join(folder, "made.md5")
        poll(lambda: program.find("label", output + " was created successfully."),
             "the closing message")
        program.press("OK")
        program.wait_step_caption("Complete.")
        rows = dict(results(program, len(FILES)))
        for name in FILES:
            expected = "Complete" if name in WRITTEN else "Ignored"
            check(rows[name] == expected, "%r reads %r, not %r" % (name, rows[name], expected))
        program.close()
    finally:
        program.kill()
    return output


def verify(executable, listed):
    """Verifies the checksum file; its rows once the summary was closed."""
    program = Program(executable, [listed])
    try:
        program.wait_step_caption(
            "Select the MD5 file you want to use, plus any additional options.")
        program.press("Next >")
        summary = program.wait_for("dialog", "Check Complete")
        for node in walk(summary):
            if node.getRoleName() == "push button" and node.name == "OK":
                do_action(node, "Press")
                break
        program.wait_step_caption("Complete.")
        rows = results(program, len(WRITTEN))
        program.close()
    finally:
        program.kill()
    return rows


def main():
    executable = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-") as root:
        folder = os.path.join(root, "files")
        write_files(folder, FILES)
        listed = create(executable, folder, root)
        with open(listed, "rb") as made:
            entries = [line for line in made.read().decode().split("\r\n")
                       if line and not line.startswith(";")]
        check([entry[:-33] for entry in entries] == WRITTEN,
              "only the names that read back are written: %r" % entries)

        first = verify(executable, listed)
        check(first == [(name, "Perfect") for name in WRITTEN], "first verification: %r" % first)
        # The same length, another content: only the contents tell it from what it was.
        path = os.path.join(folder, "plain.txt")
        with open(path, "wb") as out:
            out.write(b"PLAIN\n")
        stamp = os.stat(path)
        os.utime(path, ns=(stamp.st_atime_ns, stamp.st_mtime_ns + 1_000_000_000))
        second = verify(executable, listed)
        check(second == [("notes (2).txt", "Perfect"), ("plain.txt", "Corrupt"),
                         ("with blank.txt", "Perfect")], "second verification: %r" % second)
    print("create and verify end-to-end: passed")


if __name__ == "__main__":
    main()
