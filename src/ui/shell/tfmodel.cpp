/*
 * A modal dialog for choosing a model and a band. On the first show it lists every model from
 * MacList and selects the current model and band from the TALL state it was given. Picking another
 * model refills the bands with that model's bands and selects its default band. After accept, the
 * caller reads ModelChoice and BandChoice; SelectTextOrFirst is shared with the main window.
 */
#include "tfmodel.h"

#include "common/named.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "tall.h"
#include "tmaclist.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Matches exactly and case-sensitively. If the text is missing the first item is selected, and an
// empty box gets -1. For the items "A" and "B", the text "b" selects index 0.
void SelectTextOrFirst(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
}

TfModel::TfModel(const TALL &all, const TAppSettings &settings, QWidget *parent)
    : QDialog(parent), m_all(all), m_settings(settings),
      m_modelCaption(Named(new QLabel(QStringLiteral("机型："), this), "Label1")),
      m_modelBox(Named(new QComboBox(this), "cbCopmut")),
      m_bandCaption(Named(new QLabel(QStringLiteral("频段："), this), "Label2")),
      m_bandBox(Named(new QComboBox(this), "cbPd")),
      m_okButton(Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk")),
      m_cancelButton(Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel"))
{
    setObjectName(QStringLiteral("fModel"));
    setWindowTitle(QStringLiteral("机型选择"));
    // Models and bands are data: no language file renames them.
    SetTag(m_modelBox, -2);
    SetTag(m_bandBox, -2);
    m_modelBox->setMinimumWidth(160);

    auto *grid = new QGridLayout;
    grid->addWidget(m_modelCaption, 0, 0);
    grid->addWidget(m_modelBox, 0, 1);
    grid->addWidget(m_bandCaption, 1, 0);
    grid->addWidget(m_bandBox, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // A fixed size, at least 300 wide.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only on the user's picks, not on setCurrentIndex, which is why LoadFromState
    // calls ModelChanged itself.
    connect(m_modelBox, &QComboBox::activated, this, &TfModel::ModelChanged);
}

QString TfModel::ModelChoice() const
{
    return m_modelBox->currentText();
}

QString TfModel::BandChoice() const
{
    return m_bandBox->currentText();
}

void TfModel::showEvent(QShowEvent *event)
{
    // Loaded only on the first show, so showing the dialog again keeps the user's picks.
    if (!m_loaded) LoadFromState();
    m_loaded = true;
    QDialog::showEvent(event);
}

void TfModel::LoadFromState()
{
    TranslateOnShow(this, m_settings, false);
    const TALL &all = m_all;
    QStringList names;
    MacList().FillNames(names);
    m_modelBox->clear();
    m_modelBox->addItems(names);
    // Order matters: the model first, then ModelChanged fills its bands, then the current band is
    // selected. If the current band is not among them, the last call selects the first band.
    SelectTextOrFirst(m_modelBox, all.ModelName);
    ModelChanged();
    SelectTextOrFirst(m_bandBox, all.BandText);
}

void TfModel::ModelChanged()
{
    m_bandBox->clear();
    const TMacType *model = MacList().FindByName(m_modelBox->currentText());
    // An unknown name leaves the band list empty.
    if (!model) return;
    m_bandBox->addItems(model->Bands);
    SelectTextOrFirst(m_bandBox, model->DefaultBand);
}
