/*
 * Walks the visible widgets below a window and measures whether each text fits the room its
 * control leaves for it. CutTexts runs a Checker, whose Visit recurses through the children and
 * hands each control to Check, which picks a measurement by widget type. Labels, check boxes,
 * radio buttons and self-drawn buttons whose text fits then go to CheckShown, which follows the
 * text's rectangle up to the window. Findings collect in mCut in visiting order. The checks read
 * current geometry, so the window has to be laid out first.
 */
#include "sumvale/mainwindow/tests/layout/TextRoom.h"

#include <algorithm>
#include <sstream>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>

#include "interface/AccessKeyCaption.h"
#include "interface/Button.h"
#include "platform/ui/StdFont.h"

namespace Sumvale::test {

namespace {

// Room the self-drawn buttons keep free of text on every side: their edges and the focus
// rectangle's margin.
constexpr int ButtonEdge = 3;

// A control without an object name goes by its class name, both in reports and when it is looked
// up in UserContent.
std::string Name(const QWidget* Control) {
    return Control->objectName().isEmpty() ? Control->metaObject()->className()
                                           : Control->objectName().toStdString();
}

// Checks that compare widths alone pass a height of 0 on both sides, which reads as "needs 120x0,
// has 100x0".
std::string Size(QSize Needed, QSize Room) {
    std::ostringstream text;
    text << "needs " << Needed.width() << "x" << Needed.height() << ", has " << Room.width() << "x"
         << Room.height();
    return text.str();
}

// A single "&" that no buddy turns into an access key shows as a character.
bool ShowsAmpersand(QString Text) {
    // The pairs go first, since "&&" stands for one intended "&": "Save && Close" leaves none and
    // passes, while "&Save" still holds one. Text is a copy, so replacing in it leaves the
    // caller's string alone.
    return Text.replace(QStringLiteral("&&"), QString()).contains(QLatin1Char('&'));
}

// Serves a single Run: mCut is not cleared, so a second call would list the same findings again.
class Checker {
public:
    Checker(QWidget* Window, const std::set<std::string>& UserContent)
        : mWindow(Window), mUserContent(UserContent) {}

    std::vector<CutText> Run() {
        Visit(mWindow);
        return mCut;
    }

private:
    void Visit(QWidget* Parent) {
        // The children also include objects that are not widgets, such as layouts, which the cast
        // turns into null. Child dialogs are windows of their own and are skipped. Visibility is
        // asked relative to mWindow, so the check also works while the window itself is not on
        // screen.
        for (QObject* child : Parent->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || control->isWindow() || !control->isVisibleTo(mWindow))
                continue;
            // Skipping here also skips the call to Visit, so everything inside a control with user
            // content is left out with it.
            if (mUserContent.count(Name(control)))
                continue;
            Check(control);
            Visit(control);
        }
    }

    void Check(QWidget* Control) {
        // The first matching type wins, so a control gets at most one check from this chain.
        if (auto* label = qobject_cast<QLabel*>(Control))
            CheckLabel(label);
        else if (auto* box = qobject_cast<QCheckBox*>(Control))
            CheckOption(box, QStyle::SE_CheckBoxContents);
        else if (auto* option = qobject_cast<QRadioButton*>(Control))
            CheckOption(option, QStyle::SE_RadioButtonContents);
        else if (auto* combo = qobject_cast<QComboBox*>(Control))
            CheckCombo(combo);
        else if (auto* button = dynamic_cast<QvInterface::Button*>(Control))
            CheckButton(button);
        else if (auto* table = qobject_cast<QTableView*>(Control))
            CheckTable(table);
        else if (auto* text = qobject_cast<QPlainTextEdit*>(Control))
            CheckFixedText(text);
        // Kept apart from the chain above so that a table gets both its cells and its headings
        // checked.
        if (auto* view = qobject_cast<QAbstractItemView*>(Control))
            CheckHeadings(view);
    }

    void Report(const QWidget* Control, const QString& Text, const std::string& Why) {
        mCut.push_back({Name(Control), Text.toStdString(), Why});
    }

