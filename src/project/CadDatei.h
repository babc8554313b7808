#pragma once
// The project file ".cad": the magic "Nox", an int32 marker (0; in older
// files the CRC itself), the 30-byte header record and the project as one
// object. The header's CRC covers the stream's length modulo 65536 only, so
// the save also puts the full CRC-32 of the stream into the reserved field
// as 8 hex digits; a reader checks it when it finds them there.

#include "project/Projekt.h"

#include <QByteArray>
#include <QString>
#include <memory>

constexpr int CadMagicBytes = 3;
constexpr int CadHeaderOffset = 7;
constexpr int CadHeaderBytes = 30;
constexpr int CadStreamOffset = CadHeaderOffset + CadHeaderBytes; // 37

// The header record (offsets 7 to 36).
struct TCadHeader {
    quint8 Version = 1;
    qint32 CRC = -1;
    QString Reserviert;                            // at most 8 characters
    QString Programmversion = QStringLiteral("unknown"); // at most 15 characters

    QByteArray Bytes() const;
    // The 30 bytes at `data`.
    static TCadHeader FromBytes(const char* data);
};

// The record of the file opened or saved last; the set-up empties the
// reserved field.
extern TCadHeader CadHeader;
void ResetCadHeader();

// The CRC the header holds: the register from FFFFFFFFh over the first
// (length mod 65536) bytes of the stream, without final inversion.
quint32 CadStreamCRC(const QByteArray& stream);
// The full CRC-32 (ISO-HDLC, as zlib gives it) as 8 upper-case hex digits.
QString CadVolleCRC(const QByteArray& stream);

// The complete file: magic, marker, header (with `version`, the cut CRC and
// the full CRC in the reserved field) and the project's object stream.
// Stores the header written in `CadHeader`.
QByteArray BaueCadDatei(TProjekt& projekt, const QString& version);
QByteArray BaueCadDatei(TProjekt& projekt); // the running program's version
// The same around an object stream already written.
QByteArray CadDateiAusStrom(const QByteArray& stream, const QString& version);

struct TCadLesung {
    enum TArt {
        Gelesen,         // a project, perhaps only partly (Teilfehler set)
        KeineCadDatei,   // no magic
        NeuereVersion,   // written by a newer program
        CrcFehler,       // the stream is damaged
        NichtLesbar,     // the stream holds no project
        Ausnahme,        // reading raised (short file, stream errors)
    };
    TArt Art = Ausnahme;
    std::unique_ptr<TProjekt> Projekt;
    // The message of a refused file; for Ausnahme the exception's message.
    QString Fehler;
    // The class of the exception, "Exception" for a refused file.
    QString Klasse;
    // A nested object failed while the project itself came back: the last
    // stream error.
    QString Teilfehler;
    // The file had a header (else an older file: CadHeader stays as it was).
    bool MitHeader = false;
    TCadHeader Header;

    bool Ok() const { return Art == Gelesen && Projekt; }
    // "<Klasse>: <Meldung>".
    QString KlasseUndFehler() const { return Klasse + QStringLiteral(": ") + Fehler; }
};

// Reads the bytes of a ".cad" file into a new project; `dateiname` names it
// in the messages. Never raises, never changes the current-project global
// nor `CadHeader`: the caller takes the project (and the header) over only
// after a good read.
TCadLesung LeseCadDatei(const QByteArray& bytes, const QString& dateiname);
// The same from a file; a file that cannot be read is an Ausnahme.
TCadLesung LeseCadDateiVon(const QString& pfad);

// Opening messages.
QString CadMeldungKeineCadDatei();
QString CadMeldungNeuereVersion(const QString& version);
QString CadMeldungCrcFehler();
