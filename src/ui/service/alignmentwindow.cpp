#include "alignmentwindow.h"

#include "tftesttx.h"

QDialog *NewAlignmentWindow(TTestModeController &controller, const TAppSettings &settings, int item,
                            const QString &caption, const QString &rx, const QString &tx,
                            QWidget *parent)
{
    return new TfTestTx(controller, settings, item, caption, rx, tx, parent);
}
