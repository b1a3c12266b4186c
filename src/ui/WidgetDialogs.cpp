/*
 * Shows the program's message boxes and yes/no questions with QMessageBox. Each box is modal over
 * the active window and shows its text as plain text. The message kind is mapped to an icon, and
 * line breaks are normalised to "\n" first.
 */
#include "ui/WidgetDialogs.h"

#include "base/Globals.h"
#include "ui/ModalDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {

// Plain, and any value outside the listed ones, gets no icon.
QMessageBox::Icon iconOf(base::MessageKind kind) {
    switch (kind) {
    case base::MessageKind::Information:
        return QMessageBox::Information;
    case base::MessageKind::Warning:
        return QMessageBox::Warning;
    case base::MessageKind::Error:
        return QMessageBox::Critical;
    case base::MessageKind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString boxText(const QString& text) {
    QString shown = text;
    // CR LF is replaced before a lone CR, so "a\r\nb" gives one line break rather than two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

void WidgetDialogs::message(base::MessageKind kind, const QString& text) {
    QMessageBox box(iconOf(kind), base::ProductName, boxText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text, so characters such as "<" in messages are never read as markup.
    box.setTextFormat(Qt::PlainText);
    ExecModal(box);
}

bool WidgetDialogs::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, base::ProductName, boxText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    ExecModal(box);
    // Escape counts as No, and closing the box any other way than Oui also returns false.
    return box.clickedButton() == yes;
}

} // namespace ui
