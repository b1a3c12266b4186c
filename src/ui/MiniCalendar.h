#pragma once

#include <QDate>
#include <QWidget>

namespace ui {

// A calendar leaf showing a day of the month in large red figures and the month's first three letters
// under them.
class MiniCalendar : public QWidget {
    Q_OBJECT
  public:
    explicit MiniCalendar(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate& date);

    // The month's first three letters, in French ("déc").
    static QString monthText(const QDate& date);
    // The point size of the day for a leaf of that height: 38 % of it, the fraction dropped.
    static int dayPointSize(int height) { return height * 38 / 100; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QDate m_date;
};

} // namespace ui
