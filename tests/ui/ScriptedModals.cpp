#include "ScriptedModals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QString readable(const char* typeName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeName);
}

std::string describe(const QDialog& dialog) {
    return QStringLiteral("%1 \"%2\"")
        .arg(readable(typeid(dialog).name()), dialog.windowTitle())
        .toStdString();
}

// Types the text key by key, as the user would (accented letters included), after emptying the control.
void typeInto(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->selectAll();
    QTest::keyClick(control, Qt::Key_Delete);
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Every dialog is refused unless a test expects it: a modal loop of its own would hang the tests.
class RefuseEveryDialog : public ui::ModalRunner {
  public:
    int run(QDialog& dialog) override {
        ADD_FAILURE() << "Unexpected dialog " << describe(dialog);
        return QDialog::Rejected;
    }
};
RefuseEveryDialog refuseEveryDialog;
const bool refusing = (ui::SetModalRunner(&refuseEveryDialog), true);

} // namespace

ScriptedModals::ScriptedModals() : m_previous(ui::SetModalRunner(this)) {}

ScriptedModals::~ScriptedModals() {
    verifyAllShown();
    ui::SetModalRunner(m_previous);
}

void ScriptedModals::push(const char* kind, std::function<bool(QDialog&)> matches,
                          std::function<void(QDialog&)> act) {
    m_expected.push_back({readable(kind), std::move(matches), std::move(act)});
}

int ScriptedModals::run(QDialog& dialog) {
    if (m_expected.empty()) {
        ADD_FAILURE() << "Unexpected dialog " << describe(dialog);
        return QDialog::Rejected;
    }
    const Expected next = std::move(m_expected.front());
    m_expected.pop_front();
    if (!next.matches(dialog)) {
        ADD_FAILURE() << "Expected a dialog " << next.kind.toStdString() << ", got " << describe(dialog);
        return QDialog::Rejected;
    }
    // Shown modally as exec() shows it, so that the dialog lays itself out and takes the keyboard.
    dialog.setResult(QDialog::Rejected);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    dialog.show();
    dialog.activateWindow();
    next.act(dialog);
    if (dialog.isVisible()) {
        ADD_FAILURE() << "The test left the dialog " << describe(dialog) << " open";
        dialog.reject();
    }
    dialog.setAttribute(Qt::WA_ShowModal, false);
    return dialog.result();
}

void ScriptedModals::verifyAllShown() {
    for (const Expected& expected : m_expected)
        ADD_FAILURE() << "Expected a dialog " << expected.kind.toStdString() << " that never showed";
    m_expected.clear();
}

std::function<void(QDialog&)> ScriptedModals::answer(DialogFields fields, bool ok) {
    std::vector<std::pair<QString, QVariant>> values;
    for (const auto& [name, value] : fields)
        values.emplace_back(QLatin1String(name), value);
    return [values, ok](QDialog& dialog) {
        for (const auto& [name, value] : values) {
            QWidget* control = dialog.findChild<QWidget*>(name);
            if (!control) {
                ADD_FAILURE() << "No field " << name.toStdString() << " in " << describe(dialog);
                continue;
            }
            if (auto* check = qobject_cast<QCheckBox*>(control)) {
                if (check->isChecked() != value.toBool())
                    check->click();
            } else {
                typeInto(control, value.toString());
            }
        }
        auto* button =
            dialog.findChild<QPushButton*>(ok ? QStringLiteral("Btn_Ok") : QStringLiteral("Btn_Cancel"));
        if (!button) {
            ok ? dialog.accept() : dialog.reject();
            return;
        }
        if (!button->isEnabled()) {
            ADD_FAILURE() << button->objectName().toStdString() << " is disabled in " << describe(dialog);
            dialog.reject();
            return;
        }
        button->click();
    };
}
