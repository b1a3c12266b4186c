/*
 * Wraps one open SANE device: opening and closing its handle, listing and changing its settings,
 * and reading one page. options turns each usable option descriptor into a ScannerOption, reading
 * the current value when the device allows it. setOption parses a QVariant into the device's word
 * or string, sends it, and throws a French AppError on refusal. scan runs readPage on a thread of
 * its own through RunWhilePainting; readPage collects the raw frames and a final status in a
 * ScanResult, and shared atomic counters feed the progress callback. PictureFromFrames then turns
 * the frames into a picture.
 */
#include "imaging/ScannerDevice.h"

#include "base/AppError.h"
#include "imaging/ScannerFrames.h"
#include "imaging/ScannerWork.h"

#include <libintl.h>
#include <sane/sane.h>

#include <atomic>
#include <cstring>
#include <new>
#include <vector>

namespace imaging {

namespace {

// SANE_Handle is a void pointer in sane.h, so the stored member converts back without any change.
SANE_Handle handleOf(void* handle) {
    return static_cast<SANE_Handle>(handle);
}

// Units not listed here, such as SANE_UNIT_NONE, give an empty string.
QString unitText(SANE_Unit unit) {
    switch (unit) {
    case SANE_UNIT_PIXEL:
        return QStringLiteral("pixels");
    case SANE_UNIT_BIT:
        return QStringLiteral("bits");
    case SANE_UNIT_MM:
        return QStringLiteral("mm");
    case SANE_UNIT_DPI:
        return QStringLiteral("dpi");
    case SANE_UNIT_PERCENT:
        return QStringLiteral("%");
    case SANE_UNIT_MICROSECOND:
        return QStringLiteral("µs");
    default:
        return QString();
    }
}

// Devices describe their settings in English; the scanner library's catalogue gives them in the user's
// language, French for our users, when it has them.
QString translated(const char* text) {
    // Empty text is kept away from dgettext, which for an empty msgid returns the catalogue's
    // header entry. Text with no translation comes back unchanged.
    return text == nullptr || *text == 0 ? QString()
                                         : QString::fromLocal8Bit(dgettext("sane-backends", text));
}

QString wordText(SANE_Word word, SANE_Value_Type type) {
    // SANE_UNFIX turns a 16.16 fixed-point word into a double, so a word of 98304 prints as "1.5".
    return type == SANE_TYPE_FIXED ? QString::number(SANE_UNFIX(word)) : QString::number(word);
}

// What the reading thread hands back.
struct ScanResult {
    // frames holds one frame for a single-pass scan and up to three for a three-pass scan, in the
    // order received.
    std::vector<ScannerFrame> frames;
    SANE_Status status = SANE_STATUS_GOOD;
    bool started = false; // the failure, if any, came after the device accepted to start
};

qint64 frameBytes(const SANE_Parameters& p) {
    // A negative line count means the device does not know the page length in advance. Otherwise
    // the length is bytes per line times lines, so 3000 × 4000 gives 12,000,000.
    return p.lines < 0 ? -1 : qint64(p.bytes_per_line) * p.lines;
}

// Reads every frame of one page. Runs on a thread of its own; the counters are read by the caller.
void readPage(SANE_Handle handle, ScanResult& result, std::atomic<qint64>& done, std::atomic<qint64>& total) {
    // One 64 KiB buffer is reused for every sane_read of every frame.
    std::vector<SANE_Byte> buffer(size_t(64) * 1024);
    for (;;) {
        // Each frame starts with its own sane_start. The second and third frames of a three-pass
        // scan go through this loop again.
        SANE_Status status = sane_start(handle);
        if (status != SANE_STATUS_GOOD) {
            result.status = status;
            return;
        }
        result.started = true;
        ScannerFrame frame;
        status = sane_get_parameters(handle, &frame.parameters);
        if (status != SANE_STATUS_GOOD) {
            result.status = status;
            return;
        }
        const SANE_Parameters& p = frame.parameters;
        const bool threePass =
            p.format == SANE_FRAME_RED || p.format == SANE_FRAME_GREEN || p.format == SANE_FRAME_BLUE;
        const qint64 bytes = frameBytes(p);
        // For three passes, total counts this frame and the ones still to come. The red frame (0
        // kept) gives 0 + 3b, and the green one (1 kept, done = b) gives b + 2b, so total stays
        // 3b. An unknown length sets -1.
        total = bytes < 0 ? -1 : done + bytes * (threePass ? 3 - qint64(result.frames.size()) : 1);
        if (bytes > 0)
            frame.data.reserve(bytes);
        for (;;) {
            SANE_Int length = 0;
            status = sane_read(handle, buffer.data(), SANE_Int(buffer.size()), &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                result.status = status;
                return;
            }
            frame.data.append(reinterpret_cast<const char*>(buffer.data()), length);
            // done is an atomic counter that the calling thread reads for its progress reports.
            done += length;
        }
        const bool last = p.last_frame != 0;
        result.frames.push_back(std::move(frame));
        // No more than three frames are read, even from a device that never sets last_frame.
        if (last || result.frames.size() >= 3)
            return;
    }
}

} // namespace

ScannerDevice::ScannerDevice(const QString& deviceName, const QString& productName)
    : m_productName(productName) {
    SANE_Handle handle = nullptr;
    const SANE_Status status = sane_open(deviceName.toLocal8Bit().constData(), &handle);
    // m_handle is set only after a successful open. When the constructor throws, the destructor
    // never runs, so sane_close is never called without a handle.
    if (status != SANE_STATUS_GOOD)
        throw base::AppError(QStringLiteral("Le scanner « %1 » ne peut pas être ouvert : %2.")
                                 .arg(productName, ScannerStatusText(status)));
    m_handle = handle;
}

ScannerDevice::~ScannerDevice() {
    sane_close(handleOf(m_handle));
}

QList<ScannerOption> ScannerDevice::options() const {
    QList<ScannerOption> list;
    SANE_Int count = 0;
    // Option 0 holds the number of options, so the real settings are indexes 1 to count - 1.
    if (sane_control_option(handleOf(m_handle), 0, SANE_ACTION_GET_VALUE, &count, nullptr) !=
        SANE_STATUS_GOOD)
        return list;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handleOf(m_handle), i);
        if (d == nullptr || d->type == SANE_TYPE_GROUP || d->type == SANE_TYPE_BUTTON)
            continue;
        // A non-string option larger than one word is an array of values.
        if (d->type != SANE_TYPE_STRING && d->size != SANE_Int(sizeof(SANE_Word)))
            continue; // tables of values (gamma curves) are not edited by hand
        ScannerOption option;
        option.index = i;
        option.name = QString::fromLatin1(d->name ? d->name : "");
        option.title = translated(d->title);
        option.description = translated(d->desc);
        option.unit = unitText(d->unit);
        option.kind = d->type == SANE_TYPE_BOOL    ? ScannerOption::Kind::Bool
                      : d->type == SANE_TYPE_INT   ? ScannerOption::Kind::Int
                      : d->type == SANE_TYPE_FIXED ? ScannerOption::Kind::Fixed
                                                   : ScannerOption::Kind::Text;
        // Inactive or read-only options are still listed, with these flags cleared.
        option.active = SANE_OPTION_IS_ACTIVE(d->cap);
        option.settable = SANE_OPTION_IS_SETTABLE(d->cap);
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST)
            for (const SANE_String_Const* s = d->constraint.string_list; *s; ++s)
                option.choices << QString::fromLocal8Bit(*s);
        else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST)
            for (SANE_Int w = 1; w <= d->constraint.word_list[0]; ++w)
                option.choices << wordText(d->constraint.word_list[w], d->type);
        else if (d->constraint_type == SANE_CONSTRAINT_RANGE) {
            option.hasRange = true;
            const bool fixed = d->type == SANE_TYPE_FIXED;
            option.minimum = fixed ? SANE_UNFIX(d->constraint.range->min) : d->constraint.range->min;
            option.maximum = fixed ? SANE_UNFIX(d->constraint.range->max) : d->constraint.range->max;
        }
        if (option.active && (d->cap & SANE_CAP_SOFT_DETECT)) {
            // The buffer is at least one word, plus one zeroed byte, so a string that fills all of
            // d->size still ends with a NUL.
            std::vector<char> value(size_t(qMax<SANE_Int>(d->size, sizeof(SANE_Word))) + 1, 0);
            if (sane_control_option(handleOf(m_handle), i, SANE_ACTION_GET_VALUE, value.data(), nullptr) ==
                SANE_STATUS_GOOD) {
                SANE_Word word = 0;
                // memcpy reads the word without depending on how the char buffer is aligned.
                std::memcpy(&word, value.data(), sizeof word);
                switch (option.kind) {
                case ScannerOption::Kind::Bool:
                    option.value = word != SANE_FALSE;
                    break;
                case ScannerOption::Kind::Int:
                    option.value = int(word);
                    break;
                case ScannerOption::Kind::Fixed:
                    option.value = SANE_UNFIX(word);
                    break;
                case ScannerOption::Kind::Text:
                    option.value = QString::fromLocal8Bit(value.data());
                    break;
                }
            }
        }
        list << option;
    }
    return list;
}

