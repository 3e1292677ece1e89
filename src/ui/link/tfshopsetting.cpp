/*
 * Edits the address of the shop record. Test opens the record named in the field, or the default
 * record when the field is empty, and returns either the reason it failed or the address the store
 * shows. OK runs Confirm. Confirm accepts an empty field, and any other text only when
 * ParseShopUrl accepts it; otherwise it shows the reason and keeps the dialog open.
 */
#include "tfshopsetting.h"

#include "common/named.h"
#include "common/showmsg.h"
#include "shopstore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfShopSetting::TfShopSetting(const QString &url, QWidget *parent)
    : QDialog(parent),
      m_caption(Named(new QLabel(QStringLiteral("车间记录地址："), this), "lbShop")),
      m_edit(Named(new QLineEdit(url, this), "edShop")),
      m_hint(Named(new QLabel(QStringLiteral(
                                  "空白：本机的 SQLite 文件。多个工位：postgresql://用户@主机:端口/"
                                  "数据库（密码放在 ~/.pgpass 中）"),
                              this),
                   "lbShopHint")),
      m_state(Named(new QLabel(this), "lbShopState")),
      m_testButton(Named(new QPushButton(QStringLiteral("测试(&T)"), this), "btnTest")),
      m_okButton(Named(new QPushButton(QStringLiteral("确定(&O)"), this), "btnOk")),
      m_cancelButton(Named(new QPushButton(QStringLiteral("取消(&C)"), this), "btnCancel"))
{
    setObjectName(QStringLiteral("fShopSetting"));
    setWindowTitle(QStringLiteral("车间记录"));
    // The placeholder shows the default address, which an empty field stands for.
    m_edit->setPlaceholderText(DefaultShopUrl());
    m_edit->setMinimumWidth(420);
    m_hint->setWordWrap(true);
    m_state->setWordWrap(true);
    auto *row = new QHBoxLayout;
    row->addWidget(m_caption);
    row->addWidget(m_edit, 1);
    row->addWidget(m_testButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_hint);
    layout->addWidget(m_state);
    layout->addLayout(buttons);
    m_okButton->setDefault(true);
    // Test's text replaces whatever the state label showed before.
    connect(m_testButton, &QPushButton::clicked, this, [this] { m_state->setText(Test()); });
    connect(m_okButton, &QPushButton::clicked, this, &TfShopSetting::Confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfShopSetting::Url() const
{
    // Text made only of spaces counts as empty, and so as the default.
    return m_edit->text().trimmed();
}

QString TfShopSetting::Test()
{
    QString why;
    // An empty field opens the default record, the same one Confirm allows by accepting an empty
    // field.
    const auto store = TShopStore::Open(Url().isEmpty() ? DefaultShopUrl() : Url(), why);
    if (!store) return why;
    return QStringLiteral("OK: %1").arg(store->Url().Shown);
}

// A URI that holds a password is not kept: the settings file is no place for one.
void TfShopSetting::Confirm()
{
    QString why;
    // An empty field is accepted without parsing. Text that does not parse shows ParseShopUrl's
    // reason, and the dialog stays open.
    if (!Url().isEmpty() && !ParseShopUrl(Url(), why)) {
        m_state->setText(why);
        return;
    }
    accept();
}
