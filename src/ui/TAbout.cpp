/*
 * Builds the frameless "A propos" box out of four labels and closes it on any mouse press or
 * context-menu request. The labels let clicks through, so the dialog's own mousePressEvent
 * receives them. paintEvent draws the shared title background under the labels. ShowAbout keeps
 * one box per process through a static guarded pointer, so a second call brings back the open box
 * instead of making another.
 */
#include "ui/TAbout.h"

#include "app/DatabaseConfig.h"
#include "base/Globals.h"
#include "ui/ProductBox.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

TAbout::TAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("A propos"));

    Lab_Product = NewProductLabel(this, 20);
    Lab_Version = new QLabel(QStringLiteral("Version ") + base::ProductVersion, this);
    Lab_Version->setObjectName(QStringLiteral("Lab_Version"));
    Lab_Copyright = NewCopyrightLabel(this);
    Lab_DSN = new QLabel(QStringLiteral("DSN: ") + app::databaseConfig().odbcName, this);
    Lab_DSN->setObjectName(QStringLiteral("Lab_DSN"));

    for (QLabel* label : {Lab_Product, Lab_Version, Lab_Copyright, Lab_DSN}) {
        UseTitleText(label);
        // The click goes to the box, which closes.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->addWidget(Lab_Product);
    layout->addWidget(Lab_Version);
    layout->addSpacing(24);
    layout->addStretch(1);
    layout->addWidget(Lab_DSN);
    layout->addWidget(Lab_Copyright);
    setMinimumSize(400, 200);
}

void TAbout::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from reaching the parent window once the box has closed.
    event->accept();
    close();
}

void TAbout::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    close();
}

void TAbout::paintEvent(QPaintEvent*) {
    PaintTitleBackground(this);
}

TAbout* ShowAbout(QWidget* parent) {
    // The QPointer turns null when the box is destroyed, which WA_DeleteOnClose does on close, so
    // the next call builds a new box. While a box lives, the parent argument of later calls is
    // ignored.
    static QPointer<TAbout> shown;
    if (!shown) {
        shown = new TAbout(parent);
        shown->setAttribute(Qt::WA_DeleteOnClose);
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

} // namespace ui
