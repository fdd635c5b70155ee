"""End-to-end: the real QvSumvale verifies a folder whose checksum file md5sum wrote, shows the
check-complete summary, lists every file with its status, and saves a report through the
results menu and the save dialog. Usage: verification.py <QvSumvale>"""

import os
import subprocess
import sys
import tempfile

import pyatspi

from sumvale_driver import (Program, check, do_action, paste_text, poll, showing,
                            write_files)


def make_folder(folder):
    """Four files listed by md5sum; then one is changed and one removed."""
    write_files(folder, {"a.txt": b"alpha\n", "sub/b.txt": b"beta\n", "c.txt": b"gamma\n",
                         "d.txt": b"delta\n"})
    with open(os.path.join(folder, "list.md5"), "wb") as listing:
        subprocess.run(["md5sum", "a.txt", "sub/b.txt", "c.txt", "d.txt"], cwd=folder,
                       stdout=listing, check=True)
    with open(os.path.join(folder, "c.txt"), "wb") as out:
        out.write(b"changed\n")
    os.remove(os.path.join(folder, "d.txt"))


def controls(node):
    """The node and the controls below it, leaving out the items of lists, tables and trees (a
    file dialog's folder listing holds thousands)."""
    yield node
    if node.getRoleName() in ("list", "table", "tree", "tree table"):
        return
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from controls(child)


def find_in(root, role, name=None):
    for node in controls(root):
        if node.getRoleName() == role and (name is None or node.name == name) and showing(node):
            return node
    return None


def summary_texts(program):
    dialog = program.wait_for("dialog", "Check Complete")
    texts = []
    for node in controls(dialog):
        if node.getRoleName() == "label" and node.name:
            texts.append(node.name)
    return dialog, texts


def result_rows(program):
    table = program.wait_for("table", "Results").queryTable()
    return [(table.getAccessibleAt(row, 0).name, table.getAccessibleAt(row, 1).name)
            for row in range(table.nRows)]


def save_report(program, path):
    program.press("Action...")
    # A pop-up menu stands outside the tree that assistive technology walks; it takes the keys
    # while it is open, so its access key chooses "Save &Report...".
    def dialog_after_key():
        pyatspi.Registry.generateKeyboardEvent(0, "r", pyatspi.KEY_STRING)
        return program.find("dialog", "Save Report")
    poll(dialog_after_key, "the save dialog from the results menu")
    dialog = program.wait_for("dialog", "Save Report")
    name_box = poll(lambda: find_in(dialog, "text"), "the file name box")
    # A name without extension takes the dialog's default one, ".log". Typed key by key, the
    # dialog selects each folder the path passes through ("/tmp", ...) in its listing, and a
    # folder left selected is opened in place of saving.
    paste_text(name_box, path)
    # The dialog's default button; it reads "Open" for a moment while the dialog looks at the
    # typed path in the background, and saves either way for a path that is no folder.
    def default_button():
        for node in controls(dialog):
            if node.getRoleName() == "push button" and \
                    node.getState().contains(pyatspi.STATE_IS_DEFAULT):
                return node
        return None
    do_action(poll(default_button, "the dialog's default button"), "Press")
    poll(lambda: os.path.exists(path + ".log"), "the report file")


def main():
    executable = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-verify-") as folder:
        make_folder(folder)
        listed = os.path.join(folder, "list.md5")
        program = Program(executable, [listed])
        try:
            program.wait_step_caption(
                "Select the MD5 file you want to use, plus any additional options.")
            check(program.text_of("File") == listed, "the file page holds the checksum file")
            program.press("Next >")

            dialog, texts = summary_texts(program)
            for expected in ("2 perfect files (2 files were checked).", "1 corrupt file.",
                             "1 missing file.", "0 locked files.",
                             "A total of 4 files were checked.",
                             "Note: MD5 file contains no errors."):
                check(expected in texts, "the summary says %r (it says %r)" % (expected, texts))
            do_action(find_in(dialog, "push button", "OK"), "Press")
            program.wait_step_caption("Complete.")

            rows = poll(lambda: (lambda r: r if len(r) == 4 else None)(result_rows(program)),
                        "four rows in the results list")
            check(rows == [("a.txt", "Perfect"), ("sub/b.txt", "Perfect"),
                           ("c.txt", "Corrupt"), ("d.txt", "Missing")],
                  "the rows read %r" % (rows,))

            report = os.path.join(folder, "report")
            save_report(program, report)
            with open(report + ".log", "rb") as saved:
                text = saved.read().decode()
            check(text.startswith("Sumvale "), "the report's title line")
            check("File: list.md5\r\n" in text, "the report names the checksum file")
            check("The following 2 files were perfect:\r\n\r\n\"a.txt\"\r\n\"sub/b.txt\"\r\n" in text,
                  "the perfect section")
            check("The following file was corrupt:\r\n\r\n\"c.txt\"\r\n" in text,
                  "the corrupt section")
            check(text.endswith("A total of 4 files were checked.\r\n\r\nEnd of report.\r\n"),
                  "the summary and the end: %r" % text[-80:])

            program.close()
        finally:
            program.kill()
    print("verification end-to-end: passed")


if __name__ == "__main__":
    main()
