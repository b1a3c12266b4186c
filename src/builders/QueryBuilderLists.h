#pragma once

#include "builders/ScriptWords.h"

#include <QString>
#include <QStringList>

namespace builders {

enum class SortChoice { Ascending, Descending, None };

// The two lists of the query builder: the selected fields (script lines with their sort markers) and the
// filters (filter lines and link lines alternating), with the texts the lists show. The statistics builder
// uses them with its own words.
class QueryBuilderLists {
  public:
    explicit QueryBuilderLists(ScriptWords words = ScriptWords::query()) : m_words(std::move(words)) {}

    // Takes the lines of a script: the fields between "[FIELDS]" and "[FILTERS]", the filters after it.
    void load(const QStringList& fields, const QStringList& filters);

    const QStringList& fields() const { return m_fields; }
    const QStringList& filters() const { return m_filters; }
    const ScriptWords& words() const { return m_words; }

    // A field of the tree: appended with "{}" unless it is already selected (whatever its sort). Returns
    // the row of the field.
    int addField(const QString& fieldLine);
    // Removes the field with every filter on it (and the link that follows each), never leaving a link
    // at the end.
    void removeField(int row);
    void sortField(int row, SortChoice choice);
    // Moves the field one place up or down; returns its new row.
    int moveField(int row, int by);

    // The filter line of a field: its label and reference, then the condition for the operator chosen
    // ("=", ">", ..., or one of the LIKE names) and the value.
    QString filterLine(const QString& fieldLine, const QString& op, const QString& value) const;
    // Appends a filter, after an AND link when there are filters already.
    void addFilter(const QString& filterLine);
    // Removes a filter line with its link: the one after it, or the one before it for the last line.
    void removeFilter(int row);
    bool isLink(int row) const { return m_words.isLink(m_filters.value(row)); }
    // Toggles a link line between AND and OR.
    void toggleLink(int row);

    // What the lists show.
    QString fieldText(int row) const;
    QString filterText(int row) const;
    QStringList fieldTexts() const;
    QStringList filterTexts() const;

  private:
    ScriptWords m_words;
    QStringList m_fields;
    QStringList m_filters;
};

} // namespace builders
