// The category and location tree editors and the two selection dialogs, driven as the user drives them
// over a copy of the shipped database: every edit reaches the tree rows and the contracts' paths at once.
#include "DialogTestFixture.h"

#include "models/TreeEditModel.h"
#include "ui/TEnterTreeLocationNode.h"
#include "ui/TSelectTree.h"
#include "ui/TSelectTreeLocation.h"
#include "ui/TTree.h"
#include "ui/TTreeLocation.h"
#include "ui/TreeEditView.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every test works in dossier 3, which is set as the current dossier before the editors are built.
// Location rows use Id_File -1.
class TreeEditorDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        base::globals().currentDossierId = Dossier;
    }
    // Each "level:title" string is split at its first colon: the part before is the level and the
    // rest is the title, with single quotes doubled for SQL. Positions follow list order from 0,
    // so {"0:A", "1:A1"} gives A at 0 and A1 under it at 1.
    void addRows(const char* table, int dossier, const QStringList& rows) {
        int position = 0;
        for (const QString& row : rows)
            m_connection.executeNative(
                QStringLiteral(
                    "INSERT INTO %1 (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (%2, '%3', %4, %5)")
                    .arg(QLatin1String(table))
                    .arg(dossier)
                    .arg(row.section(QLatin1Char(':'), 1).replace(QLatin1Char('\''), QStringLiteral("''")))
                    .arg(row.section(QLatin1Char(':'), 0, 0))
                    .arg(position++));
    }
    // Adds a contract titled C whose Category and Location columns hold slash-joined paths, in
    // dossier 3 by default.
    qint64 contractIn(const QString& category, const QString& location = QString(), int dossier = Dossier) {
        return addContract(dossier, QStringLiteral("C"), QStringLiteral("Category, Location"),
                           QStringLiteral("'%1', '%2'").arg(category, location));
    }
    QString pathOf(const char* column, qint64 id) {
        return stored(
                   QStringLiteral("SELECT %1 FROM CONTRACT WHERE Id=%2").arg(QLatin1String(column)).arg(id))
            .toString();
    }
    // "level:title" of the stored rows in NodePos order, positions checked to run 0, 1, 2 ...
    QStringList rowsOf(const char* table, int dossier) {
        // A NodePos that does not equal the number of rows read so far fails the check, and the
        // row's title is printed.
        QStringList rows;
        db::SqliteStatement statement = m_connection.prepareNative(
            QStringLiteral("SELECT NodeLevel, NodeTitle, NodePos FROM %1 WHERE Id_File=%2 ORDER BY NodePos")
                .arg(QLatin1String(table))
                .arg(dossier));
        while (statement.step()) {
            EXPECT_EQ(statement.intValue(2), rows.size()) << statement.textValue(1).toStdString();
            rows << QStringLiteral("%1:%2").arg(statement.intValue(0)).arg(statement.textValue(1));
        }
        return rows;
    }
    // An ASSERT in this void helper ends only the helper; the calling test keeps running.
    void select(ui::TTree& editor, const QString& path) {
        editor.selectPath(path);
        ASSERT_EQ(editor.model->path(editor.Tree->currentIndex()), path);
    }

    static constexpr int Dossier = 3;
};

} // namespace