void ScannerDevice::setOption(int index, const QVariant& value) {
    const SANE_Option_Descriptor* d = sane_get_option_descriptor(handleOf(m_handle), index);
    if (d == nullptr)
        throw base::AppError(
            QStringLiteral("Le scanner « %1 » n'a pas de réglage numéro %2.").arg(m_productName).arg(index));
    std::vector<char> buffer(size_t(qMax<SANE_Int>(d->size, sizeof(SANE_Word))) + 1, 0);
    SANE_Word word = 0;
    bool valid = true;
    switch (d->type) {
    case SANE_TYPE_BOOL:
        word = value.toBool() ? SANE_TRUE : SANE_FALSE;
        break;
    case SANE_TYPE_INT:
        // Numbers go through text, so "42" and " 42 " are both accepted, and a non-number throws
        // before anything is sent.
        word = value.toString().trimmed().toInt(&valid);
        break;
    case SANE_TYPE_FIXED: {
        const double number =
            value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&valid);
        word = SANE_FIX(number);
        break;
    }
    case SANE_TYPE_STRING: {
        const QByteArray text = value.toString().toLocal8Bit();
        // The string must fit in d->size with its terminating NUL, so a size of 8 takes at most 7
        // bytes. Anything longer throws below.
        valid = text.size() < d->size;
        std::memcpy(buffer.data(), text.constData(), size_t(qMin<qsizetype>(text.size(), d->size - 1)));
        break;
    }
    default:
        // Group, button and any other type cannot take a value.
        valid = false;
    }
    const QString title = translated(d->title);
    if (!valid)
        throw base::AppError(QStringLiteral("Le scanner « %1 » n'accepte pas « %2 » pour le réglage « %3 ».")
                                 .arg(m_productName, value.toString(), title));
    if (d->type != SANE_TYPE_STRING)
        std::memcpy(buffer.data(), &word, sizeof word);
    const SANE_Status status =
        sane_control_option(handleOf(m_handle), index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
    if (status != SANE_STATUS_GOOD)
        throw base::AppError(QStringLiteral("Le scanner « %1 » refuse « %2 » pour le réglage « %3 » : %4.")
                                 .arg(m_productName, value.toString(), title, ScannerStatusText(status)));
}

