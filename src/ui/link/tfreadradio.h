#pragma once

#include "tlinkresult.h"
#include "tradiodialog.h"

class QProgressBar;
class QPushButton;

// The read dialog: OK wakes the radio and reads its whole memory. A completed read is not
// taken over here: the main window looks at ReadOk after exec and runs TransferReadData
// with ReadResult. A read that failed, part way or not, leaves the document as it was: the
// user's unsaved table is worth more than a part of the radio's.
class TfReadRadio : public TRadioDialog
{
    Q_OBJECT
public:
    TfReadRadio(TDocument &doc, const TAppSettings &settings, QWidget *parent = nullptr);

    bool ReadOk() const { return m_readOk; }
    const TLinkResult &ReadResult() const { return m_result; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void StartTransfer();
    void ReadFinished(const TLinkResult &result);
    void ReadFailed(const TLinkResult &result);

    QProgressBar *m_progress;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    TLinkResult m_result;
    bool m_readOk = false;
};
