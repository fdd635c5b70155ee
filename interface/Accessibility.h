// What screen readers (and tests that drive the program through them) see of the library's
// self-drawn controls other than the button (ButtonAccessibility.h): the separator as a
// separator, the storyboard as a list of its items, each item named after its title.
#pragma once

namespace QvInterface {

// Registers the library's accessibility factory for those controls; their constructors call
// it, and calls after the first do nothing.
void InstallAccessibility();

} // namespace QvInterface
