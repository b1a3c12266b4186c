#pragma once

#include <QDialog>

class QCheckBox;
class QScreen;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {

// The notice shown at start-up when the screen uses large fonts.
class TGrandePolicesMsg : public QDialog {
    Q_OBJECT
  public:
    explicit TGrandePolicesMsg(QWidget* parent = nullptr);

    static QString noticeText();

    QLabel* Title = nullptr;
    QPlainTextEdit* Memo_Text = nullptr;
    QCheckBox* Check_Hide = nullptr;
    QPushButton* Btn_Close = nullptr;
};

// How large the screen draws, in percent of the normal 96 dpi. Qt keeps the logical dpi near 96 and
// scales through the device pixel ratio, which takes in the desktop's scale, Xft.dpi and
// QT_SCALE_FACTOR; a platform that reports a larger logical dpi instead counts as well.
int ScreenScalePercent(double logicalDpi, double devicePixelRatio);
// The same for a screen; 100 without one.
int ScreenScalePercent(const QScreen* screen);

// The large-fonts check of main-window creation; returns the new value of "HideBigFontMsg". The notice
// shows only above 100 %; at the normal size, or once the user asked for silence, nothing is shown and
// the setting keeps its value, so that a later change of scale still brings the notice. Unattended, the
// notice is written through the dialogs and its box stays unticked.
bool RunLargeFontsCheck(QWidget* parent, int scalePercent, bool alreadyHidden, bool interactive);

} // namespace ui
