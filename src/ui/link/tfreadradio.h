#pragma once

#include "tlinkresult.h"
#include "tradiodialog.h"

class QProgressBar;
class QPushButton;

// The read dialog: OK wakes the radio and reads its whole memory. A completed read is not
// taken over here: the main window looks at ReadOk after exec and runs TransferReadData
// with ReadResult, or runs NewData when NeedsNewData (closed after part of the memory).
class TfReadRadio : public TRadioDialog
{
    Q_OBJECT
public:
    explicit TfReadRadio(QWidget *parent = nullptr);

    bool ReadOk() const { return m_readOk; }
    const TLinkResult &ReadResult() const { return m_result; }
    bool NeedsNewData() const { return m_needsNewData; }

    // A progress bar strictly between its ends: the read stopped part way.
    static bool StoppedPartWay(int value, int minimum, int maximum);

    QProgressBar *pBar;
    QPushButton *btnOk;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;
    void Closing() override;

private:
    void StartTransfer();
    void ReadFinished(const TLinkResult &result);
    void ReadFailed(const TLinkResult &result);

    TLinkResult m_result;
    bool m_readOk = false;
    bool m_needsNewData = false;
};
