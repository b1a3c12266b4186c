#pragma once

#include <QDialog>
#include <QImage>

class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// A contract page being added or replaced: its picture (from a file or the scanner, turned a quarter at a
// time) and its title. The caller runs it through ExecModal and, when accepted, reads picture(), title()
// and imageChanged().
class TEnterDocument : public QDialog {
    Q_OBJECT
  public:
    explicit TEnterDocument(QWidget* parent = nullptr);

    // A stored page for editing: its picture and title; imageChanged() stays false until the user
    // changes the picture.
    void setDocument(const QImage& picture, const QString& title);
    // The same with the picture read from its stored file. Throws AppError (in French) when the file
    // cannot be read as a picture.
    void loadDocument(const QString& fileName, const QString& title);

    // In the working format (24 bits, blue-green-red); null while there is none.
    const QImage& picture() const { return m_picture; }
    QString title() const;
    bool imageChanged() const { return m_imageChanged; }

    // Reads the picture file into the dialog (".jpg"/".jpeg" through the JPEG codec). Throws AppError;
    // on failure the dialog keeps the picture it had.
    void loadImageFile(const QString& fileName);
    // A quarter turn: clockwise for 90, counter-clockwise for 270.
    void rotate(int angle);
    // One page from the scanner of the settings (its settings shown first when the settings ask for
    // it). Throws AppError; a failed or cancelled scan leaves the picture as it was.
    void scan();
    // True from the showing until the search for a scanner (which may take seconds) has answered;
    // Btn_Scan stays disabled meanwhile.
    bool checkingScanner() const { return m_checkingScanner; }

    QLabel* Title = nullptr;
    QLineEdit* Ed_Title = nullptr;
    QFrame* Pan_Img_Cadre = nullptr;
    QLabel* Img_Document = nullptr;
    QLabel* Lab_Image = nullptr;
    QPushButton* Btn_Img = nullptr;
    QPushButton* Btn_Scan = nullptr;
    QPushButton* Btn_Rotation_Right = nullptr;
    QPushButton* Btn_Rotation_Left = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QFileDialog* OpenDlg_Img = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void selectImage();
    void setPicture(const QImage& picture, bool changed);
    void showPicture();
    void updateOk();

    QImage m_picture;
    bool m_imageChanged = false;
    bool m_checkingScanner = false;
};

} // namespace ui