    // The text's rectangle (in the control's coordinates) must show whole: inside every parent
    // up to the window, and under no shown control stacked above it or an ancestor.
    void CheckShown(QWidget* Control, const QString& Text, QRect Needed) {
        // The rectangle moves one level up per round. A text at (5, 5) in a control at (10, 20)
        // lies at (15, 25) in the parent, where it is compared with the parent's area and with the
        // siblings above. The walk ends at the window and reports only the first obstacle it
        // meets.
        QWidget* widget = Control;
        QRect rect = Needed;
        while (widget != mWindow) {
            QWidget* parent = widget->parentWidget();
            rect.translate(widget->pos());
            if (!parent->rect().contains(rect)) {
                Report(Control, Text, "cut off by " + Name(parent));
                return;
            }
            if (QWidget* cover = Covering(widget, rect)) {
                Report(Control, Text, "covered by " + Name(cover));
                return;
            }
            widget = parent;
        }
    }

    // A shown sibling stacked above the widget that overlaps the rectangle (in the parent's
    // coordinates).
    QWidget* Covering(QWidget* Widget, const QRect& Rect) const {
        // Qt keeps sibling widgets in stacking order, the topmost last, so only those after the
        // widget can cover it. A sibling counts with its whole geometry, whatever it paints there.
        const QObjectList& siblings = Widget->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(Widget) + 1; i < siblings.size(); ++i) {
            auto* sibling = qobject_cast<QWidget*>(siblings[i]);
            if (sibling && !sibling->isWindow() && sibling->isVisibleTo(mWindow) &&
                sibling->geometry().intersects(Rect))
                return sibling;
        }
        return nullptr;
    }

    void CheckLabel(QLabel* Label) {
        const QString text = Label->text();
        if (text.isEmpty())
            return;
        // A QLabel takes "&" as an access key marker only when it has a buddy; the measurement
        // below has to follow the same rule or the width would be wrong.
        const bool accessKey = Label->buddy() != nullptr;
        if (!accessKey && ShowsAmpersand(text))
            Report(Label, text, "shows the access key's &");
        const QRect room = Label->contentsRect();
        int flags = static_cast<int>(Label->alignment());
        if (Label->wordWrap())
            flags |= Qt::TextWordWrap;
        if (accessKey)
            flags |= Qt::TextShowMnemonic;
        // The text is laid out in the room with the label's own alignment and wrapping, and the
        // result may reach beyond it. Wrapped text of three lines at 15 pixels needs a height of
        // 45, which a room 30 high does not contain.
        const QRect needed = Label->fontMetrics().boundingRect(room, flags, text);
        if (!room.contains(needed)) {
            Report(Label, text, Size(needed.size(), room.size()));
            return;
        }
        CheckShown(Label, text, needed);
    }

    void CheckOption(QAbstractButton* Option, QStyle::SubElement Contents) {
        QStyleOptionButton option;
        option.initFrom(Option);
        option.text = Option->text();
        // The style tells which part of the control is left for the text beside the indicator, so
        // the result follows the style in use.
        const QRect room = Option->style()->subElementRect(Contents, &option, Option);
        const QSize needed = Option->fontMetrics().size(Qt::TextShowMnemonic, Option->text());
        if (needed.width() > room.width() || needed.height() > room.height()) {
            Report(Option, Option->text(), Size(needed, room.size()));
            return;
        }
        // The text starts at the left edge and is centred vertically. In a room from y 0 to 20 the
        // centre is 10, so a text 15 high starts at 10 - 7 = 3 and ends at 17.
        CheckShown(Option, Option->text(),
                   QRect(room.left(), room.center().y() - needed.height() / 2, needed.width(),
                         needed.height()));
    }

