#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace ui {

class MiniCalendar;

// The top of the side bar: today's calendar leaf and a clock whose colon blinks, both shown only when the
// setting "ShowCalendar" asks for them.
class SideCalendar : public QWidget {
    Q_OBJECT
  public:
    explicit SideCalendar(QWidget* parent = nullptr);

    // Shows or hides the calendar and the clock as the settings say.
    void applySettings();
    // One tick of the clock: the time and the date read again, the colon shown on every other tick.
    void tick();

    MiniCalendar* Calendar = nullptr; // "MiniCalendar"
    QLabel* DigitalTime = nullptr;
    QTimer* Clock = nullptr;

  private:
    bool m_colon = true;
};

} // namespace ui
