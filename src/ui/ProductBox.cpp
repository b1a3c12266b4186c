/*
 * Makes the labels and background of the product boxes: labels in the title colours, drawn over a
 * vertical title gradient.
 */
#include "ui/ProductBox.h"

#include "base/Clock.h"
#include "base/Globals.h"
#include "ui/TitleColours.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace ui {

QLabel* NewProductLabel(QWidget* parent, int pointSize) {
    auto* product = new QLabel(base::ProductName, parent);
    product->setObjectName(QStringLiteral("Lab_Product"));
    QFont big = product->font();
    big.setPointSize(pointSize);
    big.setBold(true);
    product->setFont(big);
    return product;
}

QLabel* NewCopyrightLabel(QWidget* parent) {
    QString text = QStringLiteral("Copyright © 2008 Carvello Software Developpement");
    // The fixed year in the text is replaced by the current year from base::clock.
    text.replace(QStringLiteral("2008"), QString::number(base::clock::today().year()));
    auto* copyright = new QLabel(text, parent);
    copyright->setObjectName(QStringLiteral("Lab_Copyright"));
    return copyright;
}

void UseTitleText(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TitleColours::text);
    label->setPalette(palette);
}

// Opens a QPainter on the box, so it belongs inside the box's paint event.
void PaintTitleBackground(QWidget* box) {
    QPainter painter(box);
    QLinearGradient gradient(0, 0, 0, box->height());
    gradient.setColorAt(0, TitleColours::activeFrom);
    gradient.setColorAt(1, TitleColours::activeTo);
    painter.fillRect(box->rect(), gradient);
    painter.setPen(TitleColours::inactiveTo);
    // The rectangle is shrunk by one on the right and bottom because a one-pixel outline covers
    // one pixel more than the rectangle's width and height.
    painter.drawRect(box->rect().adjusted(0, 0, -1, -1));
}

} // namespace ui
