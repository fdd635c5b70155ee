// The wizard manager as its container hosts it: a face that shows the control's name inside a
// raised edge, drawn in the container's font, over the manager that does the work.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/StdFont.h"

namespace QvWizard {

class WizardManager;

class WizardManagerControl : public platform::ui::Control {
public:
    explicit WizardManagerControl(QWidget* parent = nullptr);

    // The manager behind the face: its steps, moves and events.
    const std::shared_ptr<WizardManager>& Manager() const { return mManager; }
    // The font the face is drawn with: the container's ambient font once it has been asked.
    const std::shared_ptr<platform::ui::StdFont>& Font() const { return mFont; }

    // The manager stores no properties: new or loaded, it only takes the container's font.
    void InitNew() override { TakeAmbientFont(); }
    void Load(const platform::ui::PropertyBag&) override { TakeAmbientFont(); }
    void AmbientPropertyChanged(const std::string& name) override;

protected:
    void Paint() override { DrawFace(); }
    void Resized() override { Redraw(); }

private:
    void TakeAmbientFont();
    void DrawFace();
    void Redraw();

    std::shared_ptr<WizardManager> mManager;
    std::shared_ptr<platform::ui::StdFont> mFont = std::make_shared<platform::ui::StdFont>();
};

} // namespace QvWizard
