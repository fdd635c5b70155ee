// What screen readers (and tests that drive the program through them) see of the library's
// controls, which draw themselves: the button as a push button named after its caption without
// the access-key marker, with its state and the "Press" action; the separator as a separator;
// the storyboard as a list of its items, each named after its title.
#pragma once

#include <string>

namespace QvInterface {

// Registers the library's accessibility factory; each control's constructor calls it, and
// calls after the first do nothing.
void InstallAccessibility();

// A caption as it is read out: without its access-key marker ("&Next >" is "Next >", "&&" is
// "&").
std::string SpokenCaption(const std::string& Caption);

} // namespace QvInterface
