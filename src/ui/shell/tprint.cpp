#include "tprint.h"

#include "settings/tfcansel.h"
#include "settings/tfdtmf.h"
#include "settings/tffleetsync.h"
#include "settings/tfscaninfo.h"
#include "settings/tftackfun.h"
#include "settings/tftestfrequency.h"

namespace
{

template <class TForm, void (TForm::*AddRows)(QVector<TReportRow> &)>
void AddRowsOf(QVector<TReportRow> &rows)
{
    TForm form;
    (form.*AddRows)(rows);
}

} // namespace

void TPrint::CollectSettingsRows(QVector<TReportRow> &rows) const
{
    AddRowsOf<TfCanSel, &TfCanSel::AddOptionsReportRows>(rows);
    AddRowsOf<TfTackFun, &TfTackFun::AddTackFunReportRows>(rows);
    AddRowsOf<TfScanInfo, &TfScanInfo::AddScanReportRows>(rows);
    AddRowsOf<TfDTMF, &TfDTMF::AddDtmfReportRows>(rows);
    AddRowsOf<TfFleetSync, &TfFleetSync::AddMskReportRows>(rows);
    AddRowsOf<TfTestFrequency, &TfTestFrequency::AddTestFrequencyReportRows>(rows);
}
