#pragma once
// The planner's position base `TBase` with its calculation lines `TKalk`:
// the records the roof-window catalogue "orvia_planer.pln" is built of. A
// catalogue is a tree of `TBase` entries (groups, articles, windows); each
// entry carries its texts, its assignment to a kind of roof element, its
// calculation lines (the first one holds article number and price), its
// times and the ten calculation values a bill-of-quantities position takes.
//
// The stream layouts are a file format: every older class version the
// catalogue file may hold stays readable, field for field.

#include "foundation/qivStreams.h"

#include <QStringList>
#include <QTextStream>
#include <array>
#include <memory>

class TKalk;

class TBase : public TQivPersistent {
    QIV_CLASS(TBase, TQivPersistent)
public:
    static constexpr quint8 ClassVersion = 7;

    // The stream's constructor: the fields of a new entry of kind 0, but no
    // new identifier (loading reads it).
    TBase() = default;
    ~TBase() override;
    // A new entry of the kind: a new identifier, empty texts, modified.
    explicit TBase(quint8 art);

    quint8 Art = 0; // 0 "U", 1 "T", 2 "P", 3 "V" (see WriteText)
    QString ID;
    QString Name;
    QString Grafik;
    QString Zusatztext;
    double Wert = 0;
    QString Artikelnummer;
    QStringList Langtext;
    // Byte 0 the kind (0 none, 1 roof-area class, 2 edge type, 3 roof-point
    // type), bytes 1 to 3 reserved, byte 4 the value of that type.
    std::array<quint8, 5> Zuordnung{};
    quint8 Zuordnungsmerker = 0;
    // The calculation lines, owned; the first one carries the article
    // number and the price of the entry.
    std::unique_ptr<TQivPersistent> Kalkulation = std::make_unique<TQivPersistent>();
    double Baustellenzeit = 0;
    double Werkstattzeit = 0;
    std::array<double, 10> Kalkulationswerte = NeueKalkulationswerte();
    bool Geaendert = false; // not stored

    // The values of a new entry, and those of data older than version 5.
    static constexpr std::array<double, 10> NeueKalkulationswerte() { return {20, 20, 20, 6, 10, 10, 10, 0, 0, 1}; }
    static constexpr std::array<double, 10> AlteKalkulationswerte()
    {
        return {22.5, 21.87, 23.65, 6.85, 8, 8, 8, 0, 0, 1};
    }

    // The calculation line at index, none outside the list or for an
    // object of another class.
    TKalk* Kalk(int index) const;
    TKalk* ErsteKalk() const { return Kalk(0); }
    // The entry's children that are planner positions.
    TBase* Eintrag(int index) const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;

    // The entry as lines of a text file: kind 0 "U"; 1 "T" and the
    // children; 2 "P", the ID, Wert, then the children; 3 "V", Name, Wert.
    virtual void WriteText(QTextStream& datei);
    // The long text of the entry: here its own lines.
    virtual void GetLangtext(QStringList& zeilen);
    // Copies every stored field but the ID; the picture path is stored
    // resolved, the calculation lines are copied.
    virtual void Assign(const TBase& source);
};

class TKalk : public TQivPersistent {
    QIV_CLASS(TKalk, TQivPersistent)
public:
    static constexpr quint8 ClassVersion = 2;

    QString Artikelnummer;
    QString Name;
    qint32 Preisbasis = 1;
    QString Mengeneinheit;
    double Preis = 0;
    double Menge = 0;
    QString Text;
    qint32 Verschnitt = 0;
    bool Merker = false;
    quint8 Kennung = 0; // transient, not stored

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Every stored field; the transient byte stays.
    void Assign(const TKalk& source);
};

// The lists of the planner's streams: an int32 count, then the objects
// (null entries are not written).
void WriteObjektliste(TQivWriteReader& writer, const TQivPersistent& liste);
void ReadObjektliste(TQivWriteReader& reader, TQivPersistent& liste, const QString& owner);

// A new identifier: an upper-case GUID without braces and without its last
// hyphen, 35 characters (8-4-4-20 hexadecimal digits with three hyphens).
QString NeuePlanerID();

// The assignment (kind, value) of a text of class versions 2 to 5; (0, 0)
// for every text the table does not name, compared exactly.
std::pair<quint8, quint8> ZuordnungAusText(const QString& text);

// The picture path with the prefix "/ZA_ROVE/" (any case) resolved below
// the base folder; a resolved path that would leave the base folder gives
// the empty text. Any other path is returned unchanged.
QString ResolveGrafikPfad(const QString& grafik);
QString ResolveGrafikPfad(const TBase& eintrag);

// The message of a catalogue written by a newer program.
inline constexpr char NeuereVersionMeldung[] = "Bitte aktuelle Programmversion installieren!";

// Registers TBase and TKalk.
void PlanerBaseInitialization();
