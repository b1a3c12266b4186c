/*
 * Keeps the builder's field list and filter list consistent with each other and with the script
 * format. A field is identified by its line without the sort marker (FieldLine::head), so the same
 * label and reference with another sort counts as the same field. Filters alternate filter lines
 * and link lines, the words' AND/OR. Adding a filter, removing one, and removing a field all keep
 * that alternation, and removing a field also trims any link left at either end. The text methods
 * turn stored lines back into what the lists show, reading a LIKE pattern back as the operator
 * name filterLine built it from.
 */
#include "builders/QueryBuilderLists.h"

#include "builders/FieldLine.h"
#include "builders/FilterCondition.h"

namespace builders {

namespace {

// The field line without its sort marker.
QString withoutSort(const QString& line) {
    const FieldLine field(line);
    return field.head();
}

} // namespace

// The lines are taken as given; their alternation and markers are not checked.
void QueryBuilderLists::load(const QStringList& fields, const QStringList& filters) {
    m_fields = fields;
    m_filters = filters;
}

int QueryBuilderLists::addField(const QString& fieldLine) {
    const QString head = withoutSort(fieldLine);
    for (int i = 0; i < m_fields.size(); ++i) {
        if (withoutSort(m_fields[i]) == head)
            return i;
    }
    // A new field starts with the empty sort marker, which fieldText hides.
    m_fields << head + QStringLiteral("{}");
    return int(m_fields.size() - 1);
}

void QueryBuilderLists::removeField(int row) {
    if (row < 0 || row >= m_fields.size())
        return;
    const QString label = FieldLine(m_fields[row]).label();
    // The index advances only when nothing was removed, because removeAt shifts the later lines
    // down onto i.
    for (int i = 0; i < m_filters.size();) {
        // A filter goes only when both its label and its reference match the field's.
        if (!isLink(i) && FieldLine(m_filters[i]).label() == label &&
            FieldLine(m_filters[i]).reference() == FieldLine(m_fields[row]).reference()) {
            m_filters.removeAt(i);
            // The link after a removed filter goes with it. For the last filter there is none, so
            // its earlier link is left at the end and trimmed just below.
            if (i < m_filters.size() && isLink(i))
                m_filters.removeAt(i);
        } else {
            ++i;
        }
    }
    while (!m_filters.isEmpty() && isLink(int(m_filters.size() - 1)))
        m_filters.removeLast();
    while (!m_filters.isEmpty() && isLink(0))
        m_filters.removeFirst();
    // The field itself is removed last, because its label and reference were read from
    // m_fields[row] during the loop.
    m_fields.removeAt(row);
}

void QueryBuilderLists::sortField(int row, SortChoice choice) {
    if (row < 0 || row >= m_fields.size())
        return;
    const QString head = withoutSort(m_fields[row]);
    QString word;
    if (choice == SortChoice::Ascending)
        word = m_words.ascending;
    else if (choice == SortChoice::Descending)
        word = m_words.descending;
    // SortChoice::None leaves the word empty, which writes "{}", the unsorted marker.
    m_fields[row] = head + QLatin1Char('{') + word + QLatin1Char('}');
}

int QueryBuilderLists::moveField(int row, int by) {
    const int target = row + by;
    // A move past either end changes nothing and returns the same row. For example, row 0 moved by
    // -1 stays 0.
    if (row < 0 || row >= m_fields.size() || target < 0 || target >= m_fields.size())
        return row;
    m_fields.move(row, target);
    return target;
}

QString QueryBuilderLists::filterLine(const QString& fieldLine, const QString& op,
                                      const QString& value) const {
    QString condition;
    // Example with the value "Dup": starts-with gives "=Dup%", contains gives "=%Dup%", ends-with
    // gives "=%Dup". Any other operator is placed as it is, so ">" with "5" gives ">5".
    if (op == m_words.startsWith)
        condition = QLatin1Char('=') + value + QLatin1Char('%');
    else if (op == m_words.contains)
        condition = QStringLiteral("=%") + value + QLatin1Char('%');
    else if (op == m_words.endsWith)
        condition = QStringLiteral("=%") + value;
    else
        condition = op + value;
    return FieldLine(fieldLine).head() + condition;
}

void QueryBuilderLists::addFilter(const QString& filterLine) {
    if (!m_filters.isEmpty())
        m_filters << m_words.andLink;
    m_filters << filterLine;
}

void QueryBuilderLists::removeFilter(int row) {
    if (row < 0 || row >= m_filters.size() || isLink(row))
        return;
    // A single line has no link. The last line takes the link before it. Any other line takes the
    // link after it, which is removed first so that row still points at the filter.
    if (m_filters.size() == 1) {
        m_filters.clear();
    } else if (row == m_filters.size() - 1) {
        m_filters.removeAt(row);
        m_filters.removeAt(row - 1);
    } else {
        m_filters.removeAt(row + 1);
        m_filters.removeAt(row);
    }
}

void QueryBuilderLists::toggleLink(int row) {
    if (!isLink(row))
        return;
    m_filters[row] = m_filters[row] == m_words.andLink ? m_words.orLink : m_words.andLink;
}

QString QueryBuilderLists::fieldText(int row) const {
    // QStringList::value gives an empty line for a row out of range.
    const FieldLine field(m_fields.value(row));
    QString tail = field.tail();
    // Only the empty marker is hidden; a sorted field still shows its marker, such as
    // "{Croissant}".
    tail.remove(QStringLiteral("{}"));
    return field.label() + tail;
}

QString QueryBuilderLists::filterText(int row) const {
    const QString line = m_filters.value(row);
    if (isLink(row))
        return line;
    const FilterCondition condition = FilterCondition::parse(line);
    QString op = condition.op;
    QString value = condition.value;
    if (op == QLatin1String("=") && value.contains(QLatin1Char('%'))) {
        const bool starts = value.startsWith(QLatin1Char('%'));
        // The size test stops a lone "%" from counting as both ends: it reads as ends-with with an
        // empty value. "%Dup%" reads as contains "Dup", and "Dup%" reads as starts-with "Dup".
        const bool ends = value.size() > 1 && value.endsWith(QLatin1Char('%'));
        if (starts && ends) {
            op = m_words.contains;
            value = value.mid(1, value.size() - 2);
        } else if (starts) {
            op = m_words.endsWith;
            value = value.mid(1);
        } else if (ends) {
            op = m_words.startsWith;
            value.chop(1);
        }
    }
    return condition.field.label() + QLatin1Char(' ') + op + QLatin1Char(' ') + value;
}

QStringList QueryBuilderLists::fieldTexts() const {
    QStringList texts;
    for (int i = 0; i < m_fields.size(); ++i)
        texts << fieldText(i);
    return texts;
}

QStringList QueryBuilderLists::filterTexts() const {
    QStringList texts;
    for (int i = 0; i < m_filters.size(); ++i)
        texts << filterText(i);
    return texts;
}

} // namespace builders
