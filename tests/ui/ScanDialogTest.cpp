#include "DialogTestFixture.h"

#include "imaging/PictureSamples.h"
#include "imaging/SaneTestConfig.h"
#include "imaging/Scanner.h"
#include "imaging/ScannerDevice.h"
#include "models/ModelChecker.h"
#include "models/ScannerOptionsModel.h"
#include "ui/TEnterDocument.h"
#include "ui/TEnterProperties.h"
#include "ui/TScannerOptions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace {

using models::ScannerOptionsModel;

// Scanning from the document dialog with SANE's test backend (157 x 196 pixels, grey, solid black).
class ScanDialogTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        base::settings().twainSource = sanetest::TestScanner;
        base::settings().showTwainUI = true;
    }
    void TearDown() override {
        sanetest::restoreConfig();
        DialogTest::TearDown();
    }

    static QModelIndex valueOf(const ScannerOptionsModel& model, const char* name) {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.options().at(row).name == QLatin1String(name))
                return model.index(row, ScannerOptionsModel::ValueColumn);
        ADD_FAILURE() << name << " not listed";
        return {};
    }
    // The next dialog is the scanner's settings: each is given its value, then OK (or Annuler) is pressed.
    void expectSettings(std::vector<std::pair<const char*, QVariant>> values, bool ok = true) {
        m_modals.expect<ui::TScannerOptions>([values, ok](ui::TScannerOptions& dialog) {
            EXPECT_EQ(dialog.Lab_Scanner->text(), "Scanner : Noname frontend-tester");
            for (const auto& [name, value] : values)
                EXPECT_TRUE(dialog.Model->setData(valueOf(*dialog.Model, name), value)) << name;
            (ok ? dialog.Btn_Ok : dialog.Btn_Cancel)->click();
        });
    }
};

TEST_F(ScanDialogTest, AScannedPageBecomesTheDialogsPicture) {
    ui::TEnterDocument dialog;
    dialog.Ed_Title->setText(QStringLiteral("Page scannée"));
    dialog.show();
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.checkingScanner(); }));
    EXPECT_TRUE(dialog.Btn_Scan->isEnabled());
    EXPECT_FALSE(dialog.Btn_Ok->isEnabled());

    expectSettings({{"mode", QStringLiteral("Color")}, {"test-picture", QStringLiteral("Solid white")}});
    dialog.Btn_Scan->click();
    m_modals.verifyAllShown();
    EXPECT_TRUE(m_dialogs.shown().empty());
    ASSERT_EQ(dialog.picture().size(), QSize(157, 196));
    EXPECT_EQ(imagingtest::pixelAt(dialog.picture(), 80, 100), (imagingtest::Pixel{255, 255, 255}));
    EXPECT_EQ(dialog.Lab_Image->text(), "Image (157 x 196)");
    EXPECT_TRUE(dialog.imageChanged());
    EXPECT_TRUE(dialog.Btn_Ok->isEnabled());
    EXPECT_TRUE(dialog.isEnabled());

    // Without "ShowTwainUI" the scan starts at once, with the scanner's present settings.
    base::settings().showTwainUI = false;
    dialog.Btn_Scan->click();
    EXPECT_EQ(imagingtest::pixelAt(dialog.picture(), 80, 100), (imagingtest::Pixel{0, 0, 0}));
}

TEST_F(ScanDialogTest, AScanGivenUpOrFailedLeavesThePictureAsItWas) {
    const QImage before = imagingtest::patterned(30, 20);
    ui::TEnterDocument dialog;
    dialog.setDocument(before, QStringLiteral("Page"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.Btn_Scan->isEnabled(); }));

    expectSettings({{"mode", QStringLiteral("Color")}}, false);
    dialog.Btn_Scan->click();
    m_modals.verifyAllShown();
    EXPECT_EQ(dialog.picture(), before);
    EXPECT_FALSE(dialog.imageChanged());
    EXPECT_TRUE(m_dialogs.shown().empty());

    // The scanner going away in the middle of the page.
    expectSettings({{"read-return-value", QStringLiteral("SANE_STATUS_IO_ERROR")}});
    dialog.Btn_Scan->click();
    m_modals.verifyAllShown();
    EXPECT_EQ(dialog.picture(), before);
    EXPECT_FALSE(dialog.imageChanged());
    EXPECT_TRUE(dialog.isEnabled());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
    EXPECT_TRUE(m_dialogs.shown().front().text.startsWith(
        "La numérisation avec le scanner « Noname frontend-tester » a échoué : erreur de communication"));
}

