/*
 * A popup date picker with a year and month heading and step buttons, above a calendar whose own
 * navigation bar is hidden, with Clear, OK and Cancel below. Every change of date goes through
 * setDate, which keeps m_date, the two heading labels, the calendar's selection and its visible
 * page in step. confirm emits chosen with the date and clear emits cleared; each closes the popup
 * first, and m_done lets only the first of the two fire. Cancel, Escape or a click outside the
 * popup close it without any signal, and the popup deletes itself on close.
 */
#include "ui/TSelectDate.h"

#include "base/Clock.h"
#include "base/TextCatalogue.h"
#include "contracts/RecordEditing.h"
#include "ui/Icons.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

// Reads the language name from the text catalogue, defaulting to "laFrench", and matches it
// against the table ignoring case, so "LAGERMAN" gives German. A name not in the table falls back
// to French for France.
QLocale TSelectDate::monthLanguage() {
    const QString language =
        base::GetText(QStringLiteral("SelectDate"), QStringLiteral("String1"), QStringLiteral("laFrench"));
    static const struct {
        const char* name;
        QLocale::Language language;
    } known[] = {{"laFrench", QLocale::French},        {"laEnglish", QLocale::English},
                 {"laGerman", QLocale::German},        {"laSpanish", QLocale::Spanish},
                 {"laItalian", QLocale::Italian},      {"laDutch", QLocale::Dutch},
                 {"laPortuguese", QLocale::Portuguese}};
    for (const auto& entry : known)
        if (language.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return QLocale(entry.language);
    return QLocale(QLocale::French, QLocale::France);
}

TSelectDate::TSelectDate(const QDate& start, QWidget* parent)
    : QFrame(parent, Qt::Popup), m_locale(monthLanguage()) {
    setObjectName(QStringLiteral("SelectDate"));
    // Every way of closing ends with the popup deleted, so the popup cannot be shown again after
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);

    DecShedYear_ = stepButton("DecShedYear_", QStringLiteral("«"), QStringLiteral("Année précédente"), -1, 0);
    ShedYear_ = new QLabel(this);
    ShedYear_->setObjectName(QStringLiteral("ShedYear_"));
    ShedYear_->setAlignment(Qt::AlignCenter);
    // Wide enough for a five-digit year so the heading does not shift while the year is stepped.
    ShedYear_->setMinimumWidth(ShedYear_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
    IncShedYear_ = stepButton("IncShedYear_", QStringLiteral("»"), QStringLiteral("Année suivante"), 1, 0);
    DecShedMonth_ = stepButton("DecShedMonth_", QStringLiteral("‹"), QStringLiteral("Mois précédent"), 0, -1);
    ShedMonth_ = new QLabel(this);
    ShedMonth_->setObjectName(QStringLiteral("ShedMonth_"));
    ShedMonth_->setAlignment(Qt::AlignCenter);
    // Sized to a long upper-case month name plus spare room so the heading keeps its width from
    // month to month.
    ShedMonth_->setMinimumWidth(ShedMonth_->fontMetrics().horizontalAdvance(QStringLiteral("SEPTEMBRE__")));
    IncShedMonth_ = stepButton("IncShedMonth_", QStringLiteral("›"), QStringLiteral("Mois suivant"), 0, 1);

    Calendar = new QCalendarWidget(this);
    Calendar->setObjectName(QStringLiteral("Calendar"));
    // The heading buttons above take the place of the hidden navigation bar.
    Calendar->setNavigationBarVisible(false);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setLocale(m_locale);
    Calendar->setFirstDayOfWeek(Qt::Monday);
    // setDate calls setSelectedDate, which fires this signal again; the equality test in setDate
    // ends that round trip.
    connect(Calendar, &QCalendarWidget::selectionChanged, this,
            [this] { setDate(Calendar->selectedDate()); });
    // Enter or a double-click on a day confirms it.
    connect(Calendar, &QCalendarWidget::activated, this, [this](const QDate& date) {
        setDate(date);
        confirm();
    });

    Btn_Clear = new QToolButton(this);
    Btn_Clear->setObjectName(QStringLiteral("Btn_Clear"));
    Btn_Clear->setIcon(ButtonIcon(QStringLiteral("clear")));
    // Falls back to a text glyph when no icon was found.
    if (Btn_Clear->icon().isNull())
        Btn_Clear->setText(QStringLiteral("×"));
    Btn_Clear->setToolTip(QStringLiteral("Effacer la date"));
    Btn_Ok = new QPushButton(QStringLiteral(" &Ok"), this);
    Btn_Ok->setObjectName(QStringLiteral("Btn_Ok"));
    Btn_Cancel = new QPushButton(QStringLiteral(" &Annuler"), this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    connect(Btn_Ok, &QPushButton::clicked, this, &TSelectDate::confirm);
    connect(Btn_Clear, &QToolButton::clicked, this, &TSelectDate::clear);
    // Cancel closes without emitting anything.
    connect(Btn_Cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* heading = new QHBoxLayout;
    heading->addWidget(DecShedYear_);
    heading->addWidget(ShedYear_);
    heading->addWidget(IncShedYear_);
    heading->addStretch(1);
    heading->addWidget(DecShedMonth_);
    heading->addWidget(ShedMonth_);
    heading->addWidget(IncShedMonth_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Clear);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Ok);
    buttons->addWidget(Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(heading);
    layout->addWidget(Calendar, 1);
    layout->addLayout(buttons);

    // Keyboard focus given to the popup goes to the calendar, so arrows and Enter work at once.
    setFocusProxy(Calendar);
    // An invalid start date opens the popup on today.
    setDate(start.isValid() ? start : base::clock::today());
}

// A nonzero years value steps by years; otherwise the button steps by months. Auto-repeat steps
// again while the button is held, and NoFocus leaves the keyboard on the calendar.
QToolButton* TSelectDate::stepButton(const char* name, const QString& text, const QString& hint, int years,
                                     int months) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, years, months] {
        // Steps from m_date, which always matches the selected day.
        setDate(years != 0 ? contracts::StepYears(m_date, years) : contracts::StepMonths(m_date, months));
    });
    return button;
}

void TSelectDate::setDate(const QDate& date) {
    // Invalid dates are ignored, and an unchanged date returns early, which also ends the
    // selectionChanged loop.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    ShedYear_->setText(QString::number(date.year()));
    // Month names come from m_locale in upper case, so month 9 in French shows "SEPTEMBRE".
    ShedMonth_->setText(m_locale.standaloneMonthName(date.month(), QLocale::LongFormat).toUpper());
    Calendar->setSelectedDate(date);
    // Moves the visible page as well, because selecting a date does not by itself turn the page.
    Calendar->setCurrentPage(date.year(), date.month());
}

void TSelectDate::keyPressEvent(QKeyEvent* event) {
    // Escape closes like Cancel, without a signal.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TSelectDate::confirm() {
    // m_done lets only the first confirm or clear act, so one popup never emits both chosen and
    // cleared.
    if (m_done)
        return;
    m_done = true;
    // The date is copied before close.
    const QDate date = m_date;
    close();
    // Emitted after close, so receivers see the popup already closing.
    emit chosen(date);
}

void TSelectDate::clear() {
    if (m_done)
        return;
    m_done = true;
    close();
    emit cleared();
}

} // namespace ui
