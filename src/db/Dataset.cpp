/*
 * Turns a SELECT held as a list of text lines into a navigable set of rows with a current row, a
 * state (Inactive, Browse, Edit, Insert) and begin/end flags. open() takes the statement text,
 * picks a keyset cursor for a single-table statement and a snapshot cursor otherwise, and builds
 * field-name lookups. Reads go through the cursor, while changes wait as pending values until
 * post() writes them through the cursor or cancel() drops them. Navigation posts a pending edit
 * first, and rules registered for new rows and deletions run at those points. Change signals can
 * be held back by nested pauses and are sent once when the last pause ends.
 */
#include "db/Dataset.h"

#include "base/AppError.h"
#include "db/DatasetCursor.h"
#include "db/engine/JetDialect.h"
#include "db/engine/SqliteConnection.h"

namespace db {

Dataset::Dataset(SqliteConnection& connection, const QString& name, const QStringList& sql, QObject* parent)
    : QObject(parent), m_connection(connection), m_name(name), m_sql(sql) {
    // The dataset's name becomes the QObject name and appears in its error messages.
    setObjectName(name);
}

Dataset::~Dataset() = default;

// ---------------------------------------------------------------- SQL lines

void Dataset::setSql(const QStringList& lines) {
    // Closing first means the next open() runs the new text; close drops any pending edit without
    // writing it.
    close();
    m_sql = lines;
}

void Dataset::setSqlLine(int index, const QString& line) {
    close();
    // An index out of range, such as the -1 FindSqlLine returns when nothing matches, appends the
    // line instead.
    if (index >= 0 && index < m_sql.size())
        m_sql[index] = line;
    else
        m_sql.append(line);
}

void Dataset::replaceSqlLine(const QString& keyword, const QString& line) {
    // With keyword "order by" and lines "SELECT ...", "FROM t", "ORDER BY Name", the third line is
    // replaced; with no match the line is appended.
    setSqlLine(FindSqlLine(m_sql, keyword), line);
}

// ---------------------------------------------------------------- opening

void Dataset::open() {
    if (isOpen())
        return;
    const QString text = sqlText();
    // The cursor choice rests only on whether the statement reads a single table, as analysed
    // against the connection's schema.
    if (jet::analyseSelect(text, &m_connection.schema()).singleTable)
        m_cursor = std::make_unique<KeysetCursor>(m_connection, text);
    else
        m_cursor = std::make_unique<SnapshotCursor>(m_connection, text);
    m_fieldIndex.clear();
    m_exactIndex.clear();
    const auto& list = m_cursor->fields();
    // Both maps keep the first field of a given name, so a duplicated column name resolves to its
    // first position.
    for (size_t i = 0; i < list.size(); ++i) {
        if (!m_fieldIndex.contains(list[i].name.toLower()))
            m_fieldIndex.insert(list[i].name.toLower(), static_cast<int>(i));
        if (!m_exactIndex.contains(list[i].name))
            m_exactIndex.insert(list[i].name, static_cast<int>(i));
    }
    // A new set starts on its first row with bof set; eof is also set only when there is no row.
    m_row = m_cursor->count() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_cursor->count() == 0;
    clearEdit();
    // Views follow the rows before anything hears of the new state.
    emit rowsReset();
    setState(State::Browse);
    notifyDataChanged();
}

void Dataset::close() {
    if (!isOpen())
        return;
    // Pending changes are dropped here without being written.
    clearEdit();
    m_cursor.reset();
    m_fieldIndex.clear();
    m_exactIndex.clear();
    m_row = -1;
    m_bof = m_eof = true;
    emit rowsReset();
    setState(State::Inactive);
    notifyDataChanged();
}

bool Dataset::isUpdatable() const {
    return m_cursor && m_cursor->updatable();
}

void Dataset::requireOpen() const {
    if (!isOpen())
        throw base::AppError(QStringLiteral("Les données « %1 » ne sont pas ouvertes.").arg(m_name));
}

void Dataset::requireRow() const {
    requireOpen();
    // m_row is -1 on an empty set, so this also refuses an empty dataset.
    if (m_row < 0 || m_row >= m_cursor->count())
        throw base::AppError(QStringLiteral("Il n'y a pas d'enregistrement courant."));
}

void Dataset::requireUpdatable() const {
    if (!isUpdatable())
        throw base::AppError(
            QStringLiteral("Ces données sont en lecture seule : elles ne peuvent pas être modifiées."));
}

void Dataset::setState(State state) {
    // stateChanged is sent only on a real change of state.
    if (m_state == state)
        return;
    m_state = state;
    notifyStateChanged();
}

void Dataset::clearEdit() {
    // m_changes holds values as they read back, m_stored their stored form for writing, and
    // m_originals the stored values before an edit. All three belong to the one pending edit.
    m_changes.clear();
    m_stored.clear();
    m_originals.clear();
}

// ---------------------------------------------------------------- navigation

void Dataset::postPendingEdit() {
    // If post throws, the calling navigation stops before moving.
    if (isEditing())
        post();
}

void Dataset::scrolled() {
    notifyDataChanged();
}

void Dataset::first() {
    requireOpen();
    postPendingEdit();
    m_row = m_cursor->count() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_cursor->count() == 0;
    scrolled();
}

void Dataset::last() {
    requireOpen();
    postPendingEdit();
    // On an empty set m_row becomes -1 and both flags are set.
    m_row = m_cursor->count() - 1;
    m_eof = true;
    m_bof = m_cursor->count() == 0;
    scrolled();
}

// Moving leaves the other end: a row reached past its last (or first) row is at one end only, so that
// a dataset of one row never reads as empty (at its beginning and its end at once) after a walk.
void Dataset::next() {
    requireOpen();
    postPendingEdit();
    // With one row: after open, bof is set. next clears bof, finds no row 1, sets eof and stays on
    // row 0, so IsDatasetEmpty stays false. No signal is sent when the move fails.
    if (m_eof)
        return;
    m_bof = false;
    if (m_row + 1 < m_cursor->count()) {
        ++m_row;
        scrolled();
    } else {
        m_eof = true;
    }
}

void Dataset::prior() {
    requireOpen();
    postPendingEdit();
    if (m_bof)
        return;
    m_eof = false;
    if (m_row > 0) {
        --m_row;
        scrolled();
    } else {
        m_bof = true;
    }
}

int Dataset::recordCount() const {
    return m_cursor ? m_cursor->count() : 0;
}

void Dataset::moveTo(int row) {
    requireOpen();
    postPendingEdit();
    const int count = m_cursor->count();
    if (count == 0)
        return;
    // Out-of-range rows are clamped, so with 10 rows moveTo(99) lands on row 9. Both flags are
    // cleared even at either end, and an empty set is left as it is.
    m_row = std::clamp(row, 0, count - 1);
    m_bof = m_eof = false;
    scrolled();
}

bool Dataset::locateKey(qint64 key) {
    requireOpen();
    // An unknown key returns false and leaves the position unchanged.
    const int row = m_cursor->rowOfKey(key);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

bool Dataset::locate(const QString& field, const QVariant& value) {
    requireOpen();
    const int index = fieldIndex(field);
    if (index < 0)
        throw base::AppError(QStringLiteral("Le champ « %1 » n'existe pas.").arg(field));
    // An AutoIncrement field is the key, so the cursor's key lookup replaces the scan.
    if (m_cursor->fields()[static_cast<size_t>(index)].kind == FieldKind::AutoIncrement)
        return locateKey(value.toLongLong());
    // Strings match without regard to case, other values by QVariant equality, and the first
    // matching row wins.
    const bool text = value.typeId() == QMetaType::QString;
    for (int row = 0; row < m_cursor->count(); ++row) {
        const QVariant candidate = m_cursor->value(row, index);
        const bool same = text ? candidate.toString().compare(value.toString(), Qt::CaseInsensitive) == 0
                               : candidate == value;
        if (same) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

void Dataset::refreshCurrent() {
    requireOpen();
    m_cursor->invalidate(m_row);
    if (m_row >= 0)
        emit rowChanged(m_row);
    notifyDataChanged();
}

// ---------------------------------------------------------------- fields

const std::vector<FieldInfo>& Dataset::fields() const {
    // A static empty vector keeps the returned reference valid while the dataset is closed.
    static const std::vector<FieldInfo> none;
    return m_cursor ? m_cursor->fields() : none;
}

int Dataset::fieldIndex(const QString& name) const {
    const auto exact = m_exactIndex.constFind(name);
    // The exact name wins over the lower-case one, so columns "Name" and "name" still resolve to
    // their own fields.
    return exact != m_exactIndex.cend() ? exact.value() : m_fieldIndex.value(name.toLower(), -1);
}

QVariant Dataset::value(int index) const {
    if (!m_cursor || index < 0 || index >= static_cast<int>(m_cursor->fields().size()))
        return QVariant();
    // During Insert, m_row still points at the row shown before the insert, so a field not yet set
    // reads as null rather than that row's value.
    if (isEditing()) {
        const auto changed = m_changes.find(index);
        if (changed != m_changes.end())
            return changed->second;
        if (m_state == State::Insert)
            return QVariant();
    }
    return m_cursor->value(m_row, index);
}

QVariant Dataset::valueAt(int row, int field) const {
    if (!m_cursor || field < 0 || field >= static_cast<int>(m_cursor->fields().size()))
        return QVariant();
    // Pending values show only on the edited row. During Insert the new row is not in the cursor,
    // so every row shows its stored values.
    if (row == m_row && m_state == State::Edit) {
        const auto changed = m_changes.find(field);
        if (changed != m_changes.end())
            return changed->second;
    }
    return m_cursor->value(row, field);
}

QString Dataset::textAt(int row, int field) const {
    const FieldKind kind = field >= 0 && field < static_cast<int>(fields().size())
                               ? fields()[size_t(field)].kind
                               : FieldKind::Unknown;
    return displayText(kind, valueAt(row, field));
}

qint64 Dataset::keyAt(int row) const {
    return m_cursor ? m_cursor->key(row) : -1;
}

int Dataset::rowOfKey(qint64 key) const {
    return m_cursor ? m_cursor->rowOfKey(key) : -1;
}

QVariant Dataset::value(const QString& field) const {
    const int index = fieldIndex(field);
    // Only an open dataset refuses an unknown field. A closed one has no names, gets index -1 and
    // reads null.
    if (index < 0 && isOpen())
        throw base::AppError(QStringLiteral("Le champ « %1 » n'existe pas dans « %2 ».").arg(field, m_name));
    return value(index);
}

QString Dataset::text(const QString& field) const {
    const int index = fieldIndex(field);
    const FieldKind kind = index >= 0 ? fields()[static_cast<size_t>(index)].kind : FieldKind::Unknown;
    return displayText(kind, value(field));
}

qint64 Dataset::integer(const QString& field) const {
    // The typed readers convert through QVariant, so a null field gives 0, false or an invalid
    // date.
    return value(field).toLongLong();
}
double Dataset::number(const QString& field) const {
    return value(field).toDouble();
}
bool Dataset::boolean(const QString& field) const {
    return value(field).toBool();
}
QDateTime Dataset::dateTime(const QString& field) const {
    return value(field).toDateTime();
}
QDate Dataset::date(const QString& field) const {
    return value(field).toDate();
}
bool Dataset::isNull(const QString& field) const {
    return value(field).isNull();
}

qint64 Dataset::currentKey() const {
    // A row being inserted has no key until it is posted; m_row is still the row shown before it.
    if (!m_cursor || m_state == State::Insert)
        return -1;
    return m_cursor->key(m_row);
}

void Dataset::setValue(const QString& field, const QVariant& value) {
    requireOpen();
    const int index = fieldIndex(field);
    if (index < 0)
        throw base::AppError(QStringLiteral("Le champ « %1 » n'existe pas dans « %2 ».").arg(field, m_name));
    const FieldInfo& info = m_cursor->fields()[static_cast<size_t>(index)];
    // Refused values throw here, before anything changes.
    const QVariant stored = toStored(info, value);
    // A change in Browse starts an edit, which needs a current row and an updatable cursor.
    if (m_state == State::Browse)
        edit();
    // The original is recorded only on a field's first change in an edit, so after two changes it
    // still holds the value read from the table.
    if (m_state == State::Edit && !m_originals.count(index))
        m_originals[index] = m_cursor->storedValue(m_row, index);
    m_stored[index] = stored;
    // Readers see the value converted back from its stored form, as it will read after posting.
    m_changes[index] = fromStored(info.kind, stored);
    emit fieldChanged(info.name);
    // An inserted row is not in the cursor yet, so only an edit reports its row.
    if (m_state == State::Edit)
        emit rowChanged(m_row);
    notifyDataChanged();
}

// ---------------------------------------------------------------- editing

void Dataset::append() {
    requireOpen();
    requireUpdatable();
    postPendingEdit();
    // The row shown before the insert is kept so that cancel can return to it.
    m_rowBeforeInsert = m_row;
    clearEdit();
    setState(State::Insert);
    try {
        // NewRecord rules run in Insert state, so they can set starting values through setValue.
        runRules(Rule::NewRecord);
    } catch (...) {
        // A rule that refuses the new row leaves the dataset as it was.
        cancel();
        throw;
    }
    notifyDataChanged();
}

void Dataset::edit() {
    // Calling edit while already editing keeps the pending values.
    if (isEditing())
        return;
    requireRow();
    requireUpdatable();
    clearEdit();
    setState(State::Edit);
}

void Dataset::post() {
    requireOpen();
    const bool inserted = m_state == State::Insert;
    if (inserted) {
        std::vector<FieldChange> values;
        for (const auto& [field, stored] : m_stored)
            values.push_back({field, stored, QVariant()});
        // The new row's values carry no originals, and insertRow returns the index where the row
        // now sits.
        m_row = m_cursor->insertRow(values);
        m_bof = m_eof = false;
    } else if (m_state == State::Edit) {
        std::vector<FieldChange> changes;
        for (const auto& [field, stored] : m_stored)
            changes.push_back({field, stored, m_originals[field]});
        m_cursor->updateRow(m_row, changes);
    } else {
        // Outside Edit and Insert there is nothing to write, and no signal is sent.
        return;
    }
    // If insertRow or updateRow throws, this point is never reached. The state and pending values
    // stay as they were, so the row can be corrected and posted again.
    clearEdit();
    m_cursor->invalidate(m_row);
    setState(State::Browse);
    if (inserted)
        emit rowInserted(m_row);
    else
        emit rowChanged(m_row);
    emit afterPost();
    notifyDataChanged();
}

void Dataset::cancel() {
    if (!isEditing())
        return;
    const bool edited = m_state == State::Edit;
    // After a cancelled insert, the row shown before it becomes current again, clamped to the
    // current count; on an empty set m_row is left alone.
    if (m_state == State::Insert && m_cursor->count() > 0)
        m_row = std::clamp(m_rowBeforeInsert, 0, m_cursor->count() - 1);
    clearEdit();
    m_cursor->invalidate(m_row);
    setState(State::Browse);
    // Only an edit showed pending values inside a row, so only it needs rowChanged.
    if (edited)
        emit rowChanged(m_row);
    notifyDataChanged();
}

void Dataset::remove() {
    requireOpen();
    // A row still being inserted is simply discarded.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is dropped, not posted, before the delete.
    cancel();
    requireRow();
    requireUpdatable();
    {
        // BeforeDelete rules share the delete's transaction; a rule that throws stops everything
        // before deleteRow.
        Transaction transaction(m_connection);
        runRules(Rule::BeforeDelete);
        m_cursor->deleteRow(m_row);
        transaction.commit();
    }
    const int removed = m_row;
    const int count = m_cursor->count();
    // The current index now holds the following row, and it moves back when the last row went:
    // deleting row 2 of 3 leaves row 1 current.
    if (m_row >= count)
        m_row = count - 1;
    m_bof = m_row <= 0;
    m_eof = count == 0;
    emit rowRemoved(removed);
    // AfterDelete rules run after the commit and after views have heard of the removal.
    runRules(Rule::AfterDelete);
    notifyDataChanged();
}

void Dataset::addRule(Rule when, std::function<void()> rule) {
    // Rules run in the order they were added.
    m_rules.emplace_back(when, std::move(rule));
}

void Dataset::runRules(Rule when) {
    // An exception from a rule skips the rules after it and reaches the caller.
    for (const auto& [event, rule] : m_rules)
        if (event == when)
            rule();
}

void Dataset::pauseNotifications() {
    ++m_paused;
}

void Dataset::resumeNotifications() {
    // Pauses nest: after two pauses the first resume only decrements, and a resume without a pause
    // does nothing. Each held signal is then sent once, stateChanged before dataChanged.
    if (m_paused == 0 || --m_paused > 0)
        return;
    if (std::exchange(m_heldStateChange, false))
        emit stateChanged();
    if (std::exchange(m_heldDataChange, false))
        emit dataChanged();
}

void Dataset::notifyDataChanged() {
    if (m_paused > 0)
        m_heldDataChange = true;
    else
        emit dataChanged();
}

void Dataset::notifyStateChanged() {
    if (m_paused > 0)
        m_heldStateChange = true;
    else
        emit stateChanged();
}

// ---------------------------------------------------------------- helpers

bool IsDatasetEmpty(const Dataset& dataset) {
    // Both flags are set together only when the dataset is closed or has no row; a walk never sets
    // both.
    return dataset.bof() && dataset.eof();
}

void PostIfEditing(Dataset& dataset) {
    if (dataset.isEditing())
        dataset.post();
}

void EditIfBrowsing(Dataset& dataset) {
    if (dataset.state() == Dataset::State::Browse)
        dataset.edit();
}

int ExecuteSql(Dataset& work, const QString& statement) {
    work.close();
    work.setSql({statement});
    // The statement runs straight on the connection, not through a cursor. The dataset is left
    // closed with this statement as its SQL.
    const int changed = work.connection().execute(statement);
    work.close();
    return changed;
}

void ReopenKeepingPosition(Dataset& dataset) {
    qint64 key = -1;
    // An error reading the key only loses the position. In Insert state the key is -1, and close
    // drops the new row.
    try {
        if (dataset.isOpen() && !IsDatasetEmpty(dataset))
            key = dataset.currentKey();
    } catch (const base::AppError&) {
        key = -1;
    }
    dataset.close();
    dataset.open();
    // When the key is no longer found, the dataset stays on its first row.
    if (key != -1)
        dataset.locateKey(key);
}

int FindSqlLine(const QStringList& sql, const QString& keyword) {
    // Matches a substring of the upper-cased text; the first matching line wins, and -1 means
    // none.
    const QString wanted = keyword.toUpper();
    for (int i = 0; i < sql.size(); ++i)
        if (sql[i].toUpper().contains(wanted))
            return i;
    return -1;
}

} // namespace db
