#pragma once

#include "tchannel.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QListWidget;
class QWidget;

// The settings controls the single-channel and batch editors share: the two tones, the list
// fields, the three check boxes with their hidden companion lists and the speaker-unmute list
// rebuilt from the hidden list box "lSp". The widgets are children of the panel given, named as
// the language files address them.
class TAppSettings;

class TChannelControls : public QObject
{
    Q_OBJECT
public:
    // `noneTexts`: the texts that mean no tone besides the first item of the tone lists; the
    // tone picker shows in the language of `settings`.
    TChannelControls(QWidget *panel, QGridLayout *grid, const QStringList &noneTexts,
                     const TAppSettings &settings);

    // A user's change of any of the controls, after the unmute list followed it. Not called
    // while the controls are being filled, nor for a tone that stayed what it was.
    std::function<void()> onChanged;

    // The defaults of a channel that receives its first frequency.
    void SetDefaults();
    // Shows a channel's settings.
    void Show(const TChannel &c);
    // `base` with the settings shown. A list that shows no item (a value the radio keeps but
    // the list does not offer) leaves the base's value as it is.
    TChannel Apply(TChannel base) const;

    // The speaker-unmute list from "lSp": carrier or QT/DQT after the decode tone, the signalling
    // choices with optional signalling; item 0 selected.
    void RebuildSpUnmuteList();
    // Takes a typed or picked tone into a tone list: canonical text, item 0 for no tone.
    void CommitTone(QComboBox *combo);

    QComboBox *RxTone() const { return m_rxTone; }
    QComboBox *TxTone() const { return m_txTone; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_rxTone = nullptr;
    QComboBox *m_txTone = nullptr;
    QComboBox *m_signalling = nullptr;
    QComboBox *m_spUnmute = nullptr;
    QComboBox *m_power = nullptr;
    QComboBox *m_bandwidth = nullptr;
    QComboBox *m_busyLockout = nullptr;
    QComboBox *m_pttId = nullptr;
    QComboBox *m_autoDial = nullptr;
    QComboBox *m_scrambler = nullptr;
    QComboBox *m_emergency = nullptr;
    QCheckBox *m_scanCheck = nullptr;
    QCheckBox *m_beatCheck = nullptr;
    QCheckBox *m_companderCheck = nullptr;
    // The check boxes' companions: their index is the value written.
    QComboBox *m_scanList = nullptr;
    QComboBox *m_beatList = nullptr;
    QComboBox *m_companderList = nullptr;
    QListWidget *m_spUnmuteTexts = nullptr;

    QComboBox *AddList(const char *name, const char *label, const QStringList &items, int row,
                       int column);
    QComboBox *AddTone(const char *name, const char *label, int row, int column);
    QCheckBox *AddCheck(const char *name, const char *text, const char *companion,
                        const QStringList &items, int row, int column);
    void Changed();
    TTone ToneOf(const QComboBox *combo) const;
    void ShowTone(QComboBox *combo, const TTone &tone);
    void PickTone(QComboBox *combo);

    QWidget *m_panel;
    QGridLayout *m_grid;
    QStringList m_noneTexts;
    const TAppSettings &m_settings;
    TTone m_shownRx; // the tones as last shown, to tell a change from leaving a list
    TTone m_shownTx;
    bool m_loading = false;
};
