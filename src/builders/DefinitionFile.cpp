/*
 * Splits definition and script text into lines and reads the fields of a DataBase.def by their
 * position or marker line. It also builds the paths of the definition files from the query and
 * statistics folders in globals().
 */
#include "builders/DefinitionFile.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/Win1252.h"

#include <QFileInfo>

namespace builders {

QStringList SplitScriptLines(const QString& text) {
    QString normalised = text;
    // CR LF is folded to LF first, so both endings split on one character.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty text gives no lines rather than one empty line.
    if (normalised.isEmpty())
        return {};
    // "a\n\nb\n" gives "a", "" and "b": only the final break is dropped.
    if (normalised.endsWith(QLatin1Char('\n')))
        normalised.chop(1);
    return normalised.split(QLatin1Char('\n'));
}

QStringList ReadDefinitionLines(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw base::AppError(QStringLiteral("Le fichier %1 est introuvable.").arg(path));
    return SplitScriptLines(base::win1252::readTextFile(path));
}

DataBaseDefinition DataBaseDefinition::load(const QString& path) {
    return DataBaseDefinition(ReadDefinitionLines(path));
}

QString DataBaseDefinition::dossierCondition(int dossierId) const {
    // With fewer than four lines there is no filter to add.
    if (!hasDossierColumn())
        return {};
    return dossierColumn() + QLatin1Char('=') + QString::number(dossierId);
}

QString DataBaseDefinition::countColumn() const {
    // Searches backwards, so the last marker wins; a marker on the final line gives an empty
    // column through value().
    for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
        if (m_lines[i].trimmed() == QLatin1String("[COUNT FIELD]"))
            return m_lines.value(i + 1).trimmed();
    }
    return {};
}

QString QueryDataBaseDefPath() {
    return base::globals().queryDir + QStringLiteral("DataBase.def");
}

QString QueryFieldsTreeDefPath() {
    return base::globals().queryDir + QStringLiteral("FieldsTree.def");
}

QString StatDataBaseDefPath() {
    return base::globals().statDir + QStringLiteral("DataBase.def");
}

QString StatFieldsTreeDefPath() {
    return base::globals().statDir + QStringLiteral("FieldsTree.def");
}

} // namespace builders
