#pragma once

#include "imaging/ScannerOption.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace imaging {

// An open scanner (a SANE device). Lives inside the scanning session that found it (see Scanner.h).
class ScannerDevice {
  public:
    // Opens the device by its SANE name ("test:0"); productName is what messages call it. Throws AppError.
    ScannerDevice(const QString& deviceName, const QString& productName);
    ~ScannerDevice();
    ScannerDevice(const ScannerDevice&) = delete;
    ScannerDevice& operator=(const ScannerDevice&) = delete;

    const QString& productName() const { return m_productName; }

    // The settings as the device reports them now (a change to one may change the others).
    QList<ScannerOption> options() const;
    // Gives a setting a new value, by index or by name; the device may round it to what it can do.
    // Throws AppError (in French) when the device refuses it.
    void setOption(int index, const QVariant& value);
    void setOption(const QString& name, const QVariant& value);

    // Told now and then, on the calling thread, how many bytes of the page came in and how many are
    // expected (-1 when the device does not know the page's length yet).
    using Progress = std::function<void(qint64 done, qint64 total)>;
    // Scans one page into a picture in the working format. The device is read on a thread of its own
    // while the calling thread keeps processing window messages (not user input) and reports progress.
    // Returns a null picture when the scan was cancelled at the device; throws AppError (in French) when
    // the device fails or goes away during the scan, and then nothing of the page is returned.
    QImage scan(const Progress& progress = {});

  private:
    void* m_handle = nullptr; // SANE_Handle
    QString m_productName;
};

} // namespace imaging
