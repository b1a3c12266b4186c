/*
 * Supplies the pick lists of the search screens: the labels of every search field, with the
 * dossier's own custom captions, and the distinct stored values of one field. Both read through
 * prepared statements and resolve labels through the SearchFields functions, so the labels listed
 * here are the ones FindSearchField accepts back.
 */
#include "search/SearchLists.h"

#include "contracts/CustomLabels.h"
#include "db/Field.h"
#include "db/engine/SqliteConnection.h"
#include "search/SearchFields.h"

namespace search {

namespace {

QStringList customCaptions(db::SqliteConnection& connection, int dossierId) {
    QStringList columns;
    for (int number = 1; number <= CustomFieldCount; ++number)
        columns << QStringLiteral("Contract_Misc%1").arg(number, 2, 10, QLatin1Char('0'));
    db::SqliteStatement statement = connection.prepare(
        QStringLiteral("SELECT %1 FROM CUSTOMLAB WHERE Id_File=?").arg(columns.join(QStringLiteral(", "))));
    statement.bindInt(1, dossierId);
    const bool found = statement.step();
    QStringList captions;
    for (int number = 1; number <= CustomFieldCount; ++number) {
        // A missing row or an empty caption falls back to the default caption for that number, so
        // the list holds ten captions in every case.
        const QString stored = found ? statement.textValue(number - 1) : QString();
        captions << (stored.isEmpty() ? contracts::DefaultLabelCaption(number) : stored);
    }
    return captions;
}

} // namespace

QStringList FieldLabelList(db::SqliteConnection& connection, int dossierId) {
    QStringList labels;
    for (const SearchField& field : FixedSearchFields())
        labels << field.label;
    const QStringList captions = customCaptions(connection, dossierId);
    for (int number = 1; number <= CustomFieldCount; ++number)
        labels << CustomFieldLabel(number, captions[number - 1]);
    return labels;
}

QStringList DistinctValueList(db::SqliteConnection& connection, int dossierId, const QString& fieldLabel) {
    const std::optional<SearchField> field = FindSearchField(fieldLabel);
    if (!field)
        return {};
    if (field->kind == ValueKind::YesNo)
        return {QStringLiteral("Oui"), QStringLiteral("Non")};
    // Column and table come from the resolved field, never from the label text itself.
    QString sql = QStringLiteral("SELECT DISTINCT [%1] FROM [%2]").arg(field->column, field->table);
    if (!field->wholeBase)
        sql += QStringLiteral(" WHERE Id_File=") + QString::number(dossierId);
    db::SqliteStatement statement = connection.prepare(sql);
    // The column's declared type decides how each raw value is turned into display text.
    const db::FieldKind kind = db::fieldKindOfDeclaredType(statement.columnDeclType(0));
    QStringList values;
    while (statement.step())
        values << db::displayText(kind, statement.value(0));
    // A single empty line keeps the pick list from being empty.
    if (values.isEmpty())
        values << QString();
    return values;
}

} // namespace search
