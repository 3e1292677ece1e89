#include "tfsetlanguage.h"

#include "common/tags.h"
#include "common/translateform.h"
#include "startup.h"
#include "tapp.h"
#include "tsysinfo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfSetLanguage::TfSetLanguage(QWidget *parent)
    : QDialog(parent), lbName(new QLabel(QStringLiteral("语言模式："), this)),
      cbLanguage(new QComboBox(this)), Language(new QListWidget(this)),
      btnOk(new QPushButton(QStringLiteral("确定(&O)"), this)),
      btnCancel(new QPushButton(QStringLiteral("取消(&C)"), this))
{
    setObjectName(QStringLiteral("fSetLanguage"));
    setWindowTitle(QStringLiteral("语言设置"));
    lbName->setObjectName(QStringLiteral("lbName"));
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    Language->setObjectName(QStringLiteral("Language"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    SetTag(cbLanguage, -2);
    SetTag(Language, -2);
    Language->hide();
    cbLanguage->setMinimumWidth(150);

    auto *row = new QHBoxLayout;
    row->addWidget(lbName);
    row->addWidget(cbLanguage, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));

    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfSetLanguage::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSetLanguage::showEvent(QShowEvent *event)
{
    if (!m_loaded) LoadLists();
    m_loaded = true;
    QDialog::showEvent(event);
}

void TfSetLanguage::LoadLists()
{
    cbLanguage->clear();
    Language->clear();
    QStringList displayNames, fileNames;
    LoadLanguageList(App().Doc.All, SysInfoPath(), displayNames, fileNames);
    cbLanguage->addItems(displayNames);
    Language->addItems(fileNames);
    TranslateOnShow(this, false);
    cbLanguage->setCurrentIndex(App().Doc.All.LanguageIndex);
    m_changed = false;
}

void TfSetLanguage::Confirm()
{
    TALL &all = App().Doc.All;
    const int index = cbLanguage->currentIndex();
    // A display name without a file name behind it (the two lists of SysInfo.Ini differ in
    // length) cannot be switched to.
    if (index >= 0 && index != all.LanguageIndex && index < Language->count()) {
        m_changed = true;
        all.LanguageName = Language->item(index)->text();
        all.LanguageIndex = index;
    }
    accept();
}
