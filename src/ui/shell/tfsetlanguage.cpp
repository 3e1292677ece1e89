/*
 * Shows the language display names in a combo box and keeps their file base names in a hidden list
 * at the same indexes. Both lists are filled once, on the first show. OK writes the chosen file
 * name and index into the settings only when another language with a file name behind it was
 * chosen, and Changed() then reports true.
 */
#include "tfsetlanguage.h"

#include "common/named.h"
#include "common/tags.h"
#include "common/translateform.h"
#include "tappsettings.h"
#include "tsysinfo.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TfSetLanguage::TfSetLanguage(TAppSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings),
      m_languageCaption(Named(new QLabel(QStringLiteral("语言模式："), this), "lbName")),
      m_languageBox(Named(new QComboBox(this), "cbLanguage")),
      m_fileNames(Named(new QListWidget(this), "Language")),
      m_okButton(Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk")),
      m_cancelButton(Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel"))
{
    setObjectName(QStringLiteral("fSetLanguage"));
    setWindowTitle(QStringLiteral("语言设置"));
    SetTag(m_languageBox, -2);
    SetTag(m_fileNames, -2);
    // The list only pairs an index with a file name and is never shown.
    m_fileNames->hide();
    m_languageBox->setMinimumWidth(150);

    auto *row = new QHBoxLayout;
    row->addWidget(m_languageCaption);
    row->addWidget(m_languageBox, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));

    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &TfSetLanguage::Confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TfSetLanguage::showEvent(QShowEvent *event)
{
    // Loading only once keeps the choice made before the dialog was hidden and shown again.
    if (!m_loaded) LoadLists();
    m_loaded = true;
    QDialog::showEvent(event);
}

void TfSetLanguage::LoadLists()
{
    m_languageBox->clear();
    m_fileNames->clear();
    QStringList displayNames, fileNames;
    LoadLanguageList(m_settings, m_settings.SysInfoFile(), displayNames, fileNames);
    m_languageBox->addItems(displayNames);
    m_fileNames->addItems(fileNames);
    TranslateOnShow(this, m_settings, false);
    // The language now in use starts selected.
    m_languageBox->setCurrentIndex(m_settings.LanguageIndex);
    m_changed = false;
}

void TfSetLanguage::Confirm()
{
    TAppSettings &settings = m_settings;
    // For example, with three display names but two file names, choosing index 2 changes nothing.
    const int index = m_languageBox->currentIndex();
    // A display name without a file name behind it (the two lists of SysInfo.Ini differ in
    // length) cannot be switched to.
    if (index >= 0 && index != settings.LanguageIndex && index < m_fileNames->count()) {
        m_changed = true;
        settings.LanguageName = m_fileNames->item(index)->text();
        settings.LanguageIndex = index;
    }
    // The dialog is accepted even when nothing changed; Changed() tells the two cases apart.
    accept();
}
