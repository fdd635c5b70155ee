"""End-to-end: the programs take the names a file manager passes as they are, and start without
a home folder. QvSumvale started on a checksum file named "-reverse" opens it; QvShellHost, given
the names "-reverse", "-style" "x", "--platform" "y" and "disc 1.iso" (which Qt would take for
its own options), hands all of them to QvSumvale, which selects them; QvSumvale started without
HOME (nor XDG folders) says the cache cannot be used and still verifies a folder.
Usage: start_up.py <QvCleanup> <QvSumvale> <QvShellHost>"""

import hashlib
import os
import subprocess
import sys
import tempfile

from sumvale_driver import Program, check, do_action, poll, walk, write_files

OPEN_CAPTION = "Select the MD5 file you want to use, plus any additional options."
CACHE_MESSAGE = "An error occured creating or opening the cache. File catching will not be used."
OPTION_NAMES = ["-reverse", "-style", "x", "--platform", "y", "disc 1.iso"]


def checksum_list(folder, files):
    """Writes the files and returns the text of a checksum file listing them."""
    write_files(folder, files)
    return b"".join(b"%s *%s\n" % (hashlib.md5(data).hexdigest().encode(), name.encode())
                    for name, data in files.items())


def checksum_file_named_like_an_option(qvsumvale, folder):
    write_files(folder, {"-reverse": checksum_list(folder, {"a.txt": b"alpha\n"})})
    os.chdir(folder)
    program = Program(qvsumvale, ["-reverse"])
    try:
        program.wait_step_caption(OPEN_CAPTION)
        check(program.text_of("File") == os.path.join(folder, "-reverse"),
              "the file page holds the file named -reverse: %r" % program.text_of("File"))
        program.close()
    finally:
        program.kill()


def host_passes_every_name(qvsumvale, host, folder):
    write_files(folder, {name: name.encode() for name in OPTION_NAMES})
    os.chdir(folder)  # a file manager may pass the names of the folder it shows
    program = Program.started_by([host, "Create .MD5 File..."] + OPTION_NAMES, qvsumvale)
    try:
        poll(lambda: program.title() == "Sumvale - Create", "the caption of Create")
        poll(lambda: program.selected_rows() == sorted(OPTION_NAMES),
             "every name selected (%r)" % (program.selected_rows(),))
        program.close()
    finally:
        program.kill()


def verification_without_home(qvsumvale, folder):
    listed = os.path.join(folder, "list.md5")
    write_files(folder, {"list.md5": checksum_list(folder, {"a.txt": b"alpha\n",
                                                            "b.txt": b"beta\n"})})
    environment = {name: value for name, value in os.environ.items()
                   if name not in ("HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME")}
    os.chdir(folder)  # where a folder taken relative to no home would land
    program = Program(qvsumvale, [listed], environment=environment)
    try:
        program.answer(CACHE_MESSAGE, "OK")
        program.wait_step_caption(OPEN_CAPTION)
        program.press("Next >")
        dialog = program.dialog("Check Complete")
        texts = [node.name for node in walk(dialog) if node.getRoleName() == "label"]
        check("2 perfect files (2 files were checked)." in texts,
              "the summary counts two perfect files: %r" % texts)
        do_action(program.find("push button", "OK", within=dialog), "Press")
        program.wait_step_caption("Complete.")
        check([program.cell("Results", row, 1) for row in (0, 1)] == ["Perfect", "Perfect"],
              "both files are perfect")
        program.close()
    finally:
        program.kill()
    check(sorted(os.listdir(folder)) == ["a.txt", "b.txt", "list.md5"],
          "nothing was written in the current folder: %r" % sorted(os.listdir(folder)))


def main():
    cleanup, qvsumvale, host = sys.argv[1], sys.argv[2], sys.argv[3]
    with tempfile.TemporaryDirectory(prefix="sumvale-e2e-start-") as root:
        for variable, below in (("HOME", "home"), ("XDG_DATA_HOME", "data"),
                                ("XDG_CONFIG_HOME", "config")):
            os.environ[variable] = os.path.join(root, below)
            os.makedirs(os.environ[variable])
        folders = [os.path.join(root, name) for name in ("option", "host", "nohome")]
        for folder in folders:
            os.makedirs(folder)
        checksum_file_named_like_an_option(qvsumvale, folders[0])
        installed = subprocess.run([cleanup, "/Install"], timeout=60)
        check(installed.returncode == 0, "QvCleanup /Install succeeds")
        host_passes_every_name(qvsumvale, host, folders[1])
        verification_without_home(qvsumvale, folders[2])
        os.chdir(root)
    print("start-up end-to-end: passed")


if __name__ == "__main__":
    main()