TEST_F(TreeEditorDialogTest, TheCategoryEditorAddsRenamesAndDeletesWithTheContracts) {
    // "Assurances vie" shares the "Assurances" prefix but is a separate top node, so its contract
    // must not follow the rename.
    addRows("TREE", Dossier, {"0:Assurances", "1:Habitation", "0:Assurances vie"});
    const qint64 home = contractIn(QStringLiteral("Assurances/Habitation"));
    const qint64 life = contractIn(QStringLiteral("Assurances vie"));
    ui::TTree editor;
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Organisation des catégories");
    EXPECT_FALSE(editor.Btn_Edit->isEnabled());
    EXPECT_FALSE(editor.Btn_Delete->isEnabled());
    EXPECT_FALSE(editor.Popup_Add_Child->isEnabled());

    select(editor, QStringLiteral("Assurances"));
    EXPECT_TRUE(editor.Btn_Edit->isEnabled());
    // The title dialog is scripted with its new text and accepted. The rename rewrites the paths
    // of contracts under the node at once.
    m_modals.accept<ui::TEnterTreeNode>({{"Ed_Title", QStringLiteral("Zadovada d'assurance")}});
    editor.Btn_Edit->click();
    EXPECT_EQ(pathOf("Category", home), "Zadovada d'assurance/Habitation");
    EXPECT_EQ(pathOf("Category", life), "Assurances vie");
    EXPECT_EQ(editor.Tree->currentIndex().data().toString(), "Zadovada d'assurance");
    // A rename does not count as a change of structure. Adding a child below does.
    EXPECT_FALSE(editor.structureChanged());

    // A sibling's title is refused in French and changes nothing.
    m_modals.accept<ui::TEnterTreeNode>({{"Ed_Title", QStringLiteral("assurances VIE")}});
    editor.Btn_Edit->click();
    // Exactly one message: the duplicate title is refused, even though it differs from the sibling
    // only in letter case.
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().first().contains(QStringLiteral("existe déjà")));
    EXPECT_EQ(pathOf("Category", home), "Zadovada d'assurance/Habitation");

    m_modals.accept<ui::TEnterTreeNode>({{"Ed_Title", QStringLiteral("Auto")}});
    editor.Popup_Add_Child->trigger();
    // The new child is selected after it is added.
    EXPECT_EQ(editor.model->path(editor.Tree->currentIndex()), "Zadovada d'assurance/Auto");
    EXPECT_TRUE(editor.structureChanged());
    // A cancelled title dialog adds nothing, so "Jamais" never reaches the rows below.
    m_modals.reject<ui::TEnterTreeNode>({{"Ed_Title", QStringLiteral("Jamais")}});
    editor.Popup_Add_Base->trigger();
    // "Auto" is stored as the last child of its parent, right after "Habitation" and before the
    // next top node.
    EXPECT_EQ(rowsOf("TREE", Dossier),
              QStringList({"0:Zadovada d'assurance", "1:Habitation", "1:Auto", "0:Assurances vie"}));

    // Deleting asks first; No keeps everything.
    select(editor, QStringLiteral("Zadovada d'assurance"));
    m_dialogs.queueAnswer(false);
    editor.Btn_Delete->click();
    EXPECT_EQ(rowsOf("TREE", Dossier).size(), 4);
    m_dialogs.queueAnswer(true);
    // Deleting a branch removes its child rows and clears the path of every contract that was
    // under it.
    editor.Btn_Delete->click();
    EXPECT_EQ(m_dialogs.shown().back().text, "Désirez-vous supprimer cette branche ?");
    EXPECT_EQ(rowsOf("TREE", Dossier), QStringList({"0:Assurances vie"}));
    EXPECT_EQ(pathOf("Category", home), "");
    EXPECT_EQ(editor.model->rowCount(), 1);
    // With the branch gone nothing is selected, so Delete is disabled.
    EXPECT_FALSE(editor.Btn_Delete->isEnabled());
}

