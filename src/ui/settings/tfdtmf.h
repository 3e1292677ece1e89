#pragma once

#include "tsettingsdialog.h"

class QTabWidget;
class TSettingsGrid;

// DTMF (TCDTMF): how the radio sends and decodes DTMF digits, and the eight auto-dial
// memories.
class TfDTMF : public TSettingsDialog
{
    Q_OBJECT
public:
    TfDTMF(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent = nullptr);

protected:
    void Load() override;
    void Store(TSettings &settings) override;

private:
    QWidget *NewPage(const char *name);
    void BuildEncodePage(QWidget *page);
    void BuildDecodePage(QWidget *page);
    void BuildAutoDialPage(QWidget *page);

    QTabWidget *m_pages;
    TSettingsGrid *m_memories;
};
