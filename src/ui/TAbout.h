#pragma once

#include <QDialog>

class QLabel;

namespace ui {

// The "A propos" box: product, version, copyright of the current year and the data source name. A click
// anywhere on it, or a context-menu request, closes it.
class TAbout : public QDialog {
    Q_OBJECT
  public:
    explicit TAbout(QWidget* parent = nullptr);

    QLabel* Lab_Product = nullptr;
    QLabel* Lab_Version = nullptr;
    QLabel* Lab_Copyright = nullptr;
    QLabel* Lab_DSN = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The menu's "&A propos": shows the box, or brings back the one already shown. Returns it.
TAbout* ShowAbout(QWidget* parent);

} // namespace ui
