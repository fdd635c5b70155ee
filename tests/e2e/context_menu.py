"""End-to-end: the file manager's context menu. In a fresh home, QvCleanup /Install writes the
registrations and the desktop's menu entries; the command line of an entry is expanded for two
files of a fixture folder as the file manager expands it and run; QvSumvale, started by the
context-menu handler, must show the action's source page with exactly those two files selected
and must have deleted its command file. Usage: context_menu.py <QvCleanup> <QvSumvale>"""

import os
import pathlib
import shlex
import subprocess
import sys
import tempfile

from sumvale_driver import DriverError, Program, check, poll, write_files

FIXTURE = {"first file.txt": b"one\n", "it's second.dat": b"two\n", "left out.txt": b"three\n"}
CHOSEN = ["first file.txt", "it's second.dat"]
# The entry that carries each item: Dolphin's service menu and the file-manager actions (Caja,
# PCManFM) read the same Exec grammar.
ENTRIES = [
    ("Create .MD5 File...", "kio/servicemenus/quorvane-sumvale.desktop",
     "Desktop Action sumvale-create", "Sumvale - Create",
     "Select the file(s) that you wish to generate checks for. You may select any type of file."),
    ("Split File(s)...", "file-manager/actions/quorvane-sumvale-split.desktop",
     "X-Action-Profile main", "Sumvale - Split",
     "If you select a single file to split you may change the output split file names."),
]


def key_file_value(path, group, key):
    """A key's value in a desktop entry file, with the key file's escapes undone."""
    current = None
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            current = line.strip()[1:-1]
        elif current == group and line.split("=", 1)[0].strip() == key:
            raw = line.split("=", 1)[1].strip()
            escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
            value, index = "", 0
            while index < len(raw):
                if raw[index] == "\\" and index + 1 < len(raw):
                    value += escapes.get(raw[index + 1], "\\" + raw[index + 1])
                    index += 2
                else:
                    value += raw[index]
                    index += 1
            return value
    raise DriverError("%s has no %s in [%s]" % (path, key, group))


def expand_exec(line, paths):
    """The argument vector of an Exec line for the selected paths, as the file manager builds it:
    the quoting rules of a desktop entry (those of a POSIX shell for double quotes), then the
    field codes of each argument."""
    arguments = []
    for word in shlex.split(line):
        if word in ("%F", "%U"):
            arguments += [p if word == "%F" else pathlib.Path(p).as_uri() for p in paths]
            continue
        codes = {"%f": paths[0], "%u": pathlib.Path(paths[0]).as_uri(), "%%": "%"}
        expanded, index = "", 0
        while index < len(word):
            pair = word[index:index + 2]
            if pair in codes:
                expanded += codes[pair]
                index += 2
            elif word[index] == "%":
                raise DriverError("unexpected field code %r in %r" % (pair, line))
            else:
                expanded += word[index]
                index += 1
        arguments.append(expanded)
    return arguments


def command_folder():
    return os.path.join(os.environ["XDG_DATA_HOME"], "Sumvale")


def run_entry(data_home, folder, qvsumvale, item, entry, group, title, caption):
    line = key_file_value(os.path.join(data_home, entry), group, "Exec")
    chosen = [os.path.join(folder, name) for name in CHOSEN]
    command = expand_exec(line, chosen)
    check(command[1:] == [item] + chosen,
          "the entry runs the host with the item and the selection: %r" % command)
    program = Program.started_by(command, qvsumvale)
    try:
        poll(lambda: program.title() == title, "the caption %r" % title)
        program.wait_step_caption(caption)
        arguments = program.arguments()
        check(len(arguments) == 3 and arguments[1] == "/Command",
              "started with its command file: %r" % arguments)
        check(os.path.dirname(arguments[2]) == command_folder() and
              os.path.basename(arguments[2]).startswith("SumvaleCommand"),
              "the command file lies in the user's data folder: %r" % arguments[2])
        poll(lambda: program.selected_rows() == sorted(CHOSEN), "exactly the two files selected")
        poll(lambda: not os.path.exists(arguments[2]), "the command file deleted")
        program.close()
    finally:
        program.kill()


def main():
    cleanup, qvsumvale = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-") as root:
        # A home of the test's own, where the registrations and the menu entries go.
        for variable, below in (("HOME", "home"), ("XDG_DATA_HOME", "data"),
                                ("XDG_CONFIG_HOME", "config")):
            os.environ[variable] = os.path.join(root, below)
            os.makedirs(os.environ[variable])
        folder = os.path.join(root, "fixture")
        os.makedirs(folder)
        write_files(folder, FIXTURE)

        installed = subprocess.run([cleanup, "/Install"], timeout=60)
        check(installed.returncode == 0, "QvCleanup /Install succeeds")
        for entry in ENTRIES:
            run_entry(os.environ["XDG_DATA_HOME"], folder, qvsumvale, *entry)
        check(sorted(os.listdir(folder)) == sorted(FIXTURE), "the fixture folder is unchanged")
        leftovers = [n for n in os.listdir(command_folder()) if n.startswith("SumvaleCommand")]
        check(leftovers == [], "no command file is left: %r" % leftovers)
    print("context menu end-to-end: passed")


if __name__ == "__main__":
    main()
