#pragma once

#include "builders/DefinitionFile.h"
#include "builders/ScriptWords.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class SqliteConnection;
}

namespace ui {

// The condition of one filter: an operator and a value for the field chosen in a builder. The value pick
// list offers the values the field holds in the open dossier.
class TQueryFilter : public QDialog {
    Q_OBJECT
  public:
    // fieldLine: the field of the tree; definition: the DataBase.def of the query tool (statistics use it
    // too); words: the names of the LIKE operators.
    TQueryFilter(const QString& fieldLine, const builders::DataBaseDefinition& definition,
                 db::SqliteConnection& connection, int dossierId,
                 const builders::ScriptWords& words = builders::ScriptWords::query(),
                 QWidget* parent = nullptr);

    // The operators the pick list offers for the field.
    QStringList operators() const;
    // The values of the field in the dossier, in the order the database returns them.
    const QStringList& values() const { return m_values; }
    // Whether the value is accepted as a condition with the operator shown.
    bool valueAccepted() const;

    QLabel* Title = nullptr;
    QLabel* Lab_Field = nullptr;
    QLineEdit* Ed_Field = nullptr;
    QLabel* Lab_Operator = nullptr;
    QLineEdit* Ed_Operator = nullptr;
    QPushButton* Btn_Operator = nullptr;
    QLabel* Lab_Value = nullptr;
    QLineEdit* Ed_Value = nullptr;
    QPushButton* Btn_Value = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadValues(const builders::DataBaseDefinition& definition, db::SqliteConnection& connection,
                    int dossierId);
    void pickOperator();
    void pickValue();
    void updateOk();

    QString m_fieldLine;
    builders::ScriptWords m_words;
    QStringList m_values;
};

} // namespace ui
