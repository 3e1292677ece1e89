/*
 * Hides the concrete alignment window behind a plain QDialog, so callers depend on nothing else.
 */
#include "alignmentwindow.h"

#include "tftesttx.h"

QDialog *NewAlignmentWindow(TTestModeController &controller, const TDocument &doc, int item,
                            const QString &caption, const QString &rx, const QString &tx,
                            QWidget *parent)
{
    return new TfTestTx(controller, doc, item, caption, rx, tx, parent);
}
