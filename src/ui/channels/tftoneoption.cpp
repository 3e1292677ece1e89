#include "tftoneoption.h"

#include "common/tags.h"
#include "common/translateform.h"
#include "tones.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

constexpr int CtcssSlots = 45;
constexpr int CtcssRows = 9;
constexpr int DcsRows = 11;
// The hidden value of row 1 that marks the column a double-click picks from.
constexpr int PickRole = Qt::UserRole;

void SetCell(QTableWidget *grid, int row, int column, const QString &text, bool pickable)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled);
    // Only row 0 carries the mark, because Picked checks the top cell of the clicked column. Cells
    // are enabled but neither selectable nor editable.
    if (pickable && row == 0) item->setData(PickRole, QStringLiteral("1"));
    grid->setItem(row, column, item);
}

} // namespace

TfToneOption::TfToneOption(const TAppSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("fToneOption"));
    setWindowTitle(QStringLiteral("信道码"));
    setModal(true);

    auto *choice = new QGroupBox(QStringLiteral("信道音选择"), this);
    choice->setObjectName(QStringLiteral("GroupBox1"));
    auto *choiceLayout = new QHBoxLayout(choice);
    auto radio = [&](const char *name, const char *text, int tag) {
        auto *r = new QRadioButton(QString::fromUtf8(text), choice);
        r->setObjectName(QString::fromLatin1(name));
        // The tag is the row of m_lbSel whose text becomes the group caption while this button is
        // checked.
        SetTag(r, tag);
        choiceLayout->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TfToneOption::ShowToneList);
        return r;
    };
    m_rCtcss = radio("rCTCSS", "CTCSS", 0);
    m_rDcsN = radio("rDCSN", "DCS-N", 1);
    m_rDcsI = radio("rDCSI", "DCS-I", 2);
    choiceLayout->addStretch();
    m_rCtcss->setChecked(true);

    m_gbList = new QGroupBox(QStringLiteral("代码表"), this);
    m_gbList->setObjectName(QStringLiteral("gbList"));
    m_gvCtcss = AddGrid("gvCtcss", CtcssRows, 15);
    m_gvDcsN = AddGrid("gvDcsN", DcsRows, 16);
    m_gvDcsI = AddGrid("gvDcsI", DcsRows, 16);

    m_lbSel = new QListWidget(this);
    m_lbSel->setObjectName(QStringLiteral("lbSel"));
    m_lbSel->addItems({QStringLiteral("CTCSS频率表"), QStringLiteral("DCS-N代码表"),
                       QStringLiteral("DCS-I代码表")});
    m_lbSel->hide();
    m_lbValue = new QListWidget(this);
    m_lbValue->setObjectName(QStringLiteral("lbValue"));
    SetTag(m_lbValue, -2);
    m_lbValue->addItems(ToneCatalogue());
    m_lbValue->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(choice);
    layout->addWidget(m_gbList, 1);
    // With a fixed-size constraint, the dialog follows the size of the visible grid, so switching
    // tables resizes the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FillGrids();
}

QTableWidget *TfToneOption::AddGrid(const char *name, int rows, int columns)
{
    // One grid shown at a time, and the window as large as that grid: the hidden grids take
    // no room, so a smaller table leaves no empty band around it.
    if (!m_gbList->layout()) new QVBoxLayout(m_gbList);
    auto *grid = new QTableWidget(rows, columns, m_gbList);
    grid->setObjectName(QString::fromLatin1(name));
    SetTag(grid, -2);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Every cell counts, the empty ones too: a double-click there picks nothing.
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this, grid](int row, int column) { Picked(grid, row, column); });
    m_gbList->layout()->addWidget(grid);
    return grid;
}

void TfToneOption::FillGrids()
{
    const int groupColumns[] = {3, 2, 2};
    QTableWidget *grids[] = {m_gvCtcss, m_gvDcsN, m_gvDcsI};
    const QString suffix[] = {QString(), QStringLiteral("N"), QStringLiteral("I")};
    for (int g = 0; g < 3; ++g) {
        QTableWidget *grid = grids[g];
        const int rows = grid->rowCount();
        const int first = g == 0 ? 0 : CtcssSlots;
        // The CTCSS grid takes catalogue entries 0 to 44, and each DCS grid takes entries 45
        // onward, so both DCS grids show the same codes.
        const int count = g == 0 ? CtcssSlots : m_lbValue->count() - CtcssSlots;
        const int width = groupColumns[g];
        // Slots fill each column group from top to bottom. With 9 rows and groups of 3 columns,
        // slot 10 lands on row 1, columns 3 to 5. Slots past the catalogue count still get empty
        // cells.
        for (int slot = 0; slot < grid->columnCount() / width * rows; ++slot) {
            const QString value = slot < count ? m_lbValue->item(first + slot)->text() : QString();
            QStringList parts = value.isEmpty() ? QStringList() : value.split(QLatin1Char('-'));
            if (!parts.isEmpty() && g > 0) parts[1] += suffix[g];
            const int row = slot % rows;
            const int column = slot / rows * width;
            for (int part = 0; part < width; ++part)
                SetCell(grid, row, column + part, parts.value(part), part == 1);
        }
        grid->resizeColumnsToContents();
        // The whole table at once: the grids have no scroll bars.
        const int frame = 2 * grid->frameWidth();
        grid->setFixedSize(grid->horizontalHeader()->length() + frame,
                           grid->verticalHeader()->length() + frame);
    }
}

void TfToneOption::showEvent(QShowEvent *event)
{
    // An earlier pick is cleared, so a dialog shown again reports only a new one.
    m_selectedTone.clear();
    TranslateOnShow(this, m_settings, false);
    // This runs after translation so the caption is taken from the translated m_lbSel.
    ShowToneList();
    QDialog::showEvent(event);
}

void TfToneOption::ShowToneList()
{
    const std::pair<QRadioButton *, QTableWidget *> pages[] = {
        {m_rCtcss, m_gvCtcss}, {m_rDcsN, m_gvDcsN}, {m_rDcsI, m_gvDcsI}};
    for (const auto &[button, grid] : pages) {
        grid->setVisible(button->isChecked());
        if (!button->isChecked()) continue;
        if (QListWidgetItem *caption = m_lbSel->item(Tag(button)))
            m_gbList->setTitle(caption->text());
    }
}

void TfToneOption::Picked(QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *marker = grid->item(0, column);
    // An empty cell in a pickable column still accepts, but with empty text, which Pick reports
    // the same way as no pick.
    if (!marker || marker->data(PickRole).toString() != QLatin1String("1")) return;
    const QTableWidgetItem *cell = grid->item(row, column);
    m_selectedTone = cell ? cell->text() : QString();
    accept();
}

QString TfToneOption::Pick(const TAppSettings &settings, QWidget *parent)
{
    TfToneOption dialog(settings, parent);
    // The result is read whether the dialog was accepted or closed; closing leaves it empty
    // because showEvent cleared it.
    dialog.exec();
    return dialog.SelectedTone();
}
