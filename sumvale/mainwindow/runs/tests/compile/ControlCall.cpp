// One call of the view on one control, both given by the build: CALL (the view's member with
// its arguments after the control, e.g. "Value" and ARGUMENTS empty, or "SetValue" and ",true")
// and CONTROL (a constant of Controls). The tests compile it twice for each call: with a control
// whose kind allows the call (it must compile) and with one whose kind does not (it must not).
#include "sumvale/mainwindow/runs/RunView.h"

namespace Sumvale {

void CallOnControl(RunView& View) {
    View.CALL(Controls::CONTROL ARGUMENTS);
}

} // namespace Sumvale
