#pragma once

#include "builders/StatPieGeometry.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QPainter;

namespace ui {

// The statistics viewer's three-dimensional pie: one slice per row, marks joined to their slice by an
// arrow. The same drawing serves the screen and the printer.
class StatPieChart : public QWidget {
    Q_OBJECT
  public:
    explicit StatPieChart(QWidget* parent = nullptr);

    void setSlices(const QList<double>& values, const QStringList& labels);
    void clear() { setSlices({}, {}); }
    const QList<double>& values() const { return m_values; }
    const QStringList& labels() const { return m_labels; }

    void setMarks(builders::PieMarks marks);
    builders::PieMarks marks() const { return m_marks; }

    double rotation() const { return m_rotation; }
    // The rotation timer: each tick turns the pie by 2 degrees.
    void setRotating(bool on);
    bool isRotating() const { return m_timer.isActive(); }
    void turn(double degrees);

    // Draws the chart (background, pie and marks) into the rectangle, on any paint device.
    void draw(QPainter& painter, const QRectF& area) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<double> m_values;
    QStringList m_labels;
    builders::PieMarks m_marks = builders::PieMarks::Percent;
    double m_rotation = 0;
    QTimer m_timer;
};

} // namespace ui
