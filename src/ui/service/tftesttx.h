#pragma once

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class TTestModeController;
struct TDocument;

// The alignment of one adjustment item: a page per point with the value stored in the
// radio, moved by slider or arrows while the radio follows every move. OK keeps the values
// in the radio; Cancel, the close box, Escape and a closing test window write back those
// read before the window opened and release a keyed transmitter. The PTT button starts
// from the transmitter as the test window left it. Everything goes out through the test
// mode's controller, which the test window shares.
class TfTestTx : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PageCount = 6;

    // `rx` and `tx` are the test window's frequency captions of the chosen test channel.
    TfTestTx(TTestModeController &controller, const TDocument &doc, int item,
             const QString &caption, const QString &rx, const QString &tx,
             QWidget *parent = nullptr);

    int Item() const { return m_item; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class TClosedBy { Box, Ok, Cancel };

    void BuildPage(int page);
    void BuildLayout();
    void Open();
    void ShowPages();
    void ShowValues(const QByteArray &values, const QVector<int> &bytes);

    void SliderMoved(int page, int value);
    void PageChanged(int page);
    void PointValuesStored(int item, int page);
    void PointTimerFired();
    void Ptt();
    void ShowPtt(bool transmit);
    void Ok();
    void Cancel();
    // Any way out but OK: release the transmitter, write the values back, end the item.
    void Restore();

    bool IsMeasurement() const;

    QTabWidget *m_pages;
    std::array<QWidget *, PageCount> m_sheets{};    // tsa .. tsf
    std::array<QLabel *, PageCount> m_rxLabels{};   // laRx, lbRx, lcRx .. lfRx
    std::array<QLabel *, PageCount> m_txLabels{};   // laTx, lbTx, lcTx .. lfTx
    std::array<QSlider *, PageCount> m_sliders{};   // tba .. tbf
    std::array<QProgressBar *, PageCount> m_bars{}; // pba .. pbf
    std::array<QSpinBox *, PageCount> m_spins{};    // upa .. upf
    QPushButton *m_pttButton;
    QFrame *m_pttLamp;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    QLabel *m_startCaption;
    QTimer *m_pointTimer;

    // Set while the window moves the sliders itself: such moves send nothing.
    bool m_suppressSend = false;

    TTestModeController &m_controller;
    const TDocument &m_doc;
    int m_item;
    QString m_rx, m_tx;
    bool m_opened = false;
    TClosedBy m_closedBy = TClosedBy::Box;
    bool m_left = false; // the radio has been told how the window ends
    int m_requestedPage = -1;
    bool m_freshValues = false;
};
