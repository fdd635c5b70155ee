// What screen readers see of the wizard manager's face, which draws itself: a pane named after
// the name its container gives the control, and the key of the active step as its value.
#pragma once

namespace QvWizard {

// Registers the library's accessibility factory; the control's constructor calls it, and calls
// after the first do nothing.
void InstallAccessibility();

} // namespace QvWizard
