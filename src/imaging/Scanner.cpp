/*
 * Finds SANE scanners and scans pages with them. Each public function builds a SaneSession on the
 * stack. The session takes the program-wide library mutex, runs sane_init and sane_get_devices,
 * and on destruction calls sane_exit, releasing the mutex only after that, so library calls from
 * different threads never overlap. ScanImage picks a device from the session's list, opens it as a
 * ScannerDevice, lets the caller edit its settings, and scans one page while the session is still
 * open.
 */
#include "imaging/Scanner.h"

#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "imaging/ScannerDevice.h"
#include "imaging/ScannerWork.h"

#include <sane/sane.h>

#include <mutex>
#include <vector>

namespace imaging {

namespace {

// device is the name that sane_open takes. product is the vendor and model joined, which
// ListTwainSources shows and ScanImage compares with source.
struct DeviceName {
    QString device;  // "test:0"
    QString product; // "Noname frontend-tester"
};

// One program, one scanner library: the sessions of different threads take turns.
std::mutex& libraryTurn() {
    // A function-local static is built once, on first use, and C++11 makes that initialisation
    // thread-safe.
    static std::mutex turn;
    return turn;
}

// The scanner library from construction to destruction, and the devices it found.
class SaneSession {
  public:
    // Looking for scanners may take seconds (network scanners): the window keeps painting meanwhile.
    SaneSession() : m_turn(libraryTurn()) {
        RunWhilePainting([this] { start(); });
    }
    ~SaneSession() {
        if (m_started)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;

    bool started() const { return m_started; }
    const std::vector<DeviceName>& devices() const { return m_devices; }

  private:
    void start() {
        SANE_Int version = 0;
        // When sane_init fails, m_devices stays empty, and every caller treats that as having no
        // scanner.
        m_started = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
        if (!m_started)
            return;
        const SANE_Device** list = nullptr;
        if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || list == nullptr)
            return;
        for (const SANE_Device** d = list; *d != nullptr; ++d) {
            // A null vendor, model or name becomes an empty string. The join is trimmed again
            // afterwards, so vendor "" with model "X" gives "X", and two empty parts give "".
            const QString vendor = QString::fromLocal8Bit((*d)->vendor ? (*d)->vendor : "").trimmed();
            const QString model = QString::fromLocal8Bit((*d)->model ? (*d)->model : "").trimmed();
            m_devices.push_back({QString::fromLocal8Bit((*d)->name ? (*d)->name : ""),
                                 (vendor + QLatin1Char(' ') + model).trimmed()});
        }
    }

    // Declared first, so the mutex is locked before start runs. Members are destroyed after the
    // destructor body, so the mutex is unlocked only after sane_exit.
    std::lock_guard<std::mutex> m_turn;
    bool m_started = false;
    std::vector<DeviceName> m_devices;
};

} // namespace

bool IsTwainAvailable() {
    const SaneSession session;
    const auto& devices = session.devices();
    // Two devices count even if both names are empty. A single device whose vendor and model are
    // both empty gives false.
    return session.started() && !devices.empty() &&
           (devices.size() > 1 || !devices.front().product.isEmpty());
}

QStringList ListTwainSources() {
    const SaneSession session;
    QStringList names;
    for (const DeviceName& device : session.devices())
        names << device.product;
    return names;
}

QImage ScanImage(const QString& source, bool showOptions, const ScanHooks& hooks) {
    const SaneSession session;
    if (!session.started() || session.devices().empty()) {
        base::dialogs().message(base::MessageKind::Plain,
                                base::GetText(QStringLiteral("EnterDocument"), QStringLiteral("Message1"),
                                              QStringLiteral("Chargement Twain impossible.|Vérifiez que les "
                                                             "pilotes Twain ont bien été installés.")));
        return QImage();
    }
    // If nothing matches, the first device listed is used. When several devices match, the first
    // one wins.
    const DeviceName* chosen = &session.devices().front();
    for (const DeviceName& device : session.devices())
        if (device.product == source || device.device == source) {
            chosen = &device;
            break;
        }
    // Declared after session, so it is closed before sane_exit runs and while the mutex is still
    // held. chosen points into the session's vector, which lives longer than device.
    ScannerDevice device(chosen->device, chosen->product);
    // Short-circuit order means the hook runs only when options were asked for, a hook is set and
    // the device has at least one setting. A false from the hook ends the call before anything is
    // scanned.
    if (showOptions && hooks.editOptions && !device.options().isEmpty() && !hooks.editOptions(device))
        return QImage();
    return device.scan(hooks.progress);
}

} // namespace imaging