TEST_F(ScanDialogTest, WithoutAScannerTheScanButtonIsDisabled) {
    sanetest::writeConfig(QStringLiteral("dll.conf"), "# no backend\n");
    ui::TEnterDocument dialog;
    dialog.show();
    EXPECT_TRUE(dialog.checkingScanner());
    EXPECT_FALSE(dialog.Btn_Scan->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&dialog] { return !dialog.checkingScanner(); }));
    EXPECT_FALSE(dialog.Btn_Scan->isEnabled());
}

TEST_F(ScanDialogTest, TheSettingsGridEditsTheDevicesSettings) {
    imaging::ScanHooks hooks;
    hooks.editOptions = [this](imaging::ScannerDevice& device) {
        ui::TScannerOptions dialog(device);
        ScannerOptionsModel& model = *dialog.Model;
        ModelChecker checker(&model);
        EXPECT_EQ(dialog.windowTitle(), "Réglages du scanner");
        EXPECT_EQ(dialog.Grid_Options->model(), &model);
        EXPECT_EQ(model.headerData(0, Qt::Horizontal), "Réglage");
        EXPECT_EQ(model.headerData(1, Qt::Horizontal), "Valeur");

        const QModelIndex mode = valueOf(model, "mode");
        EXPECT_FALSE(mode.siblingAtColumn(0).data().toString().isEmpty());
        EXPECT_EQ(mode.data(), "Gray");
        EXPECT_EQ(mode.data(ScannerOptionsModel::ChoicesRole), QStringList({"Gray", "Color"}));
        EXPECT_TRUE(mode.flags() & Qt::ItemIsEditable);
        EXPECT_EQ(valueOf(model, "resolution").data(), "50 dpi");
        // Three passes only mean something in colour: greyed until the mode is colour.
        const QModelIndex threePass = valueOf(model, "three-pass");
        EXPECT_FALSE(threePass.flags() & Qt::ItemIsEnabled);

        // The drop-down list of the mode, as the grid's editor.
        dialog.Grid_Options->edit(mode);
        auto* combo = dialog.Grid_Options->findChild<QComboBox*>(QStringLiteral("Combo_Choice"));
        EXPECT_NE(combo, nullptr);
        if (combo) {
            combo->setCurrentText(QStringLiteral("Color"));
            dialog.Grid_Options->itemDelegate()->setModelData(combo, &model, mode);
        }
        EXPECT_EQ(mode.data(), "Color");
        EXPECT_TRUE(threePass.flags() & Qt::ItemIsUserCheckable);
        EXPECT_EQ(threePass.data(Qt::CheckStateRole), Qt::Unchecked);
        EXPECT_TRUE(model.setData(threePass, Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(threePass.data(Qt::CheckStateRole), Qt::Checked);

        // A value the device cannot take is refused in French and the setting keeps its value.
        EXPECT_FALSE(model.setData(valueOf(model, "depth"), QStringLiteral("douze")));
        EXPECT_EQ(m_dialogs.texts(),
                  QStringList(
                      QStringLiteral("Le scanner « Noname frontend-tester » n'accepte pas « douze » pour le "
                                     "réglage « %1 ».")
                          .arg(valueOf(model, "depth").siblingAtColumn(0).data().toString())));
        EXPECT_EQ(valueOf(model, "depth").data(), "8");
        EXPECT_TRUE(model.setData(valueOf(model, "resolution"), 25.0));
        EXPECT_EQ(valueOf(model, "resolution").data(), "25 dpi");
        EXPECT_TRUE(checker.problems().isEmpty()) << checker.problems().join('\n').toStdString();
        return true;
    };
    const QImage page = imaging::ScanImage(sanetest::TestScanner, true, hooks);
    EXPECT_EQ(page.size(), QSize(78, 98));
}

TEST_F(ScanDialogTest, ThePropertiesOfferTheScannersByName) {
    ui::TEnterProperties dialog;
    EXPECT_TRUE(dialog.Btn_Source->isVisibleTo(&dialog));
    dialog.Ed_TwainSource->clear();
    dialog.Btn_Source->click();
    auto* menu = dialog.findChild<QMenu*>(QStringLiteral("PopupMenu_Sources"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(0)->text(), sanetest::TestScanner);
    menu->actions().at(1)->trigger();
    EXPECT_EQ(dialog.Ed_TwainSource->text(), sanetest::TestScanner);
    delete menu;

    // Enter in the field opens the list rather than confirming the dialog.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Ed_TwainSource->setFocus();
    QTest::keyClick(dialog.Ed_TwainSource, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    menu = dialog.findChild<QMenu*>(QStringLiteral("PopupMenu_Sources"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    delete menu;
}

} // namespace
