// The container side of a form: hosts controls in sites, answers their ambient properties,
// delivers access keys, Enter (to the default button) and Escape (to the cancel button) to
// them (Enter to the focused button-like control first), and tells a button-like control when
// the form shows it as its default.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMetaObject>
#include <QPointer>

#include "platform/ui/ControlSite.h"

class QKeyEvent;
class QObject;
class QWidget;

namespace platform::ui {

class FormHost : public Container {
public:
    explicit FormHost(QWidget* form);
    ~FormHost() override;
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    // Hosts a control under a name (its DisplayName); the site lives until the control or the
    // host goes. The control's InitNew or Load is the caller's to run afterwards.
    ControlSite& Add(Control& control, const std::string& name);
    ControlSite* SiteOf(const Control& control) const;

    // Ambient properties of the form; each change is announced to every hosted control.
    bool UserMode() const { return mUserMode; }
    void SetUserMode(bool value);
    const std::shared_ptr<StdFont>& Font() const { return mFont; }
    void SetFont(std::shared_ptr<StdFont> font);

    ControlSite* DefaultSite() const;
    ControlSite* CancelSite() const;

    // Delivers a key as the form's keyboard interface does; true when a control took it.
    bool HandleKey(const QKeyEvent& event);

    // Works out again which button the form shows as its default: the button-like control
    // that has the focus, else the Default button. Controls whose answer changed hear of it.
    void UpdateDisplayAsDefault();

    AmbientProperties Ambient(const ControlSite& site) const override;
    void ExtenderChanged(ControlSite& site, const std::string& name) override;
    void AccessKeyPressed(ControlSite& site, int key) override;

private:
    class KeyFilter;
    struct Hosted {
        std::unique_ptr<ControlSite> Site;
        platform::Event<>::Connection Destroying = 0;
        bool ShownAsDefault = false;
    };

    bool DisplaysAsDefault(const ControlSite& site) const;
    ControlSite* FocusedButton() const;
    bool Deliver(ControlSite* site, int key);
    void Forget(const ControlSite* site);
    void NotifyAll(const std::string& name);

    QPointer<QWidget> mForm;
    std::unique_ptr<KeyFilter> mFilter;
    QMetaObject::Connection mFocusConnection;
    std::vector<Hosted> mHosted;
    bool mUserMode = true;
    std::shared_ptr<StdFont> mFont;
};

} // namespace platform::ui