TEST_F(TreeEditorDialogTest, NodesMoveAmongTheirSiblingsAndPositionsAreRewrittenOnClose) {
    addRows("TREE", Dossier, {"0:A", "1:A1", "1:A2", "0:B", "1:B1"});
    ui::TTree editor;
    editor.show();
    models::TreeEditModel& model = *editor.model;
    const QModelIndex a2 = model.find(QStringLiteral("A/A2"));
    const QModelIndex b1 = model.find(QStringLiteral("B/B1"));
    // A2 and B1 have different parents, so canDrop refuses the move and moveNode leaves the rows
    // as they were.
    EXPECT_FALSE(ui::TreeEditView::canDrop(a2, b1));
    editor.moveNode(a2, b1);
    EXPECT_EQ(rowsOf("TREE", Dossier), QStringList({"0:A", "1:A1", "1:A2", "0:B", "1:B1"}));

    // Moving B onto A puts B, together with its child, before A, and the stored positions follow.
    editor.moveNode(model.find(QStringLiteral("B")), model.find(QStringLiteral("A")));
    EXPECT_EQ(rowsOf("TREE", Dossier), QStringList({"0:B", "1:B1", "0:A", "1:A1", "1:A2"}));
    EXPECT_EQ(model.index(0, 0).data().toString(), "B");

    // Positions left with gaps (another copy, an old file) are numbered again when the editor closes.
    m_connection.executeNative(QStringLiteral("UPDATE TREE SET NodePos=NodePos*2+1"));
    editor.Btn_Close->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(rowsOf("TREE", Dossier), QStringList({"0:B", "1:B1", "0:A", "1:A1", "1:A2"}));
}

