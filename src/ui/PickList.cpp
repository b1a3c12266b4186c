/*
 * Opens the drop-down helpers of a line edit bound to a dataset field: a list of choices and a
 * date picker. Each opener first puts the dataset into editing inside RunCommand and stops if that
 * fails. It then creates the popup as a child of the edit's window, places it with the geometry
 * functions below and connects its choice to writeField. The connections hold the edit and dataset
 * through QPointer, so a choice made after either is destroyed gets null for it.
 */
#include "ui/PickList.h"

#include "base/DateText.h"
#include "contracts/RecordEditing.h"
#include "db/Dataset.h"
#include "db/TDataModule1.h"
#include "ui/CommandBoundary.h"
#include "ui/TSelectDate.h"
#include "ui/TStrList.h"

#include <QCollator>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace ui {

namespace {

QRect screenRectOf(const QLineEdit* edit) {
    return QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
}

// Falls back to a 1024 by 768 area when the edit has no screen, so placement still has a bottom
// edge to test.
QRect screenOf(const QLineEdit* edit) {
    const QScreen* screen = edit->screen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Writes the field, then shows the value in the edit with the focus there and its text selected.
void writeField(QLineEdit* edit, db::Dataset* dataset, const QString& field, const QVariant& value,
                const QString& text) {
    // The edit shows the value only when RunCommand returns true, so a refused write leaves the
    // old text in place.
    const bool written = RunCommand([&] {
        if (dataset) {
            db::EditIfBrowsing(*dataset);
            dataset->setValue(field, value);
        }
    });
    if (!written || !edit)
        return;
    edit->setText(text);
    edit->setFocus(Qt::PopupFocusReason);
    edit->selectAll();
}

// A non-empty comboColumn takes the choices from the database and ignores fixedItems. It uses the
// dataset's connection, or else the data module's, and gives an empty list when neither exists.
QStringList pickListItems(bool sorted, const QStringList& fixedItems, db::Dataset* dataset,
                          const QString& comboColumn) {
    if (!comboColumn.isEmpty()) {
        db::TDataModule1* module = db::dataModule1();
        if (!dataset && !module)
            return {};
        return contracts::PickListItems(dataset ? dataset->connection() : module->connection(), comboColumn,
                                        sorted);
    }
    QStringList items = fixedItems;
    if (sorted) {
        // French collation ignoring case; the stable sort keeps items that compare equal in their
        // fixedItems order.
        QCollator collator(QLocale(QLocale::French, QLocale::France));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(items.begin(), items.end(), [&collator](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
    }
    return items;
}

} // namespace

QRect PickListGeometry(const QRect& edit, int rowHeight, int lineCount, const QRect& screen) {
    // Example: rowHeight 16 and 5 lines give 5 * 16 + 3 = 83 pixels. For an edit at top 700, 20
    // high, on a 768-high screen, 720 + 83 passes 768, so the list opens above at 700 - 83 = 617.
    const int rows = std::clamp(lineCount, 1, PickListMaxRows);
    const int height = rows * rowHeight + 3;
    int top = edit.top() + edit.height();
    if (top + height > screen.bottom() + 1)
        top = edit.top() - height;
    return QRect(edit.left(), top, edit.width(), height);
}

QRect DatePickerGeometry(const QRect& edit, const QSize& picker, const QRect& screen) {
    // With a 768-high screen the limit is 738, so a 200-high picker under an edit at 600 (top 615)
    // moves up to 538.
    int top = edit.top() + 15;
    const int limit = screen.bottom() + 1 - 30;
    if (top + picker.height() > limit)
        top = limit - picker.height();
    return QRect(QPoint(edit.left(), top), picker);
}

void ShowPickList(QLineEdit* edit, bool sorted, const QStringList& fixedItems, db::Dataset* dataset,
                  const QString& field, const QString& comboColumn, const QColor& colour) {
    if (!edit)
        return;
    QStringList items;
    if (!RunCommand([&] {
            if (dataset)
                db::EditIfBrowsing(*dataset);
            items = pickListItems(sorted, fixedItems, dataset, comboColumn);
        }))
        return;

    auto* popup = new TStrList(items, colour, edit->window());
    popup->setGeometry(
        PickListGeometry(screenRectOf(edit), popup->rowHeight(), int(items.size()), screenOf(edit)));
    popup->selectText(edit->text());
    QPointer<QLineEdit> target(edit);
    QPointer<db::Dataset> bound(dataset);
    QObject::connect(popup, &TStrList::chosen, edit, [target, bound, field](const QString& text) {
        writeField(target, bound, field, text, text);
    });
    popup->show();
    popup->List->setFocus(Qt::PopupFocusReason);
}

void ShowDatePicker(QLineEdit* edit, db::Dataset* dataset, const QString& field) {
    if (!edit)
        return;
    // Without a dataset there is nothing to put into editing, and the picker opens directly.
    if (dataset && !RunCommand([dataset] { db::EditIfBrowsing(*dataset); }))
        return;

    auto* picker = new TSelectDate(base::datetext::fromDisplay(edit->text()), edit->window());
    // Sized before placement, so DatePickerGeometry gets the picker's real height.
    picker->adjustSize();
    picker->setGeometry(DatePickerGeometry(screenRectOf(edit), picker->size(), screenOf(edit)));
    QPointer<QLineEdit> target(edit);
    QPointer<db::Dataset> bound(dataset);
    // The field gets the QDate itself while the edit shows its display text; clearing writes a
    // null value and empties the edit.
    QObject::connect(picker, &TSelectDate::chosen, edit, [target, bound, field](const QDate& date) {
        writeField(target, bound, field, date, base::datetext::toDisplay(date));
    });
    QObject::connect(picker, &TSelectDate::cleared, edit,
                     [target, bound, field] { writeField(target, bound, field, QVariant(), QString()); });
    picker->show();
    picker->setFocus(Qt::PopupFocusReason);
}

} // namespace ui
