#pragma once

#include "ttransport.h"

#include <atomic>
#include <memory>

class TRadioLine;
class TVirtualRadio;

// The virtual radio in this process, on a line paced at the real rate or unpaced. The
// radio outlives the transport, so a test can look at it afterwards and a virtual port
// can keep it in a state file, saved when the transport closes.
class TVirtualTransport : public TTransport
{
public:
    // `cable`, when given, is shared by every transport to the same radio: like a serial
    // port, a virtual port can be open only once at a time.
    TVirtualTransport(std::shared_ptr<TVirtualRadio> radio, bool paced,
                      const QString &stateFile = QString(),
                      std::shared_ptr<std::atomic<bool>> cable = nullptr);
    ~TVirtualTransport() override;

    bool Open() override;
    void Close() override;
    TIo Write(const QByteArray &bytes) override;
    TIo Read(QByteArray &into, const QDeadlineTimer &deadline,
             const TSessionControl &control) override;
    void Flush() override;
    bool Drain(const QDeadlineTimer &deadline, const TSessionControl &control) override;
    TPortError OpenError() const override { return m_openError; }
    QString ErrorText() const override { return m_error; }

private:
    void HangUp();

    std::shared_ptr<TVirtualRadio> m_radio;
    bool m_paced;
    QString m_stateFile;
    std::shared_ptr<std::atomic<bool>> m_cable;
    std::unique_ptr<TRadioLine> m_line;
    TPortError m_openError = TPortError::None;
    QString m_error;
};