TEST_F(TreeEditorDialogTest, TheLocationEditorKeepsItsTopAndStoresIcons) {
    // The location tree has a single top node, "Localisations". Contract paths leave it out, so a
    // contract stores "Siège/Bureau 12".
    addRows("TREE_LOCATION", -1, {"0:Localisations", "1:Siège", "2:Bureau 12", "1:Dépôt"});
    const qint64 mine = contractIn(QString(), QStringLiteral("Siège/Bureau 12"));
    const qint64 theirs = contractIn(QString(), QStringLiteral("Siège"), Dossier + 1);

    // The path passed to the constructor is selected when the editor opens.
    ui::TTreeLocation editor(QStringLiteral("Siège/Bureau 12"));
    editor.show();
    EXPECT_EQ(editor.windowTitle(), "Organisation des localisations");
    EXPECT_EQ(editor.selectedPath(), "Siège/Bureau 12");
    // There is no "add at top level" entry, so the top node stays the only root.
    EXPECT_FALSE(editor.Popup_Add_Base->isVisible());
    select(editor, QStringLiteral("Localisations"));
    // The top node can be neither renamed nor deleted.
    EXPECT_FALSE(editor.Btn_Edit->isEnabled());
    EXPECT_FALSE(editor.Btn_Delete->isEnabled());

    // An icon file: a real picture is kept at its own size; a file that is not one is refused.
    const QString picture = m_temp.file(QStringLiteral("office.bmp"));
    QImage drawn(24, 24, QImage::Format_RGB32);
    drawn.fill(Qt::blue);
    ASSERT_TRUE(drawn.save(picture));
    // A file named .ico that holds plain text, used to check that a file which is not a picture is
    // refused.
    const QString text = m_temp.file(QStringLiteral("notes.ico"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pas une image");
    file.close();

    select(editor, QStringLiteral("Localisations/Siège"));
    m_modals.expect<ui::TEnterTreeNode>([&](ui::TEnterTreeNode& dialog) {
        // The location editor opens the location variant of the title dialog, with the selected
        // title filled in.
        EXPECT_NE(dynamic_cast<ui::TEnterTreeLocationNode*>(&dialog), nullptr);
        EXPECT_EQ(dialog.Ed_Title->text(), "Siège");
        EXPECT_FALSE(dialog.loadIconFile(text));
        m_modals.expect<QFileDialog>([&](QFileDialog& files) {
            // The icon picker opens in the Icon/Location folder.
            EXPECT_TRUE(files.directory().absolutePath().endsWith(QStringLiteral("Icon/Location")));
            files.selectFile(picture);
            QMetaObject::invokeMethod(&files, "accept");
        });
        dialog.Btn_Image->click();
        dialog.Ed_Title->setText(QStringLiteral("Siège social"));
        dialog.Btn_Ok->click();
    });
    editor.Btn_Edit->click();
    // Refusing the text file showed the "not a picture" message.
    EXPECT_TRUE(m_dialogs.texts().value(0).contains(QStringLiteral("n'est pas une image")));
    // The tree is shared: every dossier's contracts follow.
    EXPECT_EQ(pathOf("Location", mine), "Siège social/Bureau 12");
    // The contract of dossier 4 follows the rename as well, since the location rows do not belong
    // to one dossier.
    EXPECT_EQ(pathOf("Location", theirs), "Siège social");
    QImage storedIcon;
    // NodeImg holds the picture's bytes. Loading them back at 24x24 shows the icon was not
    // resized.
    ASSERT_TRUE(storedIcon.loadFromData(
        stored(QStringLiteral("SELECT NodeImg FROM TREE_LOCATION WHERE NodeTitle='Siège social'"))
            .toByteArray()));
    EXPECT_EQ(storedIcon.size(), QSize(24, 24));

    // Added with nothing selected: under "Localisations", never a second top node.
    editor.Tree->setCurrentIndex(QModelIndex());
    editor.Tree->clearSelection();
    m_modals.accept<ui::TEnterTreeNode>({{"Ed_Title", QStringLiteral("Annexe")}});
    editor.Btn_Add->click();
    // With no selection, the new node becomes the last child of "Localisations" at level 1.
    EXPECT_EQ(rowsOf("TREE_LOCATION", -1),
              QStringList({"0:Localisations", "1:Siège social", "2:Bureau 12", "1:Dépôt", "1:Annexe"}));
}

TEST_F(TreeEditorDialogTest, TheSelectionDialogsReturnTheChosenPath) {
    addRows("TREE", Dossier, {"0:Assurances", "1:Habitation", "0:Baux"});
    addRows("TREE", Dossier + 1, {"0:Ailleurs"});
    addRows("TREE_LOCATION", -1, {"0:Localisations", "1:Siège", "2:Bureau 12", "0:Perdu"});

    // Only dossier 3's two top nodes are shown; "Ailleurs" belongs to dossier 4.
    ui::TSelectTree categories;
    EXPECT_EQ(categories.model->rowCount(), 2);
    // With nothing selected, Ok is disabled.
    EXPECT_FALSE(categories.Btn_Ok->isEnabled());
    m_modals.expect<ui::TSelectTree>([](ui::TSelectTree& dialog) {
        EXPECT_EQ(dialog.Lab_Title->text(), "Sélectionnez un dossier");
        EXPECT_EQ(dialog.model->path(dialog.Tree->currentIndex()), "Assurances/Habitation");
        dialog.Tree->setCurrentIndex(dialog.model->find(QStringLiteral("Baux")));
        dialog.Btn_Ok->click();
    });
    QString path = QStringLiteral("Assurances/Habitation");
    // choose preselects the given path. On Ok it writes the chosen path back and returns true. On
    // cancel it returns false and leaves the path as it was.
    EXPECT_TRUE(ui::TSelectTree::choose(nullptr, QStringLiteral("Sélectionnez un dossier"), path));
    EXPECT_EQ(path, "Baux");
    m_modals.reject<ui::TSelectTree>();
    EXPECT_FALSE(ui::TSelectTree::choose(nullptr, QStringLiteral("Sélectionnez un dossier"), path));
    EXPECT_EQ(path, "Baux");

    // Locations: the top node left out, as is a row that would sit beside it.
    m_modals.expect<ui::TSelectTreeLocation>([](ui::TSelectTree& dialog) {
        // "Perdu" sits at level 0 beside the top node, so it is left out along with it, leaving
        // "Siège" as the only row.
        EXPECT_EQ(dialog.model->rowCount(), 1);
        // Ok is already enabled even though the starting location is empty.
        EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
        dialog.Tree->setCurrentIndex(dialog.model->find(QStringLiteral("Siège/Bureau 12")));
        dialog.Btn_Ok->click();
    });
    QString location;
    EXPECT_TRUE(
        ui::TSelectTreeLocation::choose(nullptr, QStringLiteral("Sélectionnez une localisation"), location));
    EXPECT_EQ(location, "Siège/Bureau 12");
}
