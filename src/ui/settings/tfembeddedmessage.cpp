#include "tfembeddedmessage.h"

#include "dialogwidgets.h"
#include "tapp.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVBoxLayout>

TfEmbeddedMessage::TfEmbeddedMessage(QWidget *parent)
    : TSettingsDialog("fEmbeddedMessage", QStringLiteral("嵌入信息"), 19, parent),
      edEMA(NewEdit(this, "edEMA", 32, TKeySet::Message, false)),
      edEMB(NewEdit(this, "edEMB", 32, TKeySet::Message, false))
{
    // Room for a whole message of wide letters.
    const int width = edEMA->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('W'))) + 16;
    edEMA->setMinimumWidth(width);
    edEMB->setMinimumWidth(width);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(edEMA);
    layout->addWidget(edEMB);
    layout->addSpacing(8);
    layout->addLayout(ButtonRow());
}

void TfEmbeddedMessage::Load()
{
    const TOther &other = Doc().Settings.Other;
    edEMA->setText(other.EMA);
    edEMB->setText(other.EMB);
}

void TfEmbeddedMessage::Store()
{
    TOther &other = Doc().Settings.Other;
    other.EMA = edEMA->text();
    other.EMB = edEMB->text();
}
