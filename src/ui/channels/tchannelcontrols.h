#pragma once

#include "tchannel.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QListWidget;
class QWidget;

class TAppSettings;
struct TChannelField;

// The settings controls the single-channel and batch editors share, one for each channel field
// the field table places in the editors: the two tones, the lists, the check boxes with their
// hidden companion lists, and the speaker-unmute list rebuilt from the hidden list box "lSp".
// The widgets are children of the panel given, named as the language files address them.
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
    // A field's control: its list, or a check box and its companion list.
    struct TControl {
        const TChannelField *field;
        QComboBox *list;
        QCheckBox *check;
    };
    std::vector<TControl> m_controls; // the list fields', in the editors' order
    QComboBox *m_rxTone = nullptr;
    QComboBox *m_txTone = nullptr;
    QComboBox *m_signalling = nullptr; // the unmute list follows these three
    QComboBox *m_spUnmute = nullptr;
    QListWidget *m_spUnmuteTexts = nullptr;

    QComboBox *AddList(const char *name, const char *label, const QStringList &items, int row,
                       int column);
    QComboBox *AddTone(const char *name, const char *label, int row, int column);
    // The check box; `list` is set to its companion.
    QCheckBox *AddCheck(const char *name, const char *text, const char *companion,
                        const QStringList &items, int row, int column, QComboBox *&list);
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
