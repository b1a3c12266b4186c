/*
 * Checks the grid model that shows a db::Dataset through a list of column descriptions. The tests
 * cover how each column kind renders a field, and how the model follows the dataset's edits,
 * posts, appends, deletes, closes and reopenings with the matching Qt signals. They also cover a
 * join with no updatable table, a dataset destroyed while shown, an engine failure reported once
 * through readFailed, and a picture field that decorates a cell. Every model is wrapped in
 * ModelChecker, so Qt's model tester checks each change.
 */
#include "ModelChecker.h"
#include "contracts/ContractsFixture.h"

#include "contracts/RecordEditing.h"
#include "db/Dataset.h"
#include "models/DatasetTableModel.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QSignalSpy>

namespace {

using models::ColumnKind;

// Each entry gives a field, a header caption, a width, a kind and an optional picture field.
// Date_Term appears twice so the same value can be read both as a Date and as plain Text. Nowhere
// names no field of the query, and the tests expect it to give empty cells and a single warning.
const models::GridColumns ContractColumns = {
    {QStringLiteral("State"), QStringLiteral("Statut"), 8, ColumnKind::Text, {}},
    {QStringLiteral("Title"), QStringLiteral("Désignation"), 25, ColumnKind::Text, {}},
    {QStringLiteral("Date_Term"), QStringLiteral("Echéance"), 10, ColumnKind::Date, {}},
    {QStringLiteral("Date_Term"), QStringLiteral("Echéance et heure"), 19, ColumnKind::Text, {}},
    {QStringLiteral("AnnualCost"), QStringLiteral("Coût annuel"), 12, ColumnKind::Amount, {}},
    {QStringLiteral("TacitRenewal"), QStringLiteral("Tacite reconduction"), 0, ColumnKind::Check, {}},
    {QStringLiteral("Length"), QStringLiteral("Durée"), 5, ColumnKind::Text, {}},
    {QStringLiteral("Nowhere"), QStringLiteral("Absent"), 5, ColumnKind::Text, {}},
};
// These are column indexes in the order of ContractColumns, so that tests can name cells; an entry
// added or moved above must move its enumerator too.
enum { State, Title, Term, TermText, Cost, Tacit, Length, Absent };

class DatasetTableModelTest : public ContractsFixture {
  protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        // The first contract fills every column used, the second leaves them empty, and the third
        // belongs to file 2, so the WHERE Id_File=1 line keeps it out. A stored -1 in TacitRenewal
        // is expected to show as Checked.
        insert(QStringLiteral(
            "INSERT INTO CONTRACT (Id_File, Title, State, Date_Term, AnnualCost, TacitRenewal, "
            "Length) VALUES (1, 'Bail du dépôt', 'SIGNE', '2009-02-28 10:30:00', 1250.5, -1, 12)"));
        insert(QStringLiteral(
            "INSERT INTO CONTRACT (Id_File, Title, State) VALUES (1, 'Achat copieur', 'PROJET')"));
        insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (2, 'Autre dossier')"));
        // Sorted by title, "Achat copieur" is row 0 (mostly empty) and the fully filled "Bail du
        // dépôt" is row 1.
        contracts.open();
    }

    // The cell is read through the model index only, which lets tests check that reading any row
    // leaves the dataset's current record where it was.
    QString cell(int row, int column, int role = Qt::DisplayRole) const {
        return model.index(row, column).data(role).toString();
    }
    QStringList titles() const {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << cell(row, Title);
        return shown;
    }

    // The SQL is kept as separate lines so that replaceSqlLine can later swap the ORDER BY line by
    // its leading words.
    db::Dataset contracts{connection(),
                          QStringLiteral("ContractList"),
                          {QStringLiteral("SELECT *"), QStringLiteral("FROM CONTRACT"),
                           QStringLiteral("WHERE Id_File=1"), QStringLiteral("ORDER BY CONTRACT.Title")}};
    // This member is declared after contracts, so it is destroyed before the dataset it shows.
    models::DatasetTableModel model{ContractColumns};
};

