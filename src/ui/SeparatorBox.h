#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QHBoxLayout;
class QLineEdit;
class QToolButton;
class QWidget;

namespace ui {

// The separator choice of the export and import windows: Ed_Separator with its drop button SeparateurBtn
// (the five captions), and Edit1 for "Autre caractère", shown and focused only for that choice.
class SeparatorBox : public QObject {
    Q_OBJECT
  public:
    // section: the catalogue section of the captions ("ExportFile" or "ImportFile").
    SeparatorBox(QWidget* window, const QString& section);

    // The choice behind its caption "Séparateur utilisé", as both windows show it.
    QHBoxLayout* labelledRow() const;
    const QString& separator() const { return m_separator; }

    QLineEdit* Ed_Separator = nullptr;
    QToolButton* SeparateurBtn = nullptr;
    QLineEdit* Edit1 = nullptr;

  signals:
    void changed();

  private:
    void choiceChanged();
    void typed();

    QStringList m_captions;
    QString m_separator = QStringLiteral("\t");
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_window = nullptr;
};

} // namespace ui
