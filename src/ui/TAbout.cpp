#include "ui/TAbout.h"

#include "app/DatabaseConfig.h"
#include "base/Globals.h"
#include "ui/TSplash.h"
#include "ui/TitleColours.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {

TAbout::TAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("A propos"));

    Lab_Product = new QLabel(base::ProductName, this);
    Lab_Product->setObjectName(QStringLiteral("Lab_Product"));
    QFont big = Lab_Product->font();
    big.setPointSize(20);
    big.setBold(true);
    Lab_Product->setFont(big);
    Lab_Version = new QLabel(QStringLiteral("Version ") + base::ProductVersion, this);
    Lab_Version->setObjectName(QStringLiteral("Lab_Version"));
    Lab_Copyright = new QLabel(copyrightText(), this);
    Lab_Copyright->setObjectName(QStringLiteral("Lab_Copyright"));
    Lab_DSN = new QLabel(QStringLiteral("DSN: ") + app::databaseConfig().odbcName, this);
    Lab_DSN->setObjectName(QStringLiteral("Lab_DSN"));

    for (QLabel* label : {Lab_Product, Lab_Version, Lab_Copyright, Lab_DSN}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, TitleColours::text);
        label->setPalette(palette);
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
    event->accept();
    close();
}

void TAbout::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    close();
}

void TAbout::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, TitleColours::activeFrom);
    gradient.setColorAt(1, TitleColours::activeTo);
    painter.fillRect(rect(), gradient);
    painter.setPen(TitleColours::inactiveTo);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TAbout* ShowAbout(QWidget* parent) {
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
