/*
 * Lays out every field of the additional-functions table in one grid starting at row 0, stretches
 * the control column, and puts the OK/Cancel row below. All loading and storing is left to the
 * base dialog.
 */
#include "tftackfun.h"

#include <QGridLayout>
#include <QVBoxLayout>

TfTackFun::TfTackFun(TDocumentEditor &editor, const TAppSettings &settings, QWidget *parent)
    : TSettingsDialog(AdditionalFunctionsForm(), 26, editor, settings, parent)
{
    // One row per list, in table order.
    auto *grid = new QGridLayout;
    Fields().AddRemainingRows(grid, this, 0);
    grid->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());
}
