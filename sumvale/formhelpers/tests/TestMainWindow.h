// A stand-in for the main window: a plain window, a tray control whose icon goes nowhere, a
// solid blue icon that the tests can tell from every file-type icon, and settings and a cache
// that a test sets.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "sumvale/formhelpers/MainWindowServices.h"
#include "sumvale/model/cache/SmartCache.h"
#include "systemtray/SystemTray.h"

namespace Sumvale::test {

class SilentTrayIcon : public QvSystemTray::TrayIcon {
public:
    bool Notify(QvSystemTray::NotifyIconMessage, const QvSystemTray::NotifyIconData&,
                const QIcon&) override {
        return true;
    }
    bool TrayAvailable() const override { return false; }
    void SetMenu(QMenu*) override {}
};

inline QIcon SolidIcon(Qt::GlobalColor colour) {
    QPixmap pixmap(32, 32);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

class TestMainWindow : public MainWindowServices {
public:
    TestMainWindow()
        : mTray(&mWindow, std::make_unique<SilentTrayIcon>()),
          mIcon(platform::ui::StdPicture::FromIcon(SolidIcon(Qt::blue), {32, 32})) {
        SetMainWindow(this);
    }
    ~TestMainWindow() override { SetMainWindow(nullptr); }

    QvSystemTray::SystemTray& tryMain() override { return mTray; }
    QWidget* hWnd() override { return &mWindow; }
    std::shared_ptr<platform::ui::StdPicture> Icon() override { return mIcon; }
    QvInterface::QvButtonStyleConstants ButtonStyle() override { return Style; }
    bool Sounds() override { return SoundsOn; }
    void SetButtonStyle(std::int32_t value) override {
        Style = static_cast<QvInterface::QvButtonStyleConstants>(value);
    }
    void SetSounds(bool value) override { SoundsOn = value; }
    bool UseCache() const override { return UseCacheOn; }
    void SetUseCache(bool value) override { UseCacheOn = value; }
    SmartCache* PerfectFileCache() override { return Cache.get(); }

    QvInterface::QvButtonStyleConstants Style = QvInterface::qviButtonStyleStandard;
    bool SoundsOn = false;
    bool UseCacheOn = true;
    std::shared_ptr<SmartCache> Cache;

private:
    QWidget mWindow;
    QvSystemTray::SystemTray mTray;
    std::shared_ptr<platform::ui::StdPicture> mIcon;
};

} // namespace Sumvale::test
