#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

// The install folder's folder of tree icons ("icônes/" or "Icon/Location/").
QString TreeIconFolder(const QString& below);

// The title and icon of a branch of the category tree ("Saisie d'une branche"). The location tree's
// dialog is the same with its own icon folder and icons kept at their own size.
class TEnterTreeNode : public QDialog {
    Q_OBJECT
  public:
    explicit TEnterTreeNode(QWidget* parent = nullptr);

    // Shows the title and icon (image file bytes, possibly empty) for editing; true on OK, with the title
    // and the chosen icon as PNG bytes (unchanged when none was chosen).
    static bool ask(QWidget* parent, QString& title, QByteArray& icon);

    void setIcon(const QByteArray& icon);
    const QByteArray& icon() const { return m_icon; }
    // Loads a picture file as the icon; false (and a French message) when it is not a picture.
    bool loadIconFile(const QString& path);

    QLabel* Title = nullptr;
    QLabel* Lab_Title = nullptr;
    QLineEdit* Ed_Title = nullptr;
    QLabel* Img_Icon = nullptr;
    QPushButton* Btn_Image = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  protected:
    TEnterTreeNode(QWidget* parent, QString iconFolder, bool keepSize);
    bool run(QString& title, QByteArray& icon);

  private:
    void chooseImage();

    // Under the install folder: where "Sélection d'une image" starts.
    QString m_iconFolder;
    // Locations keep the icon at its own size; categories a 16 x 16 copy.
    bool m_keepSize;
    QByteArray m_icon;
};

} // namespace ui
