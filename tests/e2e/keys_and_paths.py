"""End-to-end: keys and paths as a user gives them. A path typed one key at a time, 60 ms a key,
ends as typed in the file box and in the tree page's folder box, with Next enabled; a checksum
file whose name holds a byte that is no UTF-8, given on the command line, verifies; Escape
closes the check-complete summary, the move list, the compatibility note and the About box;
Tab leaves the results list; the accessibility interface's Toggle of a split option switches
the split lists. Usage: keys_and_paths.py <QvSumvale>"""

import hashlib
import os
import sys
import tempfile

from sumvale_driver import (KEY_DOWN, KEY_TAB, Program, check, click, enabled, focused, poll,
                            press_key, showing, walk, write_files)

OPEN_CAPTION = "Select the MD5 file you want to use, plus any additional options."
OPEN_ACTION = "Open a MD5 file to verify that files are not corrupt."
TREE_ACTION = "Create a MD5 file for an entire tree of files (recursive)."


def md5_line(data, name):
    return ("%s *%s\r\n" % (hashlib.md5(data).hexdigest(), name)).encode()


def typed_paths(executable, folder):
    """Both path boxes take a path typed key by key; Escape closes the compatibility note and
    the About box."""
    listed = os.path.join(folder, "deep", "list.md5")
    program = Program(executable)
    try:
        program.window()
        program.choose(OPEN_ACTION)
        program.press("Next >")
        program.wait_step_caption(OPEN_CAPTION)
        program.type_slowly("File", listed)
        poll(lambda: program.text_of("File") == listed,
             "%r in the file box (it holds %r)" % (listed, program.text_of("File")))
        poll(lambda: program.button_enabled("Next >"), "Next for the typed checksum file")

        program.press("< Back")
        program.wait_step_caption("")
        program.choose(TREE_ACTION)
        program.press("Next >")
        tree = os.path.join(folder, "deep")
        program.type_slowly("Base folder", tree)
        poll(lambda: program.text_of("Base folder") == tree,
             "%r in the folder box (it holds %r)" % (tree, program.text_of("Base folder")))
        poll(lambda: program.button_enabled("Next >"), "Next for the typed folder")

        program.press("Next >")
        program.wait_for("text", "File")
        program.press("?")
        program.escape_closes("Compatible With Note")

        program.press("< Back")
        program.press("< Back")
        program.wait_step_caption("")
        program.choose("Display information about Sumvale.")
        program.press("Display...")
        program.wait_for("push button", "Wizard", within=program.dialog("About"))
        program.escape_closes("About")
        program.close()
    finally:
        program.kill()


def name_without_text(executable, folder):
    """A checksum file named with the byte E9 (Latin-1 e acute) opens from the command line and
    verifies; Escape closes the summary and the move list, Tab leaves the results list."""
    data = b"alpha\n"
    write_files(folder, {"a.txt": data})
    listed = os.path.join(os.fsencode(folder), b"caf\xe9.md5")
    with open(listed, "wb") as out:
        out.write(md5_line(data, "a.txt"))
    program = Program(executable, [listed])
    try:
        program.wait_step_caption(OPEN_CAPTION)
        check(program.text_of("File").endswith("caf\ufffd.md5"), "the box shows the name")
        poll(lambda: program.button_enabled("Next >"), "Next for the checksum file")
        program.press("Next >")
        summary = program.dialog("Check Complete")
        program.wait_for("label", "1 perfect file (1 file was checked).", within=summary)
        program.escape_closes("Check Complete")
        program.wait_step_caption("Complete.")
        check(program.cell("Results", 0, 0) == "a.txt", "the row of the file")
        check(program.cell("Results", 0, 1) == "Perfect", "the file is perfect")

        results = program.wait_for("table", "Results")
        window = program.top_window()
        click(results.queryTable().getAccessibleAt(0, 0))
        poll(lambda: focused(window) == results, "the focus in the results list")
        press_key(KEY_DOWN)
        check(focused(window) == results, "an arrow key keeps the focus in the list")
        press_key(KEY_TAB)
        poll(lambda: (lambda node: node is not None and node != results)(
            focused(window)), "Tab to take the focus out of the results list")

        program.press("Action...")
        # The menu takes the keys while it is open; "p" chooses "Move &Perfect...".
        def move_list_after_key():
            press_key(ord("p"))
            return program.find("dialog", "Move Perfect File")
        poll(move_list_after_key, "the move list from the results menu")
        program.escape_closes("Move Perfect File")
        check(os.path.exists(os.path.join(folder, "a.txt")), "Escape moved nothing")
        program.close()
    finally:
        program.kill()


def split_option_toggle(executable, folder):
    """Toggle through the accessibility interface switches the size and pieces lists."""
    write_files(folder, {"movie.avi": bytes(range(256)) * 400})
    program = Program(executable, ["/TREESPLIT", folder])
    try:
        poll(lambda: program.title() == "Sumvale - Split", "the caption of Split")
        program.press("Next >")
        program.wait_for("text", "File")
        program.press("Next >")
        program.answer("Would you like to create it?", "Yes")
        program.wait_for("radio button", "Specific number of pieces:")
        # A combo box is named by the entry it shows: the size list comes first, then the
        # pieces list, the only two lists of the page.
        lists = [node for node in walk(program.top_window())
                 if node.getRoleName() == "combo box" and showing(node)]
        check(len(lists) == 2, "two lists on the split settings page")
        size, pieces = lists
        check(enabled(size) and not enabled(pieces), "the size list is on at first")
        program.choose("Specific number of pieces:")
        poll(lambda: enabled(pieces) and not enabled(size), "the pieces list on, the size off")
        program.choose("Specific size:")
        poll(lambda: enabled(size) and not enabled(pieces), "the size list on again")
        program.close()
    finally:
        program.kill()


def main():
    executable = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-keys-") as folder:
        write_files(folder, {"deep/list.md5": md5_line(b"x", "x.txt"), "deep/x.txt": b"x",
                             "deep/listing.txt": b"near the name"})
        typed_paths(executable, folder)
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-keys-") as folder:
        name_without_text(executable, folder)
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-keys-") as folder:
        split_option_toggle(executable, folder)
    print("keys and paths end-to-end: passed")


if __name__ == "__main__":
    main()
