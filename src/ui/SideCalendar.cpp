/*
 * Builds the side bar's calendar and clock. A one-second timer drives them and runs only while the
 * setting shows them; each tick sets the calendar's date and the clock text.
 */
#include "ui/SideCalendar.h"

#include "base/Clock.h"
#include "base/DateText.h"
#include "base/Settings.h"
#include "ui/MiniCalendar.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

SideCalendar::SideCalendar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pan_LeftBar_Top"));
    Calendar = new MiniCalendar(this);
    DigitalTime = new QLabel(this);
    DigitalTime->setObjectName(QStringLiteral("DigitalTime"));
    DigitalTime->setAlignment(Qt::AlignCenter);
    QFont bold = DigitalTime->font();
    bold.setBold(true);
    DigitalTime->setFont(bold);
    QPalette palette = DigitalTime->palette();
    palette.setColor(QPalette::WindowText, Qt::white); // on the side bar's dark blue
    DigitalTime->setPalette(palette);
    Clock = new QTimer(this);
    Clock->setObjectName(QStringLiteral("Clock"));
    Clock->setInterval(1000);
    connect(Clock, &QTimer::timeout, this, &SideCalendar::tick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(Calendar);
    layout->addWidget(DigitalTime);
    // The first tick fills the clock at once rather than a second later. applySettings then starts
    // or stops the timer.
    tick();
    applySettings();
}

void SideCalendar::applySettings() {
    const bool shown = base::settings().showCalendar;
    Calendar->setVisible(shown);
    DigitalTime->setVisible(shown);
    if (shown)
        Clock->start();
    else
        Clock->stop();
}

void SideCalendar::tick() {
    const QDateTime now = base::clock::now();
    Calendar->setDate(now.date());
    // Keeps the first five characters, so "14:07:33" becomes "14:07", or "14 07" on ticks without
    // the colon. m_colon flips after it is used, so the first tick shows the colon.
    QString time = base::datetext::timeText(now.time()).left(5);
    if (!m_colon)
        time.replace(QLatin1Char(':'), QLatin1Char(' '));
    DigitalTime->setText(time);
    m_colon = !m_colon;
}

} // namespace ui