void ScannerDevice::setOption(const QString& name, const QVariant& value) {
    // The search covers the list that options() returns, which leaves out groups, buttons and
    // array options, so setting those by name throws. The first option with a matching name is
    // used.
    for (const ScannerOption& option : options())
        if (option.name == name)
            return setOption(option.index, value);
    throw base::AppError(
        QStringLiteral("Le scanner « %1 » n'a pas de réglage « %2 ».").arg(m_productName, name));
}

QImage ScannerDevice::scan(const Progress& progress) {
    ScanResult result;
    std::atomic<qint64> done{0};
    // total starts at -1 (unknown), and both counters are shared between the reading thread and
    // the progress lambda.
    std::atomic<qint64> total{-1};
    SANE_Handle handle = handleOf(m_handle);
    RunWhilePainting(
        [&] {
            try {
                readPage(handle, result, done, total);
            } catch (const std::bad_alloc&) { // a page larger than the memory left
                result.frames.clear();
                result.status = SANE_STATUS_NO_MEM;
            }
        },
        [&] {
            if (progress)
                progress(done, total);
        });
    // Ends the page (and any page the device would send next): one scan gives one page.
    sane_cancel(handle);
    if (progress)
        progress(done, done);

    // A cancel at the device is not an error: the caller gets a null picture.
    if (result.status == SANE_STATUS_CANCELLED)
        return QImage();
    if (result.status != SANE_STATUS_GOOD)
        throw base::AppError(
            (result.started ? QStringLiteral("La numérisation avec le scanner « %1 » a échoué : %2.\r"
                                             "Aucune image n'a été prise.")
                            : QStringLiteral("Le scanner « %1 » ne peut pas commencer la numérisation : %2."))
                .arg(m_productName, ScannerStatusText(result.status)));
    return PictureFromFrames(result.frames, m_productName);
}

} // namespace imaging
