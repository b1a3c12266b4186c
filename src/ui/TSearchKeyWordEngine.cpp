/*
 * Runs a keyword search over the current dossier's contracts. The dialog takes the keyword text
 * and keeps OK enabled only while that text is not empty. Its accept runs ScanKeywords inside
 * RunCommand and closes the dialog only when the scan completes. ScanKeywords empties the result
 * model, then fills it from search::RunKeywordScan, under a wait cursor and a TWaitBox whose gauge
 * follows the scan's progress callback.
 */
#include "ui/TSearchKeyWordEngine.h"

#include "base/Globals.h"
#include "db/TDataModule1.h"
#include "models/KeywordResultModel.h"
#include "search/KeywordScan.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/PrepareForm.h"
#include "ui/TWaitBox.h"
#include "ui/WaitCursor.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// The gauge is moved a few times a second: a step per contract would spend the scan painting.
constexpr qint64 GaugeIntervalMs = 100;

} // namespace

TSearchKeyWordEngine::TSearchKeyWordEngine(models::KeywordResultModel& result, QWidget* parent)
    : QDialog(parent), m_result(result) {
    setObjectName(QStringLiteral("SearchKeyWordEngine"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Recherche sur les mots clés"), Title);

    Lab_Keyword = new QLabel(QStringLiteral("Mots clés"), this);
    Lab_Keyword->setObjectName(QStringLiteral("Lab_Keyword"));
    Ed_Keyword = new QLineEdit(this);
    Ed_Keyword->setObjectName(QStringLiteral("Ed_Keyword"));
    Ed_Keyword->setMinimumWidth(360);
    Lab_Keyword->setBuddy(Ed_Keyword);

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // Called once at once so OK starts disabled on an empty box.
    const auto updateOk = [this] { Btn_Ok->setEnabled(!Ed_Keyword->text().isEmpty()); };
    connect(Ed_Keyword, &QLineEdit::textChanged, this, updateOk);
    updateOk();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Lab_Keyword);
    layout->addWidget(Ed_Keyword);
    layout->addLayout(buttons);
    PrepareForm(this);
}

void TSearchKeyWordEngine::accept() {
    // accept can be reached other than through the button, so the enabled state is checked again.
    if (!Btn_Ok->isEnabled())
        return;
    // A scan that fails leaves the screen open on its keywords.
    if (RunCommand([this] { ScanKeywords(this, Ed_Keyword->text(), m_result); }))
        QDialog::accept();
}

void ScanKeywords(QWidget* parent, const QString& text, models::KeywordResultModel& result) {
    // Cleared first, so no data module, no keywords or a failing scan all leave an empty table.
    result.clear();
    db::TDataModule1* module = db::dataModule1();
    if (!module || search::SplitKeywords(text).isEmpty())
        return;
    const WaitCursor waiting;
    TWaitBox box(parent);
    // The gauge starts with a maximum of 1; the real total is set by the progress callback.
    box.start(QString(), QStringLiteral("Recherche en cours ..."), 1);
    QElapsedTimer sinceStep;
    sinceStep.start();
    const auto progress = [&box, &sinceStep](int done, int total) {
        // The first and last steps are always shown, and others only after 100 ms: with a total of
        // 5000, step 2 at 30 ms is skipped, step 5000 is shown.
        if (done != 1 && done != total && sinceStep.elapsed() < GaugeIntervalMs)
            return;
        sinceStep.restart();
        // max keeps the maximum at 1 or more when the total is 0.
        box.Gauge->setMaximum(std::max(1, total));
        // The message stays the same; only the gauge position moves.
        box.step(box.Lab_Message->text(), done);
    };
    result.setMatches(
        search::RunKeywordScan(module->connection(), base::globals().currentDossierId, text, progress));
}

} // namespace ui
