"""End-to-end: start QvSumvale, choose an action, go forward and back, type a path, close; start
it with a checksum file as its argument; open and close the About box and the configuration
dialog. Usage: main_window.py <QvSumvale>"""

import os
import sys

from sumvale_driver import check, poll, scratch_folder, started, write_files

OPEN_CAPTION = "Select the MD5 file you want to use, plus any additional options."
CREATE_CAPTION = ("Select the file(s) that you wish to generate checks for. "
                  "You may select any type of file.")


def first_start(executable, folder):
    with started(executable) as program:
        program.window()
        check(program.step_caption() == "", "the action page has no step caption")
        check(not program.button_enabled("Next >"), "Next waits for an action")
        check(not program.button_enabled("< Back"), "Back is off on the first page")

        program.choose("Open a MD5 file to verify that files are not corrupt.")
        program.press("Next >")
        program.wait_step_caption(OPEN_CAPTION)
        poll(lambda: program.title() == "Sumvale - Open", "the caption of Open")
        check(not program.button_enabled("Next >"), "Next waits for a file")

        listed = os.path.join(folder, "list.md5")
        program.type_into("File", listed)
        poll(lambda: program.button_enabled("Next >"), "Next for an existing file")

        program.press("< Back")
        program.wait_step_caption("")
        poll(lambda: program.title() == "Sumvale", "the plain caption on the action page")

        program.choose("Create a MD5 file based on existing files.")
        program.press("Next >")
        program.wait_step_caption(CREATE_CAPTION)
        program.wait_for_list("Files")

        program.close()
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "Quorvane", "registry.sqlite3")
    check(os.path.exists(settings), "closing wrote the settings")


def checksum_file_argument(executable, folder):
    listed = os.path.join(folder, "list.md5")
    with started(executable, [listed]) as program:
        program.wait_step_caption(OPEN_CAPTION)
        check(program.text_of("File") == listed, "the file page holds the argument")
        check(program.button_enabled("Next >"), "Next for the existing file")
        program.close()


def about_and_configuration(executable):
    with started(executable) as program:
        program.window()
        program.choose("Display information about Sumvale.")
        program.press("Display...")
        about = program.dialog("About")
        # The drawing runs from a timer: the box answers meanwhile.
        program.wait_for("push button", "Wizard", within=about)
        program.press("Close", within=about)
        program.wait_closed("About")
        check(program.step_caption() == "", "the About box leaves the action page as it was")

        # QvCleanup lies beside the program, so the configuration button is offered.
        program.press("Configuration...")
        configuration = program.dialog("Configuration")
        program.wait_for("check box", "Use system sounds.", within=configuration)
        program.press("Cancel", within=configuration)
        program.wait_closed("Configuration")

        program.close()


def main():
    executable = sys.argv[1]
    with scratch_folder() as folder:
        write_files(folder, {"a.txt": b"hello\n",
                             "list.md5": b"b1946ac92492d2347c6235b4d2611184 *a.txt\r\n"})
        first_start(executable, folder)
        checksum_file_argument(executable, folder)
    about_and_configuration(executable)
    print("main window end-to-end: passed")


if __name__ == "__main__":
    main()
