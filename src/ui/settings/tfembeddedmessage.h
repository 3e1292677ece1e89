#pragma once

#include "tsettingsdialog.h"

// The two embedded message texts of TOther: what the radio's display can show, 32
// characters each.
class TfEmbeddedMessage : public TSettingsDialog
{
    Q_OBJECT
public:
    TfEmbeddedMessage(TDocumentEditor &editor, const TAppSettings &settings,
                      QWidget *parent = nullptr);
};
