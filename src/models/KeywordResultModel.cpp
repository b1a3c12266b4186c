/*
 * Shows the matches of a keyword scan as a fixed fourteen-column table. The Column enum sets each
 * column's position, Headings gives its caption and width in the same order, and display turns a
 * column into the match's field as text. setMatches and clear replace all rows under a model
 * reset.
 */
#include "models/KeywordResultModel.h"

#include "contracts/RecordEditing.h"

namespace models {

namespace {

// ColumnCount is both the column count and the size of Headings. A new column needs an entry here,
// an entry in Headings at the same position, and a case in display.
enum Column {
    State,
    Title,
    NoContract,
    Reference,
    DateSign,
    DateStart,
    DateTerm,
    Length,
    Alarm,
    AnnualCost,
    Support,
    TacitRenewal,
    Category,
    Location,
    ColumnCount
};

struct Heading {
    const char* caption;
    int width;
};

// A width of 0 means as wide as the caption, as WidthRole tells the view.
const Heading Headings[ColumnCount] = {
    {"Statut", 8},     {"Désignation", 25},  {"N° de contrat", 15}, {"Référence", 15},
    {"Signature", 10}, {"Début", 10},        {"Echéance", 10},      {"Durée", 0},
    {"Alarme", 5},     {"Coût annuel", 0},   {"Support", 20},       {"Tacite reconduction", 5},
    {"Catégorie", 50}, {"Localisation", 50},
};

} // namespace

KeywordResultModel::KeywordResultModel(QObject* parent) : QAbstractTableModel(parent) {}

void KeywordResultModel::setMatches(QList<search::KeywordMatch> matches) {
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

void KeywordResultModel::clear() {
    setMatches({});
}

// Any row outside the list, negative or too large, gives -1.
qint64 KeywordResultModel::idAt(int row) const {
    return row >= 0 && row < m_matches.size() ? m_matches[row].id : -1;
}

int KeywordResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_matches.size());
}

int KeywordResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

Qt::ItemFlags KeywordResultModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant KeywordResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(Headings[section].caption);
    if (role == WidthRole)
        return Headings[section].width;
    return QVariant();
}

QVariant KeywordResultModel::data(const QModelIndex& index, int role) const {
    // The column check also keeps display from ever receiving ColumnCount.
    if (!index.isValid() || index.row() >= m_matches.size() || index.column() >= ColumnCount)
        return QVariant();
    // DisplayRole and EditRole give the same text.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return display(m_matches[index.row()], index.column());
    // The duration, alarm and annual cost columns hold numbers and are right-aligned; every other
    // column takes the view's default alignment.
    if (role == Qt::TextAlignmentRole &&
        (index.column() == Length || index.column() == Alarm || index.column() == AnnualCost))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant KeywordResultModel::display(const search::KeywordMatch& match, int column) const {
    switch (Column(column)) {
    case State:
        return match.state;
    case Title:
        return match.title;
    case NoContract:
        return match.noContract;
    case Reference:
        return match.reference;
    case DateSign:
        return match.dateSign;
    case DateStart:
        return match.dateStart;
    case DateTerm:
        return match.dateTerm;
    case Length:
        return QString::number(match.length);
    case Alarm:
        return QString::number(match.alarm);
    case AnnualCost:
        return contracts::AmountText(match.annualCost);
    case Support:
        return match.support;
    case TacitRenewal:
        // The tacit-renewal flag is shown as the French words, not as a tick.
        return match.tacitRenewal ? QStringLiteral("Oui") : QStringLiteral("Non");
    case Category:
        return match.category;
    case Location:
        return match.location;
    // ColumnCount is not a real column; it falls through to an empty value.
    case ColumnCount:
        break;
    }
    return QVariant();
}

} // namespace models
