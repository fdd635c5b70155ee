// The user's default application for MD5 files: the text/x-md5 key of the section
// "[Default Applications]" in $XDG_CONFIG_HOME/mimeapps.list. Its first entry is the default; on
// the desktop it plays the part that the owner of ".md5" plays in the registrations. Of the file
// only that key is changed, every other line stays; a mimeapps.list that is a symbolic link (as
// dotfile managers keep it) is written through the link; one that cannot be read is left as it
// is and the change fails.
#pragma once

#include <string>

namespace Sumvale {

class MadePaths;

enum class DefaultApplication {
    None,       // no default named (or no file)
    Ours,       // our desktop entry comes first
    Other,      // another program's entry comes first
    Unreadable, // the file is there but cannot be read
};

DefaultApplication CurrentDefaultApplication(const std::string& ConfigHome);

// With Own, names our entry first in the default, unless another program's entry comes first
// and TakeDefault is false (that default then stays). Without Own, takes our entry out, and with
// it what was made for it: the section or the file, when nothing else is left in them. True
// when the file is as asked or could be made so.
bool UpdateDefaultApplication(const std::string& ConfigHome, bool Own, bool TakeDefault,
                              MadePaths& Made);

} // namespace Sumvale
