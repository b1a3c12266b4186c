#pragma once

#include "base/UserDialogs.h"

namespace ui {

// The program's message boxes: title ProductName, French Yes/No buttons.
class WidgetDialogs : public base::UserDialogs {
  public:
    void message(base::MessageKind kind, const QString& text) override;
    bool confirm(const QString& text) override;
};

// "\r" in catalogue texts starts a new line; a box needs "\n".
QString boxText(const QString& text);

} // namespace ui