    void CheckCombo(QComboBox* Combo) {
        QStyleOptionComboBox option;
        option.initFrom(Combo);
        option.editable = Combo->isEditable();
        const QRect field = Combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, Combo);
        // The shown entry keeps a margin of two pixels on either side of its text.
        const int room = field.width() - 4;
        // Every entry is measured, not just the current one, since any of them may be selected
        // later. Each one too wide gives its own report.
        for (int i = 0; i < Combo->count(); ++i) {
            const QString entry = Combo->itemText(i);
            const int needed = Combo->fontMetrics().horizontalAdvance(entry);
            if (needed > room)
                Report(Combo, entry, Size({needed, 0}, {room, 0}));
        }
    }

    void CheckButton(QvInterface::Button* Button) {
        const QvInterface::CaptionParts parts =
            QvInterface::SplitAccessKeyCaption(Button->Caption());
        // The caption is joined without its access key marker, which takes no room when drawn. For
        // example, parts "E", "x" and "it" are measured as "Exit".
        const QString caption =
            QString::fromStdString(parts.Before + parts.AccessKey + parts.After);
        // The enabled and disabled states can have different fonts, so only the present state is
        // measured. Without a font there is nothing to measure with.
        const auto font = Button->Enabled() ? Button->Font() : Button->DisabledFont();
        if (caption.isEmpty() || !font)
            return;
        // Flag 0 leaves "&" an ordinary character, as the marker is already gone from the caption.
        const QSize needed = QFontMetrics(font->ToQFont(), Button).size(0, caption);
        // With an edge of 3, a button of 80x24 leaves 74x18 for its caption.
        const QRect room =
            Button->rect().adjusted(ButtonEdge, ButtonEdge, -ButtonEdge, -ButtonEdge);
        if (needed.width() > room.width() || needed.height() > room.height()) {
            Report(Button, caption, Size(needed, room.size()));
            return;
        }
        // Passes the whole inner area instead of the text's own rectangle, so the answer does not
        // depend on where in it the caption is drawn.
        CheckShown(Button, caption, room);
    }

    // Every column heading whole within its column.
    void CheckHeadings(QAbstractItemView* View) {
        auto* table = qobject_cast<QTableView*>(View);
        // A view other than a table, such as a tree, has its header among its child widgets; a
        // plain list has none and is passed over.
        QHeaderView* header = table ? table->horizontalHeader() : View->findChild<QHeaderView*>();
        if (!header || header->isHidden() || !View->model())
            return;
        for (int section = 0; section < header->count(); ++section) {
            const QString heading =
                View->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            const int needed = header->sectionSizeHint(section);
            if (needed > header->sectionSize(section))
                Report(View, heading, Size({needed, 0}, {header->sectionSize(section), 0}));
        }
        // Even when each heading fits its column, the columns together may be wider than the
        // viewport, which would leave some of them to be scrolled to.
        const int columns = header->length();
        if (columns > View->viewport()->width())
            Report(View, QStringLiteral("(columns)"),
                   Size({columns, 0}, {View->viewport()->width(), 0}));
    }

    // The status texts and sizes of the rows shown whole within their cells; the file names are
    // the user's own, which the list shortens when it must.
    void CheckTable(QTableView* Table) {
        QAbstractItemModel* model = Table->model();
        if (!model || model->rowCount() == 0)
            return;
        // rowAt gives -1 where no row lies. At the top that becomes row 0, at the bottom the last
        // row of the model. With a viewport 200 high and rows of 20, thirty rows give 0 to 9,
        // while five rows give -1 at y 199 and so 0 to 4.
        const int first = std::max(Table->rowAt(0), 0);
        int last = Table->rowAt(Table->viewport()->height() - 1);
        if (last < 0)
            last = model->rowCount() - 1;
        for (int row = first; row <= last; ++row) {
            // Starts at 1 because column 0 holds the file names.
            for (int column = 1; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                QStyleOptionViewItem option;
                option.initFrom(Table);
                option.font = Table->font(); // the cell's own font resolves against it
                // The delegate's own size hint is used because it takes in the margins and the
                // font of the cell, which a bare text width would miss.
                const int needed =
                    Table->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
                if (needed > Table->columnWidth(column))
                    Report(Table, model->data(cell).toString(),
                           Size({needed, 0}, {Table->columnWidth(column), 0}));
            }
        }
    }

    // A text box without scroll bars shows its whole text.
    void CheckFixedText(QPlainTextEdit* Text) {
        if (Text->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return;
        // The scroll ranges are kept up even while the bars are hidden, so a maximum above 0 means
        // that part of the text lies outside the box. The report quotes only the first 40
        // characters.
        if (Text->verticalScrollBar()->maximum() > 0 || Text->horizontalScrollBar()->maximum() > 0)
            Report(Text, Text->toPlainText().left(40), "needs scrolling");
    }

    QWidget* mWindow;
    // Held by reference: the set has to outlive the checker, which it does as the argument of
    // CutTexts.
    const std::set<std::string>& mUserContent;
    std::vector<CutText> mCut;
};

} // namespace

std::vector<CutText> CutTexts(QWidget* Window, const std::set<std::string>& UserContent) {
    return Checker(Window, UserContent).Run();
}

// Gives lines such as `  okButton: "Cancel" needs 90x15, has 74x18`, and an empty string when
// nothing is cut.
std::string Describe(const std::vector<CutText>& Cut) {
    std::ostringstream text;
    for (const CutText& cut : Cut)
        text << "  " << cut.Control << ": \"" << cut.Text << "\" " << cut.Why << "\n";
    return text.str();
}

} // namespace Sumvale::test
