#include "tfmodel.h"

#include "common/tags.h"
#include "common/translateform.h"
#include "tapp.h"
#include "tmaclist.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

void SelectTextOrFirst(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

TfModel::TfModel(QWidget *parent)
    : QDialog(parent), Label1(new QLabel(QStringLiteral("机型："), this)),
      cbCopmut(new QComboBox(this)), Label2(new QLabel(QStringLiteral("频段："), this)),
      cbPd(new QComboBox(this)), btnOk(new QPushButton(QStringLiteral("确定(&O)"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消(&C)"), this))
{
    setObjectName(QStringLiteral("fModel"));
    setWindowTitle(QStringLiteral("机型选择"));
    Label1->setObjectName(QStringLiteral("Label1"));
    cbCopmut->setObjectName(QStringLiteral("cbCopmut"));
    Label2->setObjectName(QStringLiteral("Label2"));
    cbPd->setObjectName(QStringLiteral("cbPd"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Models and bands are data: no language file renames them.
    SetTag(cbCopmut, -2);
    SetTag(cbPd, -2);
    cbCopmut->setMinimumWidth(160);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cbCopmut, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(cbPd, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbCopmut, &QComboBox::activated, this, &TfModel::ModelChanged);
}

QString TfModel::ModelChoice() const
{
    return cbCopmut->currentText();
}

QString TfModel::BandChoice() const
{
    return cbPd->currentText();
}

void TfModel::showEvent(QShowEvent *event)
{
    if (!m_loaded) LoadFromState();
    m_loaded = true;
    QDialog::showEvent(event);
}

void TfModel::LoadFromState()
{
    TranslateOnShow(this, false);
    const TALL &all = App().Doc.All;
    QStringList names;
    MacList().FillNames(names);
    cbCopmut->clear();
    cbCopmut->addItems(names);
    SelectTextOrFirst(cbCopmut, all.ModelName);
    ModelChanged();
    SelectTextOrFirst(cbPd, all.BandText);
}

void TfModel::ModelChanged()
{
    cbPd->clear();
    const TMacType *model = MacList().FindByName(cbCopmut->currentText());
    if (!model) return;
    cbPd->addItems(model->Bands);
    SelectTextOrFirst(cbPd, model->DefaultBand);
}
