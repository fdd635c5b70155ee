// The place a container gives each control it hosts: the container's ambient properties as
// that control sees them, the extender properties the container keeps on the control
// (Visible, Default, Cancel), and the channel of the control's property-change notices.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"
#include "platform/ui/StdFont.h"

namespace platform::ui {

class Control;
class ControlSite;

// What a control declares about itself to its container.
enum MiscStatus : int {
    OLEMISC_RECOMPOSEONRESIZE = 0x1,
    OLEMISC_CANTLINKINSIDE = 0x10,
    OLEMISC_INSIDEOUT = 0x80,
    OLEMISC_ACTIVATEWHENVISIBLE = 0x100,
    OLEMISC_INVISIBLEATRUNTIME = 0x400,
    OLEMISC_ACTSLIKEBUTTON = 0x1000,
    OLEMISC_NOUIACTIVATE = 0x4000,
    OLEMISC_SETCLIENTSITEFIRST = 0x20000,
    // The flags every control of these libraries carries besides its own.
    OLEMISC_CONTROLBASE = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE |
                          OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE,
};

// The container's answers; an empty field is one the container cannot answer.
struct AmbientProperties {
    std::optional<bool> UserMode;         // false in a design environment
    std::optional<bool> DisplayAsDefault; // the container shows this control as its default
    std::optional<std::string> DisplayName;
    std::shared_ptr<StdFont> Font;
};

// What a container offers the sites of its controls.
class Container {
public:
    virtual ~Container() = default;
    virtual AmbientProperties Ambient(const ControlSite& site) const = 0;
    // An extender property of the site changed ("Visible", "Default" or "Cancel").
    virtual void ExtenderChanged(ControlSite& site, const std::string& name) = 0;
    // One of the control's access keys was pressed; the container delivers it or not.
    virtual void AccessKeyPressed(ControlSite& site, int key) = 0;
};

class ControlSite {
public:
    ControlSite(Container& container, Control& control, std::string name);
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;

    Control& HostedControl() const { return mControl; }
    const std::string& Name() const { return mName; }
    AmbientProperties Ambient() const { return mContainer.Ambient(*this); }
    void AccessKeyPressed(int key) { mContainer.AccessKeyPressed(*this, key); }

    // Extender properties.
    bool Visible() const { return mVisible; }
    void SetVisible(bool value);
    bool Default() const { return mDefault; }
    void SetDefault(bool value);
    bool Cancel() const { return mCancel; }
    void SetCancel(bool value);

    // Raised when the control reports that one of its properties changed: member id, name.
    platform::Event<std::int32_t, const std::string&> OnChanged;

private:
    friend class FormHost; // clears Default and Cancel of the other sites
    Container& mContainer;
    Control& mControl;
    std::string mName;
    bool mVisible = true;
    bool mDefault = false;
    bool mCancel = false;
};

} // namespace platform::ui
