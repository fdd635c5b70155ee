// What assistive technology (and the end-to-end tests that drive the program through it) sees of
// a Button: a push button named by its caption, with its enabled, focus and default states and
// a "Press" action that clicks it.
#pragma once

namespace QvInterface {

// Registers the accessible form of buttons with Qt; later calls do nothing.
void InstallButtonAccessibility();

} // namespace QvInterface
