/*
 * Looks up a serial number's events in the shop record and loads one of them as a finished read.
 * Find clears the table and the three per-row vectors, then opens the store and fills one table
 * row per event. For each row it also records the hash, model and band. The selection handler
 * enables Load only for rows that have a hash. Load fetches those bytes, finds the model by name
 * or code, and splits the bytes into 16-byte records inside a TLinkResult. That result is kept for
 * Loaded, and the dialog is accepted.
 */
#include "tfradiohistory.h"

#include "common/named.h"
#include "common/tags.h"
#include "shopstore.h"
#include "tfrqlist.h"
#include "tmaclist.h"
#include "tmactype.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cstring>

namespace
{

// Column captions. Their count sets the table's width, and Find builds its cells in the same
// order.
const char *const kColumns[] = {"时间", "事件", "工位", "端口", "SHA-256", "ID", "原因"};

} // namespace

// An empty address means the default shop record.
TfRadioHistory::TfRadioHistory(const QString &shopUrl, QWidget *parent)
    : QDialog(parent), m_url(shopUrl.isEmpty() ? DefaultShopUrl() : shopUrl),
      m_serialCaption(Named(new QLabel(QStringLiteral("序号："), this), "lbSerial")),
      m_serialEdit(Named(new QLineEdit(this), "edSerial")),
      m_findButton(Named(new QPushButton(QStringLiteral("查找(&F)"), this), "btnFind")),
      m_table(Named(new QTableWidget(0, int(std::size(kColumns)), this), "gvHistory")),
      m_state(Named(new QLabel(this), "lbHistoryState")),
      m_loadButton(Named(new QPushButton(QStringLiteral("载入此配置(&L)"), this), "btnLoad")),
      m_closeButton(Named(new QPushButton(QStringLiteral("关闭(&C)"), this), "btnClose"))
{
    setObjectName(QStringLiteral("fRadioHistory"));
    setWindowTitle(QStringLiteral("对讲机历史"));
    QStringList headers;
    for (const char *c : kColumns)
        headers << QString::fromUtf8(c);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setMinimumSize(760, 260);
    m_state->setWordWrap(true);
    m_loadButton->setEnabled(false);
    auto *row = new QHBoxLayout;
    row->addWidget(m_serialCaption);
    row->addWidget(m_serialEdit, 1);
    row->addWidget(m_findButton);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_state, 1);
    buttons->addWidget(m_loadButton);
    buttons->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    m_findButton->setDefault(true);
    connect(m_findButton, &QPushButton::clicked, this,
            [this] { Find(m_serialEdit->text().trimmed()); });
    connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
        const int r = m_table->currentRow();
        // Load is offered only for a row inside m_hashes whose hash is not empty, that is, an
        // event whose configuration reached the radio.
        m_loadButton->setEnabled(r >= 0 && r < m_hashes.size() && !m_hashes.at(r).isEmpty());
    });
    connect(m_loadButton, &QPushButton::clicked, this, &TfRadioHistory::Load);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfRadioHistory::Find(const QString &serial)
{
    // The serial goes into the field so that a caller's search shows what was searched for.
    m_serialEdit->setText(serial);
    // The table and the three vectors are cleared together so that row r keeps matching index r.
    // After a failure the table stays empty.
    m_table->setRowCount(0);
    m_hashes.clear();
    m_models.clear();
    m_bands.clear();
    QString why;
    const auto store = TShopStore::Open(m_url, why);
    // If the store does not open, no events are asked for, and `why` keeps the reason from
    // whichever step failed.
    const auto events = store ? store->Events(serial, {}, why) : std::nullopt;
    if (!events) {
        m_state->setText(why);
        return false;
    }
    for (const TShopEvent &e : *events) {
        QStringList ids;
        // Each identifier is shown as key=value, and the pairs are separated by spaces. For
        // example, a key "ch" with value 5 shows as "ch=5".
        for (auto it = e.Ids.begin(); it != e.Ids.end(); ++it)
            ids << it.key() + QLatin1Char('=') + it.value().toString();
        // The word UTC is added to the time text as a literal. The grid shows only the first 16
        // characters of the hash, while m_hashes keeps the full hash.
        const QStringList cells{e.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'")),
                                e.Event,
                                e.Station,
                                e.Port,
                                e.Sha256.left(16),
                                ids.join(QLatin1Char(' ')),
                                e.Cause};
        const int r = m_table->rowCount();
        m_table->insertRow(r);
        for (int c = 0; c < cells.size(); ++c)
            m_table->setItem(r, c, new QTableWidgetItem(cells.at(c)));
        // Only a configuration that reached the radio is offered again.
        const bool kept = e.Event == QLatin1String("verified") ||
                          e.Event == QLatin1String("restored") ||
                          e.Event == QLatin1String("written");
        // Events whose configuration did not reach the radio still add an entry, but an empty one,
        // so the vectors stay aligned with the rows.
        m_hashes << (kept ? e.Sha256 : QString());
        m_models << e.Model;
        m_bands << e.Band;
    }
    m_table->resizeColumnsToContents();
    // For example, three events show as the store's shown address, then ": 3".
    m_state->setText(QStringLiteral("%1: %2").arg(store->Url().Shown).arg(events->size()));
    return true;
}

void TfRadioHistory::Load()
{
    const int r = m_table->currentRow();
    // This repeats the check behind the Load button's enabled state.
    if (r < 0 || r >= m_hashes.size() || m_hashes.at(r).isEmpty()) return;
    QString why;
    // The store is opened again for each load; nothing from Find is kept open.
    const auto store = TShopStore::Open(m_url, why);
    const auto bytes = store ? store->Configuration(m_hashes.at(r), why) : std::nullopt;
    const TMacType *model = MacList().FindByName(m_models.at(r));
    // The stored model text is tried first as a model name and then as a model code.
    if (!model) model = MacList().FindByCode(m_models.at(r));
    // The bytes must divide into 16-byte records: 4096 bytes give 256 records, and 4100 bytes are
    // refused. When the bytes arrived, the message names the hash; otherwise it gives the store's
    // reason.
    if (!bytes || !model || bytes->size() % 16 != 0) {
        m_state->setText(bytes ? QStringLiteral("%1: not a configuration of a catalogued model")
                                     .arg(m_hashes.at(r))
                               : why);
        return;
    }
    TLinkResult read;
    read.Outcome = TLinkOutcome::Success;
    read.RadioCode = model->Code;
    read.BandIndex = FrqList().BandToIndex(m_bands.at(r));
    read.Image.resize(bytes->size() / 16);
    for (int i = 0; i < read.Image.size(); ++i)
        std::memcpy(read.Image[i].data(), bytes->constData() + 16 * i, 16);
    read.RecordsRead = read.Image.size();
    // Loaded() gives this result to the caller once the dialog is accepted.
    m_loaded = read;
    accept();
}