TEST_F(DatasetTableModelTest, CellsShowEachKindOfColumnWithoutMovingTheCurrentRow) {
    ModelChecker checker(&model);
    model.setDataset(&contracts);
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), int(ContractColumns.size()));
    EXPECT_EQ(model.headerData(Title, Qt::Horizontal).toString(), "Désignation");
    // WidthRole on a header returns the width given in the column entry, here 25 for Désignation.
    EXPECT_EQ(model.headerData(Title, Qt::Horizontal, models::DatasetTableModel::WidthRole).toInt(), 25);

    // The current row is the first; the second is read all the same.
    contracts.first();
    EXPECT_EQ(cell(0, Title), "Achat copieur");
    EXPECT_EQ(cell(1, Title), "Bail du dépôt");
    EXPECT_EQ(cell(1, State), "SIGNE");
    // A Date column shows only the day, month and year of the stored timestamp, while the same
    // field as a Text column keeps the time.
    EXPECT_EQ(cell(1, Term), "28/02/2009");
    EXPECT_EQ(cell(1, TermText), "28/02/2009 10:30:00");
    // Amounts are compared with contracts::AmountText, so the test follows that function's format.
    // Amount and numeric columns are aligned right and centred vertically.
    EXPECT_EQ(cell(1, Cost), contracts::AmountText(1250.5));
    EXPECT_EQ(model.index(1, Cost).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // A Check column answers CheckStateRole: the stored -1 gives Checked, and the empty value of
    // row 0 gives Unchecked.
    EXPECT_EQ(model.index(1, Tacit).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(cell(1, Length), "12");
    EXPECT_EQ(model.index(1, Length).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignRight | Qt::AlignVCenter));
    // Empty values stay empty; a missing field gives empty cells.
    EXPECT_EQ(cell(0, Term), "");
    EXPECT_EQ(cell(0, Cost), "");
    EXPECT_EQ(model.index(0, Tacit).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(cell(1, Absent), "");
    // Both rows have been read, yet the dataset is still on its first record and its field values
    // are unchanged.
    EXPECT_EQ(contracts.recNo(), 0);
    EXPECT_EQ(contracts.text(QStringLiteral("Title")), "Achat copieur");

    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
    EXPECT_EQ(checker.warnings().size(), 1); // the absent field, said once
}

TEST_F(DatasetTableModelTest, TheModelFollowsEditsPostsAppendsDeletesAndReopenings) {
    ModelChecker checker(&model);
    model.setDataset(&contracts);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // An edit shows on its row as it is typed; cancelling it shows the stored row again.
    contracts.moveTo(1);
    // Setting a value on the current record must raise dataChanged on its row before any post, so
    // the grid shows the typing.
    contracts.setValue(QStringLiteral("Title"), QStringLiteral("Bail révisé"));
    EXPECT_EQ(cell(1, Title), "Bail révisé");
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toModelIndex().row(), 1);
    contracts.cancel();
    EXPECT_EQ(cell(1, Title), "Bail du dépôt");

    // A post shows what the row holds now.
    changed.clear();
    contracts.setValue(QStringLiteral("AnnualCost"), 99.0);
    // After the post the cell shows the new amount, reformatted through AmountText.
    contracts.post();
    EXPECT_EQ(cell(1, Cost), contracts::AmountText(99.0));
    EXPECT_FALSE(changed.isEmpty());

    // A new row appears once posted.
    contracts.append();
    // A record being appended is not a row until it is posted, so the count stays at 2.
    EXPECT_EQ(model.rowCount(), 2);
    contracts.setValue(QStringLiteral("Id_File"), 1);
    contracts.setValue(QStringLiteral("Title"), QStringLiteral("Zèbre"));
    contracts.setValue(QStringLiteral("State"), QStringLiteral("PROJET"));
    contracts.post();
    ASSERT_EQ(inserted.size(), 1);
    // rowsInserted carries the parent, first and last rows. The first row is 2 because "Zèbre"
    // sorts after both other titles under ORDER BY CONTRACT.Title.
    EXPECT_EQ(inserted.front().at(1).toInt(), 2);
    EXPECT_EQ(titles(), (QStringList{"Achat copieur", "Bail du dépôt", "Zèbre"}));

    // A deleted row goes, the rows below it move up.
    contracts.moveTo(1);
    contracts.remove();
    ASSERT_EQ(removed.size(), 1);
    // Removing row 1 reports a single removal starting at row 1, and the "Zèbre" row moves up to
    // row 1.
    EXPECT_EQ(removed.front().at(1).toInt(), 1);
    EXPECT_EQ(titles(), (QStringList{"Achat copieur", "Zèbre"}));

    // Closing empties the model; reopening in another order shows the rows again.
    contracts.close();
    EXPECT_EQ(model.rowCount(), 0);
    // Only the ORDER BY line changes, so the same two rows come back in reverse order and must be
    // shown fresh, not at their old positions.
    contracts.replaceSqlLine(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY CONTRACT.Title DESC"));
    contracts.open();
    EXPECT_EQ(titles(), (QStringList{"Zèbre", "Achat copieur"}));
    // At least the close and the open each reset the model; more resets are allowed.
    EXPECT_GE(reset.size(), 2);

    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

// The joined query has no Id_File filter, so all three contracts show, and "Bail du dépôt" sorts
// last at row 2. Only the Title column matches a field of this query.
TEST_F(DatasetTableModelTest, ARowsetThatCannotBeUpdatedAndADatasetThatGoesAwayAreShownToo) {
    db::Dataset joined(connection(), QStringLiteral("Joined"),
                       {QStringLiteral("SELECT CONTRACT.Title, PROFILES.LoginName FROM CONTRACT"),
                        QStringLiteral("LEFT JOIN PROFILES ON PROFILES.ID = CONTRACT.Id_File"),
                        QStringLiteral("ORDER BY CONTRACT.Title")});
    joined.open();
    ModelChecker checker(&model);
    model.setDataset(&joined);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(cell(2, Title), "Bail du dépôt");

    // The second dataset uses the same SQL as contracts. Destroying it through reset() must leave
    // the model with no rows and a null dataset().
    auto gone = std::make_unique<db::Dataset>(connection(), QStringLiteral("Gone"), contracts.sql());
    gone->open();
    model.setDataset(gone.get());
    EXPECT_EQ(model.rowCount(), 2);
    gone.reset();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.dataset(), nullptr);
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

TEST_F(DatasetTableModelTest, AnEngineErrorLeavesCellsEmptyAndIsReportedOnce) {
    // Enough rows for a second page of the cursor, which is read only when shown.
    connection().executeNative(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO CONTRACT (Id_File, Title) SELECT 1, 'Contrat ' || i FROM n"));
    contracts.close();
    // The dataset is reopened so that the cursor sees the added rows.
    contracts.open();
    ModelChecker checker(&model);
    model.setDataset(&contracts);
    QSignalSpy failed(&model, &models::DatasetTableModel::readFailed);
    ASSERT_FALSE(cell(0, Title).isEmpty());

    // Renaming the table makes the next fetch of the open cursor fail inside the engine.
    connection().executeNative(QStringLiteral("ALTER TABLE CONTRACT RENAME TO CONTRACT_GONE"));
    EXPECT_EQ(cell(250, Title), "");
    EXPECT_EQ(cell(251, Title), "");
    // A failed read gives an invalid QVariant for the check state, not Unchecked.
    EXPECT_EQ(model.index(252, Tacit).data(Qt::CheckStateRole), QVariant());
    // The failure leaves the dataset on its first record.
    EXPECT_EQ(contracts.recNo(), 0);

    // Said once, after the reading that met it.
    EXPECT_EQ(failed.size(), 0);
    QCoreApplication::processEvents();
    // The three failing cells above produce one readFailed, which is delivered only once queued
    // events run.
    ASSERT_EQ(failed.size(), 1);
    const QString message = failed.front().at(0).toString();
    // The message names the table the engine could not find.
    EXPECT_TRUE(message.contains(QStringLiteral("CONTRACT"))) << message.toStdString();
    // The same message also reaches the program's warnings exactly once.
    EXPECT_EQ(checker.warnings().filter(message).size(), 1) << checker.warnings().join('\n').toStdString();
}

TEST_F(DatasetTableModelTest, APictureFieldGivesTheCellItsImage) {
    // A 30x20 image is saved as BMP bytes in memory and stored as the first page's ImgMini; the
    // second page has no image.
    QImage thumbnail(30, 20, QImage::Format_RGB32);
    thumbnail.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    thumbnail.save(&buffer, "BMP");
    // The image bytes are written through a bound parameter of a native prepared statement.
    db::SqliteStatement statement = connection().prepareNative(QStringLiteral(
        "INSERT INTO CONTRACTIMG (Id_File, Id_Ref, Title, ImgMini) VALUES (1, 1, 'Page 1', ?)"));
    statement.bind(1, bytes);
    statement.run();
    insert(QStringLiteral("INSERT INTO CONTRACTIMG (Id_File, Id_Ref, Title) VALUES (1, 1, 'Page 2')"));

    db::Dataset images(connection(), QStringLiteral("ContractImg"),
                       {QStringLiteral("SELECT * FROM CONTRACTIMG"), QStringLiteral("WHERE Id_Ref=1"),
                        QStringLiteral("ORDER BY Id")});
    images.open();
    // The fifth entry names ImgMini as the picture field of the Title column, so a cell shows the
    // title as its text and the decoded image as its decoration.
    models::DatasetTableModel pages({{QStringLiteral("Title"), QStringLiteral("Titre"), 20, ColumnKind::Text,
                                      QStringLiteral("ImgMini")}});
    ModelChecker checker(&pages);
    pages.setDataset(&images);
    ASSERT_EQ(pages.rowCount(), 2);
    EXPECT_EQ(pages.index(0, 0).data().toString(), "Page 1");
    // The decoration must keep the stored image's 30x20 size.
    EXPECT_EQ(pages.index(0, 0).data(Qt::DecorationRole).value<QImage>().size(), QSize(30, 20));
    // A page without image bytes has no decoration at all.
    EXPECT_FALSE(pages.index(1, 0).data(Qt::DecorationRole).isValid());
    EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
}

} // namespace
