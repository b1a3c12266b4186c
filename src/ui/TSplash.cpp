/*
 * A frameless splash window showing the product, its version, a status line and a progress bar,
 * centred on the primary screen, plus a wait box that it owns. showSplash shows the window and
 * paints it at once, then lets pending events through. setSplashGauge and setSplashMessage update
 * the bar and the text, and processEvents repaints and lets events through between steps.
 * showWaitBox replaces any earlier wait box, setWaitBoxStep does nothing when there is none, and
 * closeWaitBox destroys it.
 */
#include "ui/TSplash.h"

#include "base/Globals.h"
#include "ui/ProductBox.h"
#include "ui/TWaitBox.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {

TSplash::TSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    // Closing only hides the splash; its owner decides when it is deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(460, 260);

    QLabel* product = NewProductLabel(this, 22);
    version_ = new QLabel(QStringLiteral("Version ") + base::ProductVersion, this);
    version_->setObjectName(QStringLiteral("version_"));
    Lab_Copyright = NewCopyrightLabel(this);
    info = new QLabel(this);
    info->setObjectName(QStringLiteral("info"));
    barre = new QProgressBar(this);
    barre->setObjectName(QStringLiteral("barre"));
    // The gauge runs from 0 to GaugeMaximum and starts empty.
    barre->setRange(0, GaugeMaximum);
    barre->setValue(0);
    barre->setTextVisible(false);
    barre->setFixedHeight(12);

    for (QLabel* label : {product, version_, Lab_Copyright, info})
        UseTitleText(label);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 28, 24, 18);
    layout->addWidget(product);
    layout->addWidget(version_);
    layout->addStretch(1);
    layout->addWidget(info);
    layout->addWidget(barre);
    layout->addWidget(Lab_Copyright);
    centreOnScreen();
}

TSplash::~TSplash() = default;

void TSplash::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the splash keeps its position.
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // On a 1920x1080 screen at the origin, the 460x260 splash goes to (730, 410).
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TSplash::showSplash() {
    // Re-centred on each show, in case the screen changed since construction.
    centreOnScreen();
    show();
    // Paints immediately instead of waiting for the event loop.
    repaint();
    QApplication::processEvents();
}

void TSplash::setSplashGauge(int value) {
    barre->setValue(value);
}

void TSplash::setSplashMessage(const QString& text) {
    info->setText(text);
}

void TSplash::processEvents() {
    // Repaints only when visible; events are let through either way.
    if (isVisible())
        repaint();
    QApplication::processEvents();
}

void TSplash::showWaitBox(const QString& task, const QString& message, int maximum) {
    // Assigning a new box destroys any previous one.
    m_waitBox = std::make_unique<TWaitBox>();
    m_waitBox->start(task, message, maximum);
}

void TSplash::setWaitBoxStep(const QString& message, int position) {
    if (m_waitBox)
        m_waitBox->step(message, position);
}

void TSplash::closeWaitBox() {
    m_waitBox.reset();
}

void TSplash::paintEvent(QPaintEvent*) {
    // The whole background is drawn by PaintTitleBackground.
    PaintTitleBackground(this);
}

} // namespace ui
