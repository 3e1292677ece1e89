/*
 * Builds the embedded-message dialog: two line edits from the form, edEMA and edEMB, stacked above
 * the button row in a fixed-size window.
 */
#include "tfembeddedmessage.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVBoxLayout>

TfEmbeddedMessage::TfEmbeddedMessage(TDocumentEditor &editor, const TAppSettings &settings,
                                     QWidget *parent)
    : TSettingsDialog(EmbeddedMessageForm(), 19, editor, settings, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (const char *name : {"edEMA", "edEMB"}) {
        auto *edit = Fields().Make<QLineEdit>(this, name);
        // Room for a whole message of wide letters.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('W'))) +
                              16);
        layout->addWidget(edit);
    }
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());
}
