/*
 * Turns a QLineEdit into a frequency field: right-aligned, at most twelve characters, digits and
 * points only, with `commit` run on Enter and on editingFinished.
 */
#include "freqedit.h"

#include "tkeyfilter.h"

#include <QLineEdit>

void SetupFrequencyEdit(QLineEdit *edit, std::function<void()> commit)
{
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Eight digits and a point: 999.99999 MHz.
    edit->setMaxLength(12);
    auto *filter = new TKeyFilter(QStringLiteral("0123456789."), edit);
    filter->onEnter = commit;
    edit->installEventFilter(filter);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, commit);
}
