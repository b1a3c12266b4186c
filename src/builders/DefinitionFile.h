#pragma once

#include <QString>
#include <QStringList>

namespace builders {

// The lines of a definition file or a script: Windows-1252 (or UTF-8) text split on CR LF or LF. Empty
// lines count; a final line break opens no line of its own. Throws AppError when the file cannot be read.
QStringList ReadDefinitionLines(const QString& path);
QStringList SplitScriptLines(const QString& text);

// A DataBase.def: the FROM expression (line 2), the optional dossier column (line 4) and, for the
// statistics, the count column that follows the last "[COUNT FIELD]" line.
class DataBaseDefinition {
  public:
    DataBaseDefinition() = default;
    explicit DataBaseDefinition(QStringList lines) : m_lines(std::move(lines)) {}
    static DataBaseDefinition load(const QString& path);

    QString fromExpression() const { return m_lines.value(1).trimmed(); }
    bool hasDossierColumn() const { return m_lines.size() >= 4; }
    QString dossierColumn() const { return m_lines.value(3).trimmed(); }
    // Line 4 + "=" + the dossier; empty when the file has no line 4.
    QString dossierCondition(int dossierId) const;
    QString countColumn() const;
    const QStringList& lines() const { return m_lines; }

  private:
    QStringList m_lines;
};

// The definition files of the query tool and of the statistics, in the shipped folders.
QString QueryDataBaseDefPath();
QString QueryFieldsTreeDefPath();
QString StatDataBaseDefPath();
QString StatFieldsTreeDefPath();

} // namespace builders
