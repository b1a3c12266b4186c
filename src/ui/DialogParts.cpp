/*
 * Builds the shared parts of the dialogs: a drawn title bar, an OK and Cancel row, a resize grip
 * and the bottom row of list windows, plus a size clamp for windows. Each widget is created as a
 * child of the dialog given, while the rows come back as parentless layouts that the caller must
 * add to its own layout, which then takes them over. The object names set here are how the rest of
 * the code finds these widgets.
 */
#include "ui/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>

#include <algorithm>

namespace ui {

QWidget* MakeTitleBar(QDialog* dialog, const QString& caption, QLabel*& title) {
    auto* titleBar = new QWidget(dialog);
    titleBar->setObjectName(QStringLiteral("TitleBar"));
    title = new QLabel(caption, titleBar);
    title->setObjectName(QStringLiteral("Title"));
    auto* exit = new QPushButton(QStringLiteral("×"), titleBar);
    exit->setObjectName(QStringLiteral("SysExitBtn"));
    // The close button rejects, as Cancel does, so closing through the bar gives the dialog a
    // rejected result.
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(title, 1);
    titleLayout->addWidget(exit);
    return titleBar;
}

QHBoxLayout* MakeOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(QStringLiteral(" &Ok"), dialog);
    ok->setObjectName(QStringLiteral("Btn_Ok"));
    // As the default button, OK takes Enter anywhere in the dialog unless a box catches the key
    // first (see ClickOnEnter).
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral(" &Annuler"), dialog);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // These direct accept and reject connections can be replaced by the caller, as ExchangeDialog
    // does for OK.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    // The stretch placed first pushes both buttons to the right edge.
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

void AddResizeGrip(QDialog* dialog, QHBoxLayout* bottomRow) {
    auto* grip = new QSizeGrip(dialog);
    grip->setObjectName(QStringLiteral("RezisePad"));
    // The alignment keeps the grip in the bottom right corner even when the row is taller than the
    // grip.
    bottomRow->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);
}

ListWindowButtons MakeListWindowButtons(QDialog* dialog, bool withClose) {
    // Each button gets the dialog as parent and its object name in one step.
    const auto button = [dialog](const QString& caption, const QString& name) {
        auto* made = new QPushButton(caption, dialog);
        made->setObjectName(name);
        return made;
    };
    ListWindowButtons made;
    made.ok = button(QStringLiteral(" &Ok"), QStringLiteral("Btn_Ok"));
    made.ok->setDefault(true);
    made.sort = button(QStringLiteral(" &Trier"), QStringLiteral("Btn_Sort"));
    made.cancel = button(QStringLiteral(" &Annuler"), QStringLiteral("Btn_Cancel"));
    made.row = new QHBoxLayout;
    made.row->addWidget(made.sort);
    // The stretch between Trier and OK keeps Trier alone at the left.
    made.row->addStretch(1);
    made.row->addWidget(made.ok);
    made.row->addWidget(made.cancel);
    if (withClose) {
        made.close = button(QStringLiteral(" &Fermer"), QStringLiteral("CloseBtn"));
        made.row->addWidget(made.close);
    }
    // The grip is added last, so it sits after Fermer or Annuler at the far right.
    AddResizeGrip(dialog, made.row);
    return made;
}

void ResizeWithinScreen(QWidget* window, int width, int height) {
    const QScreen* screen = window->screen();
    // A window not yet on a screen is measured against 800 x 600.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // A margin of 40 pixels is kept in width and 60 in height: asking for 1000 x 700 on an 800 x
    // 600 area gives min(1000, 760) x min(700, 540), so 760 x 540.
    window->resize(std::min(width, area.width() - 40), std::min(height, area.height() - 60));
}

} // namespace ui
