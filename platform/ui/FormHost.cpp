#include "platform/ui/FormHost.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "platform/ui/Control.h"

namespace platform::ui {

// Sees the key presses that the focused window left unhandled on their way up to the form.
class FormHost::KeyFilter : public QObject {
public:
    explicit KeyFilter(FormHost& host) : mHost(host) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        try {
            if (mHost.HandleKey(key))
                return true;
        } catch (...) {
            // The control took the key and its handler failed; no exception crosses Qt's
            // event dispatch.
            return true;
        }
        // A dialog would close itself on Escape; on a form Escape only clicks the cancel button,
        // so with none, or a disabled one, it does nothing.
        return key.key() == Qt::Key_Escape && qobject_cast<QDialog*>(watched);
    }

private:
    FormHost& mHost;
};

FormHost::FormHost(QWidget* form)
    : mForm(form), mFilter(std::make_unique<KeyFilter>(*this)),
      mFont(StdFont::FromQFont(form->font())) {
    form->installEventFilter(mFilter.get());
    mFocusConnection =
        QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget*) {
            try {
                UpdateDisplayAsDefault();
            } catch (...) {
                // A control that fails to repaint stays as it was; the focus moves all the same.
            }
        });
}

FormHost::~FormHost() {
    QObject::disconnect(mFocusConnection);
    if (mForm)
        mForm->removeEventFilter(mFilter.get());
    for (auto& hosted : mHosted) {
        Control& control = hosted.Site->HostedControl();
        control.Destroying.Disconnect(hosted.Destroying);
        control.SetSite(nullptr);
    }
}

ControlSite& FormHost::Add(Control& control, const std::string& name) {
    Hosted hosted;
    hosted.Site = std::make_unique<ControlSite>(*this, control, name);
    // Forget the control before its window is torn down: that may move the focus, and a
    // half-destroyed control must not hear of it.
    hosted.Destroying =
        control.Destroying.Connect([this, site = hosted.Site.get()] { Forget(site); });
    control.SetSite(hosted.Site.get());
    mHosted.push_back(std::move(hosted));
    mHosted.back().ShownAsDefault = DisplaysAsDefault(*mHosted.back().Site);
    return *mHosted.back().Site;
}

ControlSite* FormHost::SiteOf(const Control& control) const {
    for (const auto& hosted : mHosted) {
        if (&hosted.Site->HostedControl() == &control)
            return hosted.Site.get();
    }
    return nullptr;
}

void FormHost::Forget(const ControlSite* site) {
    std::erase_if(mHosted, [site](const Hosted& hosted) { return hosted.Site.get() == site; });
}

void FormHost::NotifyAll(const std::string& name) {
    // A handler may add or remove controls; walk a snapshot of the controls.
    std::vector<QPointer<Control>> controls;
    for (const auto& hosted : mHosted)
        controls.emplace_back(&hosted.Site->HostedControl());
    for (const auto& control : controls) {
        if (control)
            control->AmbientPropertyChanged(name);
    }
}

void FormHost::SetUserMode(bool value) {
    mUserMode = value;
    NotifyAll("UserMode");
}

void FormHost::SetFont(std::shared_ptr<StdFont> font) {
    mFont = std::move(font);
    NotifyAll("Font");
}

ControlSite* FormHost::DefaultSite() const {
    for (const auto& hosted : mHosted) {
        if (hosted.Site->Default())
            return hosted.Site.get();
    }
    return nullptr;
}

ControlSite* FormHost::CancelSite() const {
    for (const auto& hosted : mHosted) {
        if (hosted.Site->Cancel())
            return hosted.Site.get();
    }
    return nullptr;
}

AmbientProperties FormHost::Ambient(const ControlSite& site) const {
    AmbientProperties ambient;
    ambient.UserMode = mUserMode;
    ambient.DisplayAsDefault = DisplaysAsDefault(site);
    ambient.DisplayName = site.Name();
    ambient.Font = mFont;
    return ambient;
}

void FormHost::ExtenderChanged(ControlSite& site, const std::string& name) {
    // One default and one cancel button per form: setting it on one takes it from the others.
    if (name == "Default" && site.Default()) {
        for (auto& hosted : mHosted) {
            if (hosted.Site.get() != &site)
                hosted.Site->mDefault = false;
        }
    }
    if (name == "Cancel" && site.Cancel()) {
        for (auto& hosted : mHosted) {
            if (hosted.Site.get() != &site)
                hosted.Site->mCancel = false;
        }
    }
    if (name == "Default" || name == "Visible")
        UpdateDisplayAsDefault();
}

ControlSite* FormHost::FocusedButton() const {
    const QWidget* focus = QApplication::focusWidget();
    for (const auto& hosted : mHosted) {
        const Control& control = hosted.Site->HostedControl();
        if (control.ActsLikeButton() && focus && (focus == &control || control.isAncestorOf(focus)))
            return hosted.Site.get();
    }
    return nullptr;
}

bool FormHost::DisplaysAsDefault(const ControlSite& site) const {
    if (!site.HostedControl().ActsLikeButton())
        return false;
    if (const ControlSite* focused = FocusedButton())
        return focused == &site;
    return site.Default();
}

void FormHost::UpdateDisplayAsDefault() {
    std::vector<QPointer<Control>> changed;
    for (auto& hosted : mHosted) {
        const bool shown = DisplaysAsDefault(*hosted.Site);
        if (shown != hosted.ShownAsDefault) {
            hosted.ShownAsDefault = shown;
            changed.emplace_back(&hosted.Site->HostedControl());
        }
    }
    for (const auto& control : changed) {
        if (control)
            control->AmbientPropertyChanged("DisplayAsDefault");
    }
}

bool FormHost::Deliver(ControlSite* site, int key) {
    if (!site)
        return false;
    Control& control = site->HostedControl();
    // A disabled or hidden control takes no keys.
    if (!control.isEnabled() || !control.isVisibleTo(mForm))
        return false;
    control.OnMnemonic(key);
    return true;
}

void FormHost::AccessKeyPressed(ControlSite& site, int key) {
    Deliver(&site, key);
}

bool FormHost::HandleKey(const QKeyEvent& event) {
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // Enter goes to the button the form shows as its default: the focused one, if any.
    if (modifiers == Qt::NoModifier &&
        (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)) {
        ControlSite* focused = FocusedButton();
        return Deliver(focused ? focused : DefaultSite(), 13);
    }
    if (modifiers == Qt::NoModifier && event.key() == Qt::Key_Escape)
        return Deliver(CancelSite(), 27);
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // Letters and digits come by key code, since Alt changes the text some platforms give.
    char32_t wanted = 0;
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        wanted = U'a' + static_cast<char32_t>(event.key() - Qt::Key_A);
    else if ((event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) || event.key() == Qt::Key_Space)
        wanted = static_cast<char32_t>(event.key());
    else if (event.text().size() == 1)
        wanted = event.text().at(0).toLower().unicode();
    if (wanted == 0)
        return false;
    for (auto& hosted : mHosted) {
        for (const char32_t key : hosted.Site->HostedControl().AccessKeyCharacters()) {
            if (QChar::toLower(key) == wanted && Deliver(hosted.Site.get(), event.key()))
                return true;
        }
    }
    return false;
}

} // namespace platform::ui
