#pragma once

#include "tlinkresult.h"

#include <QDialog>
#include <QVector>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct TShopEvent;

// A radio's history from the shop record (Program ▸ Radio history): every event of a serial
// number, oldest first. Load puts the configuration of the chosen written or verified event
// into the document, as a read does, ready to be written back. objectName "fRadioHistory".
class TfRadioHistory : public QDialog
{
    Q_OBJECT
public:
    explicit TfRadioHistory(const QString &shopUrl, QWidget *parent = nullptr);

    // Lists the serial number's events; false with the reason shown when the record fails.
    bool Find(const QString &serial);
    // What Load chose, as a completed read of that configuration.
    std::optional<TLinkResult> Loaded() const { return m_loaded; }

private:
    void Load();

    QString m_url;
    QLabel *m_serialCaption;
    QLineEdit *m_serialEdit;
    QPushButton *m_findButton;
    QTableWidget *m_table;
    QLabel *m_state;
    QPushButton *m_loadButton;
    QPushButton *m_closeButton;
    QVector<QString> m_hashes; // per table row
    QVector<QString> m_models, m_bands;
    std::optional<TLinkResult> m_loaded;
};
