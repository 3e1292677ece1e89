#pragma once

#include "record.h"
#include "ttransport.h"

#include <QMetaType>
#include <QString>
#include <QVector>

// How a session ended. The dialogs and the command line turn these into their messages.
enum class TLinkOutcome {
    Success,
    Timeout,       // an answer did not come in time (the radio is silent or stopped answering)
    LineError,     // the port reported an error while the session ran
    PortError,     // the port cannot be opened
    AckRefused,    // the radio answered an acknowledge with something else
    ModelUnknown,  // the radio's model code is not in the catalogue
    ModelSameSize, // write: another catalogued model with the same channel count, not forced
    ModelDiffers,  // write: another catalogued model with another channel count
    BadDocument,   // write: a stored text does not convert; nothing was sent
    Cancelled,
};

// Where in the conversation it ended.
enum class TLinkStage {
    Open,
    WakeUp,
    Identification,
    Acknowledge,
    Read,
    Write,
    SerialNumber,
    Version,
    End,
};

struct TLinkResult {
    TLinkOutcome Outcome = TLinkOutcome::Cancelled;
    TLinkStage Stage = TLinkStage::Open;
    int Address = -1;   // the memory address of the block or record concerned
    QString RadioCode;  // the model code the radio reported
    int BandIndex = -1; // and its band index
    TPortError PortProblem = TPortError::None;
    QString ErrorText;      // the port's own words
    bool Restarted = false; // a first line error was followed by the silent restart
    qint64 BytesSent = 0;
    qint64 BytesReceived = 0;

    // Read: every record of the model's image, 0xFF where nothing was read (also after a
    // failure, for a caller that wants to see how far it got); RecordsRead counts the
    // records that came in.
    QVector<TRecord> Image;
    int RecordsRead = 0;
    // Write: the commands the radio acknowledged.
    int CommandsWritten = 0;

    // Identification: the texts the dialog shows (empty after a failure). A write that
    // identifies its radio fills them as well, and Identified once all four came in: they
    // stay when the write fails later.
    QString ModelName;
    QString BandText;
    QString SerialNumber;
    QString Version;
    bool Identified = false;

    bool Ok() const { return Outcome == TLinkOutcome::Success; }
    // Who the radio is, as an identification that went through reports it.
    TLinkResult Identity() const
    {
        TLinkResult id;
        id.Outcome = TLinkOutcome::Success;
        id.RadioCode = RadioCode;
        id.BandIndex = BandIndex;
        id.ModelName = ModelName;
        id.BandText = BandText;
        id.SerialNumber = SerialNumber;
        id.Version = Version;
        id.Identified = true;
        return id;
    }
};

Q_DECLARE_METATYPE(TLinkResult)
