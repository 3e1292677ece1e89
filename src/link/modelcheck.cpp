/*
 * Classifies the radio found against the current model: Unknown when the catalogue lacks the code,
 * Same on equal codes, otherwise by channel count.
 */
#include "modelcheck.h"

#include "tmaclist.h"

TModelCheck CheckRadioModel(const TMacList &catalogue, const QString &radioCode,
                            const TMacType &current)
{
    const TMacType *radio = catalogue.FindByCode(radioCode);
    if (!radio) return TModelCheck::Unknown;
    if (radio->Code == current.Code) return TModelCheck::Same;
    return radio->ChannelCount == current.ChannelCount ? TModelCheck::SameSize
                                                       : TModelCheck::Differs;
}
