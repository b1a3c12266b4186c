#pragma once

// Plays the user's part in the modal dialogs that the windows open (ExecModal), in the order the test
// expects them, without timers: a dialog nobody expected, one of another kind than expected, one left
// open, or an expected one that never came fails the test.

#include "ui/ModalDialogs.h"

#include <QDialog>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>
#include <initializer_list>
#include <typeinfo>
#include <utility>

// The values to put in a dialog's fields before OK or Annuler, by control name: a text is typed into a
// line or memo edit (replacing what it held), a bool ticks or unticks a check box.
using DialogFields = std::initializer_list<std::pair<const char*, QVariant>>;

class ScriptedModals : public ui::ModalRunner {
  public:
    // Installed from construction to destruction; the destruction fails the test for every expected
    // dialog that did not show.
    ScriptedModals();
    ~ScriptedModals() override;
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

    // The next dialog is a T, shown: act drives it and closes it (a button, a key, accept() or reject()).
    template <class T> void expect(std::function<void(T&)> act) {
        push(
            typeid(T).name(), [](QDialog& d) { return dynamic_cast<T*>(&d) != nullptr; },
            [act = std::move(act)](QDialog& d) { act(dynamic_cast<T&>(d)); });
    }
    // The next dialog is a T: the fields are filled, then its button Btn_Ok is pressed (which must be
    // enabled), or accept() called when it has none.
    template <class T> void accept(DialogFields fields = {}) { expect<T>(answer(fields, true)); }
    // The same with Btn_Cancel, or reject().
    template <class T> void reject(DialogFields fields = {}) { expect<T>(answer(fields, false)); }

    int run(QDialog& dialog) override;
    // Fails the test for every expected dialog that did not show yet, and forgets them.
    void verifyAllShown();

  private:
    struct Expected {
        QString kind;
        std::function<bool(QDialog&)> matches;
        std::function<void(QDialog&)> act;
    };
    void push(const char* kind, std::function<bool(QDialog&)> matches, std::function<void(QDialog&)> act);
    static std::function<void(QDialog&)> answer(DialogFields fields, bool ok);

    std::deque<Expected> m_expected;
    ui::ModalRunner* m_previous = nullptr;
};
