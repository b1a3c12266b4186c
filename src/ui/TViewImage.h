#pragma once

#include "ui/PointerDrag.h"

#include <QDialog>
#include <QImage>
#include <QPoint>

class QLabel;
class QPushButton;

namespace ui {

// One picture, fitted into the window with a margin of 10 pixels: never enlarged, shrunk with its
// proportions kept when the window is smaller than the picture.
class TViewImage : public QDialog {
    Q_OBJECT
  public:
    explicit TViewImage(QWidget* parent = nullptr);

    // The picture shown; the window takes the picture's size (within the screen's work area), centred.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

    // Maximised or back to the normal size; the button's hint tells what the next click does.
    void toggleMaximized();

    QLabel* Title = nullptr;
    QPushButton* SysMaxiBtn = nullptr;
    QPushButton* Exit = nullptr;
    QLabel* Img = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fitPicture();
    void updateMaximizeHint();

    QImage m_picture;
    PointerDrag m_drag;
    QPoint m_windowAtDrag; // where the window stood when the drag began
};

// Shows the stored picture file in a TViewImage, modally. A missing file is reported to the user and
// nothing is shown. Throws AppError (in French) when the file cannot be read as a picture.
void ViewStoredImage(QWidget* parent, const QString& fileName);

} // namespace ui
