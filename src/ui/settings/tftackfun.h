#pragma once

#include "tsettingsdialog.h"

// Additional functions (TTackFun): six fixed lists whose item index is the stored value.
class TfTackFun : public TSettingsDialog
{
    Q_OBJECT
public:
    TfTackFun(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent = nullptr);
};
