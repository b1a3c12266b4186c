// The directories of people and companies and their entry dialogs, opened from the main window's menu
// and from the link dialogs.
#include "MainWindowTestFixture.h"

#include "models/PartyDirectoryModel.h"
#include "ui/PartyPhotoBox.h"
#include "ui/TEnterCompany.h"
#include "ui/TEnterContractPeople.h"
#include "ui/TEnterEvents.h"
#include "ui/TEnterPeople.h"
#include "ui/TEnterStr.h"
#include "ui/TListCompany.h"
#include "ui/TListPeople.h"
#include "ui/TStrList.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;

// Each test starts with the dossier "Bureau". Helpers insert people and links by SQL and drive
// dialogs through their widgets.
class PartyDirectoryWindowTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        m_dossier = addDossier(QStringLiteral("Bureau"));
    }
    // Returns lastInsertId, which means something only after an INSERT.
    qint64 run(const QString& statement) {
        m_connection.execute(statement);
        return m_connection.lastInsertId();
    }
    qint64 person(const QString& name, const QString& city = QString()) {
        // The rows are written with Id_File -1, the same value the directory's own new rows carry
        // in the checks below. A missing city is stored as ''.
        return run(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name, City) VALUES (-1, '%1', '%2')")
                       .arg(name, city));
    }
    // Links the person to the contract as "Locataire" and returns the link's id.
    qint64 link(qint64 contract, qint64 person) {
        return run(
            QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People, Category) VALUES (-1, %1, "
                           "%2, 'Locataire')")
                .arg(contract)
                .arg(person));
    }
    // Returns the displayed text of one column, top to bottom, so tests can compare the order the
    // grid shows after sorting.
    static QStringList column(ui::TListParty& list, int column = 0) {
        QStringList shown;
        for (int row = 0; row < list.Grid_List->model()->rowCount(); ++row)
            shown << list.Grid_List->model()->index(row, column).data().toString();
        return shown;
    }
    static void selectRow(ui::TListParty& list, int row) { list.Grid_List->selectRow(row); }
    // Types the text into the dialog's line edit in place of what it held, as the user would.
    static void fill(QDialog& dialog, const char* name, const QString& text) {
        auto* edit = dialog.findChild<QLineEdit*>(QLatin1String(name));
        ASSERT_NE(edit, nullptr) << name;
        // Focus, select-all and Delete go through the widget as key events, so controls that react
        // to edits, such as the OK button, are updated.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        mainwindow::typeText(edit, text);
    }
    // The next dialog is the photo's file chooser: the file is chosen in it.
    void chooseFile(const QString& file) {
        m_modals.expect<QFileDialog>([file](QFileDialog& dialog) {
            // Only the window title identifies the photo chooser.
            EXPECT_EQ(dialog.windowTitle(), "Sélectionnez une image");
            dialog.selectFile(file);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }
    QString picture(const QString& name) {
        // The 300 x 200 source is not square, so a 150 x 150 thumbnail shows it has a fixed size
        // whatever the source.
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString file = m_temp.file(name);
        // EXPECT, not ASSERT: a failed save is reported but the path is still returned.
        EXPECT_TRUE(image.save(file, "BMP"));
        return file;
    }
    // Returns the path where the module keeps the photo of the person with this id.
    QString photoFile(qint64 id) { return m_module->personImagePath(id); }

    // The dossier created in SetUp, used for contracts and custom labels.
    int m_dossier = -1;
};

TEST_F(PartyDirectoryWindowTest, PeopleAreAddedThroughTheMenuAndNamesAreKeptWholeOrRefusedInFrench) {
    addContract(m_dossier, QStringLiteral("Alpha"));
    person("Martin");
    openWindow();
    const QString awkward = QStringLiteral("O'Neil / \"Jo\" Zoé");
    // One character too many for the name column; the refusal message says "trop petit".
    const QString tooLong(129, QLatin1Char('x'));

    m_modals.expect<ui::TListPeople>([&](ui::TListPeople& list) {
        EXPECT_EQ(list.windowTitle(), "Liste des personnes physiques");
        // Opened from the menu rather than to pick someone, so the Ok and Cancel buttons are
        // hidden.
        EXPECT_FALSE(list.Btn_Ok->isVisible() || list.Btn_Cancel->isVisible());
        EXPECT_EQ(column(list), QStringList{"Martin"});

        // Cancelled: the person made at once is deleted again.
        m_modals.expect<ui::TEnterPeople>([&](ui::TEnterPeople& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Saisie d'une personne physique");
            // OK starts disabled because the new person has no name yet.
            EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
            // While the editor is open, two directory rows exist: Martin and the row Add created.
            // After Cancel only Martin is left.
            EXPECT_EQ(count("SELECT COUNT(*) FROM PEOPLE WHERE Id_File=-1"), 2);
            fill(dialog, "Ed_Name", QStringLiteral("Oublié"));
            dialog.Btn_Cancel->click();
        });
        list.Btn_Add->click();
        EXPECT_EQ(count("SELECT COUNT(*) FROM PEOPLE"), 1);

        // A name too long for its column is refused in French and stays typed; quotes and slashes are kept.
        m_modals.expect<ui::TEnterPeople>([&](ui::TEnterPeople& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("Ed_Name");
            name->setFocus();
            mainwindow::typeText(name, tooLong);
            // Typing a name enables OK.
            EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
            dialog.Btn_Ok->click();
            // The refused entry leaves the dialog open with the text still typed.
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(m_dialogs.shown().size(), 1u);
            EXPECT_TRUE(m_dialogs.shown().front().text.contains("trop petit"))
                << m_dialogs.texts().join("").toStdString();
            EXPECT_EQ(name->text(), tooLong);
            // Cleared so the check after saving shows that the valid entry raised no message.
            m_dialogs.clear();
            fill(dialog, "Ed_Name", awkward);
            // A leap-day date typed as dd/MM/yyyy, which is stored as 1980-02-29.
            fill(dialog, "Ed_BirthDayDate", QStringLiteral("29/02/1980"));
            fill(dialog, "Ed_City", QStringLiteral("Arras"));
            dialog.findChild<QPlainTextEdit*>("Memo_Misc07")->setPlainText(QStringLiteral("Note libre"));
            dialog.Btn_Ok->click();
        });
        list.Btn_Add->click();
        EXPECT_EQ(column(list), (QStringList{"Martin", awkward}));
        // The newly added person becomes the current row.
        EXPECT_EQ(list.Grid_List->currentIndex().row(), 1);
        EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join("\n").toStdString();
        list.Btn_Close->click();
    });
    trigger("Popup_Parameters_People");
    // Excluding Martin leaves exactly the row just added.
    db::SqliteStatement stored = m_connection.prepareNative(
        "SELECT Name, BirthDay, City, Misc07, Id_File FROM PEOPLE WHERE Name <> 'Martin'");
    ASSERT_TRUE(stored.step());
    EXPECT_EQ(stored.textValue(0), awkward);
    // Only the first ten characters, the date part, are compared.
    EXPECT_EQ(stored.textValue(1).left(10), "1980-02-29");
    EXPECT_EQ(stored.textValue(2), "Arras");
    EXPECT_EQ(stored.textValue(3), "Note libre");
    EXPECT_EQ(stored.intValue(4), -1);
    EXPECT_TRUE(m_window->isEnabled());
}

TEST_F(PartyDirectoryWindowTest, TheListSortsOnATitleClickAndDeletingAPersonTakesEveryLinkAlong) {
    const qint64 alpha = addContract(m_dossier, QStringLiteral("Alpha"));
    const int other = addDossier(QStringLiteral("Maison"));
    const qint64 elsewhere = addContract(other, QStringLiteral("Ailleurs"));
    const qint64 martin = person("Martin", "Arras");
    const qint64 dupont = person("Dupont", "Caen");
    person("Bernard", "Brest");
    link(alpha, martin);
    link(elsewhere, martin);
    link(alpha, dupont);
    // A fake photo file is written at Martin's path, creating its folder first, so deleting Martin
    // can be seen to remove it.
    QFile photo(photoFile(martin));
    QDir().mkpath(QFileInfo(photo).path());
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("jpeg");
    photo.close();
    openWindow();
    // The main window lists only the people linked to Alpha (Martin and Dupont); the link to
    // Ailleurs belongs to the other dossier.
    ASSERT_EQ(find<QListView>("Grid_PeopleList")->model()->rowCount(), 2);

    m_modals.expect<ui::TListPeople>([&](ui::TListPeople& list) {
        // The directory opens sorted by name.
        EXPECT_EQ(column(list), (QStringList{"Bernard", "Dupont", "Martin"}));
        selectRow(list, 2);
        // A click on the title of "Ville": the list follows the cities, the person stays selected.
        list.Grid_List->horizontalHeader()->sectionClicked(3);
        EXPECT_EQ(column(list), (QStringList{"Martin", "Bernard", "Dupont"}));
        EXPECT_EQ(list.selectedId(), martin);
        // The sorted column is tinted and the others are not.
        EXPECT_TRUE(list.model()->index(0, 3).data(Qt::BackgroundRole).isValid());
        EXPECT_FALSE(list.model()->index(0, 0).data(Qt::BackgroundRole).isValid());

        // No keeps the person; Yes deletes it with its links in both dossiers and its photo.
        list.Btn_Delete->click();
        EXPECT_EQ(m_dialogs.texts(), QStringList{"Désirez-vous supprimer cette personne physique ?"});
        // No answer is queued for the first Delete, so all three people remain.
        EXPECT_EQ(column(list).size(), 3);
        m_dialogs.queueAnswer(true);
        list.Btn_Delete->click();
        EXPECT_EQ(column(list), (QStringList{"Bernard", "Dupont"}));
        list.Btn_Close->click();
    });
    trigger("Popup_Parameters_People");
    // Both of Martin's links go, in Alpha and in the other dossier; Dupont's link stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id_People=%1").arg(martin)), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM L_PEOPLE"), 1);
    EXPECT_FALSE(QFile::exists(photoFile(martin)));
    // The contract's grid was read again.
    EXPECT_EQ(find<QListView>("Grid_PeopleList")->model()->rowCount(), 1);

    // An empty directory leaves nothing to change or delete.
    m_connection.execute("DELETE FROM L_PEOPLE");
    // After the directory is emptied, Edit and Delete must be disabled.
    m_connection.execute("DELETE FROM PEOPLE");
    m_modals.expect<ui::TListPeople>([](ui::TListPeople& list) {
        EXPECT_FALSE(list.Btn_Edit->isEnabled() || list.Btn_Delete->isEnabled());
        list.Btn_Close->click();
    });
    trigger("Popup_Parameters_People");
}

TEST_F(PartyDirectoryWindowTest, APhotoChosenOrRemovedIsStoredOnlyOnOkAndLabelsAreRenamed) {
    addContract(m_dossier, QStringLiteral("Alpha"));
    const qint64 martin = person("Martin");
    openWindow();
    const QString source = picture(QStringLiteral("portrait.bmp"));
    // The name ends in .jpg but the content is plain text, so the picture check cannot rely on the
    // extension.
    const QString notAPicture = m_temp.file(QStringLiteral("faux.jpg"));
    {
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // Reads the stored thumbnail. The image is null when the row is missing or the data cannot be
    // loaded.
    auto thumbnail = [this, martin] {
        QImage image;
        db::SqliteStatement row =
            m_connection.prepareNative(QStringLiteral("SELECT ImgMini1 FROM PEOPLE WHERE Id=%1").arg(martin));
        if (row.step())
            image.loadFromData(row.value(0).toByteArray());
        return image;
    };
    // Edits the person through the directory (a double-click on its row).
    auto editPerson = [this](std::function<void(ui::TEnterPeople&)> act) {
        // The editor's handler is registered before the double-click, so it is waiting when the
        // editor opens. The row is clicked first to select it; Close ends the directory
        // afterwards.
        m_modals.expect<ui::TListPeople>([this, act](ui::TListPeople& list) {
            m_modals.expect<ui::TEnterPeople>(act);
            // Column 1 of the only row, the person being edited.
            const QRect row = list.Grid_List->visualRect(list.Grid_List->model()->index(0, 1));
            QTest::mouseClick(list.Grid_List->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(list.Grid_List->viewport(), Qt::LeftButton, {}, row.center());
            list.Btn_Close->click();
        });
        trigger("Popup_Parameters_People");
    };

    // Chosen then cancelled: nothing is written. A file that is no picture is refused at once.
    editPerson([&](ui::TEnterPeople& dialog) {
        // With no photo stored, there is no thumbnail and no Delete.
        EXPECT_FALSE(dialog.photo->hasThumbnail());
        EXPECT_FALSE(dialog.photo->Btn_Delete_Img->isEnabled());
        chooseFile(notAPicture);
        dialog.photo->Btn_Select_Img->click();
        // The non-picture raises one message and sets no thumbnail.
        EXPECT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_FALSE(dialog.photo->hasThumbnail());
        m_dialogs.clear();
        chooseFile(source);
        dialog.photo->Btn_Select_Img->click();
        EXPECT_TRUE(dialog.photo->hasThumbnail());
        EXPECT_TRUE(dialog.photo->Btn_Delete_Img->isEnabled());
        fill(dialog, "Ed_Name", QStringLiteral("Changé"));
        // Choosing a photo and renaming, then cancelling: the photo file, thumbnail and name all
        // stay as they were.
        dialog.Btn_Cancel->click();
    });
    EXPECT_FALSE(QFile::exists(photoFile(martin)));
    EXPECT_TRUE(thumbnail().isNull());
    EXPECT_EQ(count("SELECT COUNT(*) FROM PEOPLE WHERE Name='Martin'"), 1);

    // Chosen and confirmed: the photo file and a thumbnail of 150 x 150.
    editPerson([&](ui::TEnterPeople& dialog) {
        chooseFile(source);
        dialog.photo->Btn_Select_Img->click();
        dialog.Btn_Ok->click();
    });
    EXPECT_TRUE(QFile::exists(photoFile(martin)));
    // The 300 x 200 source gives a thumbnail of exactly 150 x 150.
    EXPECT_EQ(thumbnail().size(), QSize(150, 150));

    // Removal asks first, then waits for OK as well; a custom label is renamed for the dossier.
    editPerson([&](ui::TEnterPeople& dialog) {
        ASSERT_TRUE(dialog.photo->hasThumbnail());
        // The stored photo prints through the picture preview, titled for a person.
        QAction* print = nullptr;
        for (QAction* action : dialog.photo->Popup_Photo->actions())
            if (action->text() == QLatin1String("&Imprimer la photo"))
                print = action;
        ASSERT_NE(print, nullptr);
        EXPECT_TRUE(print->isEnabled());
        QString previewTitle;
        // The preview is rejected at once; only its title is kept for the check.
        m_modals.expect<QDialog>([&](QDialog& preview) {
            previewTitle = preview.windowTitle();
            preview.reject();
        });
        print->trigger();
        EXPECT_TRUE(previewTitle.startsWith(QLatin1String("Photo de la personne")));
        // Yes removes the photo from the dialog only. Cancel then leaves the stored file and
        // thumbnail in place.
        m_dialogs.queueAnswer(true);
        dialog.photo->Btn_Delete_Img->click();
        EXPECT_EQ(m_dialogs.texts(), QStringList{"Désirez-vous supprimer cette photo ?"});
        EXPECT_FALSE(dialog.photo->hasThumbnail());
        dialog.Btn_Cancel->click();
    });
    EXPECT_TRUE(QFile::exists(photoFile(martin)));
    EXPECT_FALSE(thumbnail().isNull());
    // Cleared so the deletion question from the previous edit does not carry over.
    m_dialogs.clear();
    editPerson([&](ui::TEnterPeople& dialog) {
        m_dialogs.queueAnswer(true);
        dialog.photo->Btn_Delete_Img->click();
        // There are seven labels; index 6 is the seventh, with the default text "Divers 7".
        ASSERT_EQ(dialog.labels.size(), 7);
        EXPECT_EQ(dialog.labels[6]->objectName(), "Lab_People_Misc07");
        EXPECT_EQ(dialog.labels[6]->text(), "Divers 7");
        // Queues acceptance of the next TEnterStr with "Loisirs" in Ed_Str. renameLabel takes the
        // label's number 7, which is labels[6].
        m_modals.accept<ui::TEnterStr>({{"Ed_Str", QStringLiteral("Loisirs")}});
        dialog.renameLabel(7);
        EXPECT_EQ(dialog.labels[6]->text(), "Loisirs");
        dialog.Btn_Ok->click();
    });
    // After OK, the photo file and thumbnail are gone and the renamed label is stored for this
    // dossier.
    EXPECT_FALSE(QFile::exists(photoFile(martin)));
    EXPECT_TRUE(thumbnail().isNull());
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=%1 AND People_Misc07='Loisirs'")
                  .arg(m_dossier)),
        1);
}

TEST_F(PartyDirectoryWindowTest, CompaniesHaveTheirOwnFieldsAndTheLinkDialogOpensTheDirectory) {
    addContract(m_dossier, QStringLiteral("Alpha"));
    const qint64 martin = person("Martin");
    openWindow();

    m_modals.expect<ui::TListCompany>([&](ui::TListCompany& list) {
        EXPECT_EQ(list.windowTitle(), "Liste des personnes morales");
        // Companies are listed by their company name, in the first column.
        EXPECT_EQ(list.Grid_List->model()->headerData(0, Qt::Horizontal).toString(), "Raison sociale");
        m_modals.expect<ui::TEnterCompany>([](ui::TEnterCompany& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Saisie d'une personne morale");
            // The contact's name alone does not make a company.
            fill(dialog, "Ed_Name", QStringLiteral("Bernard"));
            EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
            fill(dialog, "Ed_Title", QStringLiteral("Eaux du Nord"));
            fill(dialog, "Ed_Country", QStringLiteral("Belgique"));
            dialog.findChild<QPlainTextEdit*>("Memo_Misc12")->setPlainText(QStringLiteral("Mémo"));
            // Company labels have their own object names, distinct from the people's.
            EXPECT_EQ(dialog.labels[6]->objectName(), "Lab_Company_Misc07");
            dialog.Btn_Ok->click();
        });
        list.Btn_Add->click();
        EXPECT_EQ(column(list), QStringList{"Eaux du Nord"});
        list.Btn_Close->click();
    });
    trigger("Popup_Parameters_Company");
    // Every typed field is stored, and the new company carries Id_File -1 as the new people do.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMPANY WHERE Title='Eaux du Nord' AND Name='Bernard' AND "
                    "Country='Belgique' AND Misc12='Mémo' AND Id_File=-1"),
              1);

    // A double-click on the name of the link dialog opens the directory; a rename there shows at once.
    m_modals.expect<ui::TEnterContractPeople>([&](ui::TEnterContractPeople& dialog) {
        m_modals.expect<ui::TListPeople>([&](ui::TListPeople& list) {
            m_modals.expect<ui::TEnterPeople>([](ui::TEnterPeople& person) {
                fill(person, "Ed_Name", QStringLiteral("Martine"));
                person.Btn_Ok->click();
            });
            // Edit opens the current row, which is Martin, the only person.
            list.Btn_Edit->click();
            list.Btn_Close->click();
        });
        // The name button opens a TStrList child of the dialog; Return on its first line puts
        // Martin in the name.
        dialog.Btn_Name->click();
        auto* popup = dialog.findChild<ui::TStrList*>();
        ASSERT_NE(popup, nullptr);
        popup->List->setCurrentIndex(popup->List->model()->index(0, 0));
        QTest::keyClick(popup->List, Qt::Key_Return);
        EXPECT_EQ(dialog.Ed_Name->text(), "Martin");
        // The double-click opens the directory prepared above. The rename to Martine there shows
        // in the link dialog's name at once.
        QTest::mouseDClick(dialog.Ed_Name, Qt::LeftButton);
        EXPECT_EQ(dialog.Ed_Name->text(), "Martine");
        // Cancelling the link dialog adds no link, while the rename made in the directory is
        // stored.
        dialog.Btn_Cancel->click();
    });
    find<QToolButton>("Btn_PeopleList_Add")->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE Id=%1 AND Name='Martine'").arg(martin)),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM L_PEOPLE"), 0);
}

TEST_F(PartyDirectoryWindowTest, AnEventDescriptionLongerThanItsColumnIsRefusedAndKept) {
    addContract(m_dossier, QStringLiteral("Alpha"));
    openWindow();
    // Selects the main tab at index 2 before using the event add button.
    find<QTabBar>("Tab_Main")->setCurrentIndex(2);
    const QString text = QString(300, QLatin1Char('e'));
    m_modals.expect<ui::TEnterEvents>([&](ui::TEnterEvents& dialog) {
        dialog.Memo_Description->setPlainText(text);
        dialog.Btn_Ok->click();
        // 300 characters are refused: the dialog stays open, the message mentions 255, and the
        // text is kept.
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_TRUE(m_dialogs.shown().front().text.contains("255"))
            << m_dialogs.texts().join("").toStdString();
        EXPECT_EQ(dialog.Memo_Description->toPlainText(), text);
        // Cut to exactly 255 characters, the description is accepted, the dialog closes and the
        // text is stored whole.
        dialog.Memo_Description->setPlainText(text.left(255));
        dialog.Btn_Ok->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    find<QToolButton>("Btn_Event_Add")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENT WHERE LENGTH(Description)=255"), 1);
}

} // namespace
