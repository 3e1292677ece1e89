#pragma once

#include "record.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <optional>

struct TDocument;

// One row of an IDs file: the values one radio gets on top of the shared configuration, and
// the image that results. Rows count from 1, the header not included.
struct TFleetRow {
    int Number = 0;
    QStringList Values;
    QVector<TRecord> Image;
};

// Reads an IDs file: a header of "Group.Field" names as the JSON form of a document names its
// settings (TCDTMF.IDCode, TFleet.ID), then one line of values per radio. Every row is put
// into `doc` and checked the way a JSON import checks it before anything is written; the
// first row that does not fit is named in `error`.
std::optional<QVector<TFleetRow>> LoadFleetIds(const QByteArray &csv, const TDocument &doc,
                                               QString &error);

// The image of `doc` with one row's values ("Group.Field" names) put in, checked as
// LoadFleetIds checks a row.
std::optional<QVector<TRecord>> FleetRowImage(const TDocument &doc, const QStringList &names,
                                              const QStringList &values, QString &error);

// The journal's columns, and one line of it with commas and quotes quoted.
QByteArray FleetJournalHeader();
QByteArray FleetJournalLine(const QStringList &fields);

// What a journal says of the rows: those used (a write of them began, whatever came after),
// and those reserved for a radio whose outcome the journal does not hold (the run was cut
// short). A row whose radio failed before any write is free again. The journal is read as
// CSV (quoted fields may hold line breaks); records a crash cut short are passed over.
struct TRowsTaken {
    QSet<int> Used;
    QSet<int> Pending;
};
TRowsTaken RowsTaken(const QByteArray &journal);

// A CSV line split into its fields, quotes undone.
QStringList SplitCsvLine(const QString &line);
