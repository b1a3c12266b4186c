/*
 * Checks the dialog that picks sort fields from SortList.def in the temporary directory: the error
 * when the file is absent, the cap of ten ticked lines, and that OK rewrites only each line's tick
 * character while Cancel leaves the file byte for byte. Each test writes the file with
 * writeTwelveLines and queues the TSortList answer in m_modals before ChooseSortOrder runs the
 * dialog.
 */
#include "DialogTestFixture.h"

#include "base/Win1252.h"
#include "ui/TSortList.h"

#include <QListView>
#include <QPushButton>

namespace {

class SortDialogTest : public DialogTest {
  protected:
    QString sortFile() const { return m_temp.file(QStringLiteral("SortList.def")); }

    // Twelve lines, the first ten ticked; one caption is a catalogue token.
    void writeTwelveLines() {
        QString text;
        for (int i = 1; i <= 12; ++i) {
            const QString caption = i == 3 ? QStringLiteral("#String3") : QStringLiteral("Champ n°%1").arg(i);
            text += (i <= 10 ? QStringLiteral("*") : QStringLiteral(" ")) + caption +
                    QStringLiteral("=CONTRACT.Misc%1").arg(i, 2, 10, QLatin1Char('0')) +
                    QStringLiteral("\r\n");
        }
        // Written as Windows-1252, so "n°" takes one byte per character.
        testsupport::writeFile(sortFile(), base::win1252::encode(text));
    }

    // Ticks or unticks a line as the user does, with the space bar on the current line.
    static void toggle(QListView* list, int row) {
        list->setCurrentIndex(list->model()->index(row, 0));
        // The space bar toggles the current line, so the row is made current first.
        QTest::keyClick(list, Qt::Key_Space);
    }

    static Qt::CheckState tick(const QListView* list, int row) {
        // The tick is read through CheckStateRole as an int and cast back.
        return Qt::CheckState(list->model()->index(row, 0).data(Qt::CheckStateRole).toInt());
    }
    static QString caption(const QListView* list, int row) {
        return list->model()->index(row, 0).data().toString();
    }

    static int tickedCount(const QListView* list) {
        int count = 0;
        for (int i = 0; i < list->model()->rowCount(); ++i)
            count += tick(list, i) == Qt::Checked ? 1 : 0;
        return count;
    }
};

TEST_F(SortDialogTest, WithoutTheSortFileTheDialogSaysSoAndDoesNotOpen) {
    EXPECT_FALSE(ui::ChooseSortOrder(nullptr));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
    EXPECT_EQ(m_dialogs.shown().front().text, "Fichier \"SortList.Def\" introuvable.");
}

TEST_F(SortDialogTest, AnEleventhTickIsRefusedAndOkRewritesOnlyTheFirstCharacterOfEachLine) {
    writeTwelveLines();
    const QByteArray before = testsupport::readFile(sortFile());

    m_modals.expect<ui::TSortList>([this](ui::TSortList& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Trier la base sur ...");
        QListView* list = dialog.List_Sort;
        ASSERT_EQ(list->model()->rowCount(), 12);
        EXPECT_EQ(list->currentIndex().row(), 0);
        EXPECT_EQ(caption(list, 0), "Champ n°1");
        EXPECT_EQ(caption(list, 2), "Référence");
        EXPECT_EQ(tickedCount(list), 10);

        toggle(list, 11);
        EXPECT_EQ(tick(list, 11), Qt::Unchecked);
        EXPECT_EQ(tickedCount(list), 10);
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Information);
        EXPECT_EQ(m_dialogs.shown().front().text, "Vous ne pouvez pas sélectionner plus de 10 champs.");

        // Making room allows it.
        toggle(list, 0);
        toggle(list, 11);
        EXPECT_EQ(tick(list, 11), Qt::Checked);
        EXPECT_EQ(tickedCount(list), 10);
        dialog.Btn_Ok->click();
    });
    ASSERT_TRUE(ui::ChooseSortOrder(nullptr));

    const QByteArray after = testsupport::readFile(sortFile());
    // Only tick characters change, so the size stays the same.
    ASSERT_EQ(after.size(), before.size());
    QByteArray expected = before;
    expected[0] = ' ';
    expected[after.lastIndexOf("\r\n", after.size() - 3) + 2] = '*';
    EXPECT_EQ(after, expected);
}

TEST_F(SortDialogTest, CancelLeavesTheFileAsItWas) {
    writeTwelveLines();
    const QByteArray before = testsupport::readFile(sortFile());
    m_modals.expect<ui::TSortList>([](ui::TSortList& dialog) {
        toggle(dialog.List_Sort, 0);
        toggle(dialog.List_Sort, 1);
        dialog.Btn_Cancel->click();
    });
    // Cancel returns false and writes nothing, even after two lines were toggled.
    EXPECT_FALSE(ui::ChooseSortOrder(nullptr));
    EXPECT_EQ(testsupport::readFile(sortFile()), before);
}

} // namespace
