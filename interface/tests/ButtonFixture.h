// A form hosting one Button, a fake cursor, manual timer ticks and a recording surface.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "interface/Button.h"
#include "platform/testing/DialogRecorders.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FormHost.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RecordingSurface.h"
#include "platform/ui/Timer.h"

namespace testing_ui {

using namespace platform::ui;

// Hover polling asks this object where the cursor is, so a test moves the cursor by assigning Over
// and then calling Tick. The reported point is constant and WindowFromPoint ignores it.
class FakeCursor : public CursorSource {
public:
    std::optional<QPoint> CursorPos() const override {
        // The empty result means the position could not be read. The button then acts as if the
        // cursor were elsewhere, even while Over still points at it.
        if (Fail)
            return std::nullopt;
        return QPoint(1, 1);
    }
    QWidget* WindowFromPoint(QPoint) const override { return Over; }

    // Not owned, and compared by identity: a child widget of the button put here counts as another
    // window.
    QWidget* Over = nullptr;
    bool Fail = false;
};

// One line per drawing call, without text runs unless asked.
inline std::string Describe(const std::vector<DrawCall>& calls, bool withText = false) {
    std::ostringstream out;
    for (const DrawCall& call : calls) {
        const Rect& r = call.Area;
        // Writes to a stream of its own, so coordinates stay decimal whatever base the outer
        // stream is in; 0, 0, 80, 33 gives "[0 0 80 33]".
        const auto area = [&] {
            std::ostringstream a;
            a << "[" << r.Left << " " << r.Top << " " << r.Right << " " << r.Bottom << "]";
            return a.str();
        };
        switch (call.What) {
        case DrawCall::Clear:
            // The number base sticks to a stream. Without the closing std::dec, a later edge kind
            // of 10 would print as "a".
            out << "Clear " << std::hex << call.Color << std::dec << "; ";
            break;
        case DrawCall::FrameRect:
            out << "Frame" << area() << " " << std::hex << call.Color << std::dec << "; ";
            break;
        case DrawCall::DrawEdge:
            out << "Edge" << area() << " " << call.Edge << "; ";
            break;
        case DrawCall::DrawFocusRect:
            out << "Focus" << area() << "; ";
            break;
        case DrawCall::DrawText:
            // A skipped text run leaves nothing behind, not even a separator, so expectations
            // without text do not depend on the caption.
            if (withText)
                out << "Text '" << call.Text << "' " << call.X << "," << call.Y
                    << (call.Font.underline() ? " u" : "") << " " << std::hex << call.Color
                    << std::dec << "; ";
            break;
        case DrawCall::DrawPicture:
            out << "Picture" << area() << "; ";
            break;
        }
    }
    return out.str();
}

inline std::vector<DrawCall> Texts(const std::vector<DrawCall>& calls) {
    std::vector<DrawCall> texts;
    for (const DrawCall& call : calls) {
        if (call.What == DrawCall::DrawText)
            texts.push_back(call);
    }
    return texts;
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Switched on before the button exists, so its hover timer advances only when a test calls
        // Tick.
        Timer::SetManualTicks(true);
        SetCursorSource(cursor);
        form.resize(400, 200);
        edit = new QLineEdit(&form);
        edit->setGeometry(0, 100, 100, 20);
        button = MakeButton(&form);
        // Hosting must come before InitNew, which takes the fonts and the first caption from the
        // container. The caption would be "cmdNext" without the next assignment.
        site = &host.Add(*button, "cmdNext");
        button->InitNew();
        button->SetCaption("&OK");
        button->move(10, 10);
        button->Click.Connect([this] { events.push_back("Click"); });
        button->DblClick.Connect([this] { events.push_back("DblClick"); });
        button->MouseEnter.Connect([this] { events.push_back("MouseEnter"); });
        button->MouseExit.Connect([this] { events.push_back("MouseExit"); });
        ShowForm();
    }

    // SetUp calls this rather than a constructor, so the override of a derived fixture is reached.
    // The form, as Qt parent, deletes the button.
    virtual QvInterface::Button* MakeButton(QWidget* parent) {
        return new QvInterface::Button(parent);
    }

    // Both settings live outside the fixture and would carry over into later tests. This also runs
    // when a test stopped at a failed ASSERT.
    void TearDown() override {
        SetCursorSource(nullptr);
        Timer::SetManualTicks(false);
    }

    // Shows the form active, with the focus in the text box.
    void ShowForm() {
        // SetUp has already shown the form, so a later call from a test normally returns here and
        // leaves the focus alone.
        if (form.isVisible())
            return;
        form.show();
        form.activateWindow();
        // On a timeout this ASSERT leaves only ShowForm; the caller carries on with the failure
        // recorded and the focus not set.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
    }

    std::shared_ptr<RecordingSurface> Record() {
        auto surface = std::make_shared<RecordingSurface>(button->size());
        button->AttachSurface(surface);
        return surface;
    }

    // The last complete drawing: from the last Clear on.
    static std::vector<DrawCall> LastDrawing(const RecordingSurface& surface) {
        const auto& calls = surface.Calls();
        auto start = calls.end();
        // Runs to the end so that a later Clear replaces an earlier one: Clear, Edge 10, Clear,
        // Edge 5 gives Clear, Edge 5. With no Clear the result is empty.
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->What == DrawCall::Clear)
                start = it;
        }
        return {start, calls.end()};
    }

    std::string Drawn(const RecordingSurface& surface, bool withText = false) {
        return Describe(LastDrawing(surface), withText);
    }

    void Tick() { button->timHover.Fire(); }

    // A mouse move over the button, as the window system sends it.
    void Move(QPoint position = {5, 5}) {
        QMouseEvent move(QEvent::MouseMove, position, button->mapToGlobal(position), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Delivered synchronously, so the button has reacted when Move returns. Over is not
        // touched: unless a test sets it, the next tick finds the cursor elsewhere.
        QApplication::sendEvent(button, &move);
    }

    // Moves onto the button and lets the first tick find the cursor there.
    void Enter() {
        // The move raises MouseEnter and starts the polling; the tick asks the fake cursor and
        // confirms the hover. A release gives no click before that tick.
        cursor->Over = button;
        Move();
        Tick();
    }

    // The edge kinds of the last drawing, in order ("5 10").
    std::string Edges(const RecordingSurface& surface) {
        std::string edges;
        for (const DrawCall& call : LastDrawing(surface)) {
            if (call.What == DrawCall::DrawEdge)
                edges += (edges.empty() ? "" : " ") + std::to_string(call.Edge);
        }
        return edges;
    }

    // Setting the same colour still repaints, which gives a fresh drawing without changing state.
    void Redraw() { button->SetForeColor(button->ForeColor()); }

    std::shared_ptr<FakeCursor> cursor = std::make_shared<FakeCursor>();
    QWidget form;
    // Takes the address of form, so it is declared after it and destroyed before it.
    FormHost host{&form};
    QLineEdit* edit = nullptr;
    QvInterface::Button* button = nullptr;
    ControlSite* site = nullptr;
    std::vector<std::string> events;
    platform::testing::MessageBoxRecorder boxes;
    // Refers to the recorder's own list, so boxes must be declared first and requests made later
    // show up here.
    const std::vector<MessageRequest>& messages = boxes.Requests();
};

} // namespace testing_ui
