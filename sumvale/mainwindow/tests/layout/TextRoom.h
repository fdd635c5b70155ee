// Finds the texts of a window that a user cannot read whole: a caption, label, check box, list
// entry, column heading or status text that needs more room than its control gives it, that
// its window or a parent cuts off, that a control above it covers, or that shows the "&" of an
// access key as a character.
#pragma once

#include <set>
#include <string>
#include <vector>

class QWidget;

namespace Sumvale::test {

struct CutText {
    std::string Control; // the control's object name
    std::string Text;
    std::string Why;
};

// Every cut text among the shown controls of the window. Controls named in UserContent hold the
// user's own names (files, folders, drives), which their lists may shorten; they are left out.
std::vector<CutText> CutTexts(QWidget* Window, const std::set<std::string>& UserContent = {});

// One line per cut text, for a test's failure message.
std::string Describe(const std::vector<CutText>& Cut);

} // namespace Sumvale::test
