#pragma once
// The catalogue records of the roof-window planner: articles
// (`TOrviaPosition`), windows (`TOrviaFenster`), the references to and the
// entries of the long-text table (`TOrviaText`, `TOrviaTextlist`), the
// accessory rules (`TOrviaMatch`, `TOrviaGenMatch`) and the technical data
// of an article (`TOrviaTechData`). `TPosition` and `TBiberPosition` are
// never made; they stay readable because old streams hold them.

#include "datapool/vubBase.h"
#include "planner/PlanerBase.h"

#include <functional>

class TVubPosition;

class TPosition : public TBase {
    QIV_CLASS(TPosition, TBase)
public:
    qint32 Wert1 = 0;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

class TBiberPosition : public TPosition {
    QIV_CLASS(TBiberPosition, TPosition)
public:
    double Zahl1 = 0, Zahl2 = 0;
    QString Text1, Text2, Text3, Text4;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// A reference to the long-text table: its number; its children are further
// references.
class TOrviaText : public TQivPersistent {
    QIV_CLASS(TOrviaText, TQivPersistent)
public:
    qint32 Nummer = 0;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// One entry of the long-text table: its number and lines.
class TOrviaTextlist : public TQivPersistent {
    QIV_CLASS(TOrviaTextlist, TQivPersistent)
public:
    qint32 Nummer = 0;
    QStringList Zeilen;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// An accessory assignment rule (how it is applied belongs to the accessory search).
class TOrviaMatch : public TQivPersistent {
    QIV_CLASS(TOrviaMatch, TQivPersistent)
public:
    QString FensterProduktgruppe;
    QString FensterTypcode;
    QString FensterGroesse;       // empty: any size
    QString Text4;
    QString ArtikelProduktgruppe;
    QString ArtikelTypcode;
    QString ArtikelGroesse;       // empty: the window's size
    QString FensterArtikelnummer;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// An accessory exclusion rule: the article group is left out for a window
// whose attribute Merkmalnummer (1 to 20) has the value Merkmalwert.
class TOrviaGenMatch : public TQivPersistent {
    QIV_CLASS(TOrviaGenMatch, TQivPersistent)
public:
    QString Produktgruppe;
    QString Text2;
    quint8 Merkmalnummer = 1;
    QString Merkmalwert;
    QString Text5, Text6;
    quint8 Byte7 = 0;
    QString Text8;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// The seventeen technical values of an article (see TechWert).
class TOrviaTechData : public TVubBase {
    QIV_CLASS(TOrviaTechData, TVubBase)
public:
    static constexpr int Anzahl = 17;
    // 0 U-value, 1 g-value, 2 sound insulation, 3 light transmittance,
    // 4 air-tightness class, 6 sound protection class, 9/10 recommended
    // pitch, 11 light area m², 12/13 permitted pitch, 14 UV transmittance,
    // 15/16 recommended pitch with wedge frame; 5, 7, 8 only kept.
    std::array<double, Anzahl> Werte{};
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TVubBase* Clone() const override;
};

class TOrviaPosition : public TBase {
    QIV_CLASS(TOrviaPosition, TBase)
public:
    static constexpr quint8 ClassVersion = 2;
    static constexpr int MerkmalAnzahl = 20;

    TOrviaPosition() = default;
    explicit TOrviaPosition(quint8 art) : TBase(art) {}
    ~TOrviaPosition() override;

    QString Produktgruppe; // not empty: the entry is in the article catalogue
    QString Typcode;       // three letters for windows ("QGL", ...)
    QString Groesse;       // size code ("M04", ...)
    // Its children are the references into the long-text table; owned, never none.
    std::unique_ptr<TOrviaText> Textverweise = std::make_unique<TOrviaText>();
    std::unique_ptr<TOrviaTechData> TechDaten; // none until GetTechDaten
    std::array<QString, MerkmalAnzahl> Merkmale; // attribute texts 1 to 20 at 0 to 19

    // Created empty on first use.
    TOrviaTechData& GetTechDaten();
    // The attribute text of number 1 to 20; empty outside.
    QString Merkmal(int nummer) const;
    // The article number of the first calculation line; empty without one.
    QString ErsteArtikelnummer() const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // Own lines, the referenced long texts, the wrapped name on top and the
    // first line's article number above it.
    void GetLangtext(QStringList& zeilen) override;
    // The base's copy, the text references appended, group, type and size
    // copied; technical data and attributes stay.
    void Assign(const TBase& source) override;
    // A new bill-of-quantities position of the article; the caller owns it.
    [[nodiscard]] TVubPosition* ToVubPosition();
};

class TOrviaFenster : public TOrviaPosition {
    QIV_CLASS(TOrviaFenster, TOrviaPosition)
public:
    TOrviaFenster() = default;
    explicit TOrviaFenster(quint8 art) : TOrviaPosition(art) {}

    QString Familie;       // "Schwingfenster" or "Klapp-Schwing-Fenster"
    QString Typname;
    bool Elektrisch = false;
    QString Oberflaeche;
    QString Aussenabdeckung;
    QString Verglasung;
    // The entry the accessory search matched; not stored, not owned.
    TBase* PassenderEintrag = nullptr;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// The name as the first lines of a long text: up to 40 characters one line;
// longer ones split once at the last break character (tab, blank, ",", "-",
// ".", ";") among the first 40, a blank or tab dropped, any other kept at
// the end of the first line; without one, an empty line and the name.
QStringList UmbrochenerName(const QString& name);

// The lines of the table entry with the number, found by binary search over
// a table in ascending order; none when it is missing or the table is none.
const QStringList* FindeLangtext(const TQivPersistent* tabelle, qint32 nummer);

// Every thousandth article read in this run reports the stream position as
// a per-cent value of its size here (the catalogue load's wait window).
extern std::function<void(int prozent)> OrviaLadefortschrittHook;
// The number of articles read in this run (tests).
extern qint64 OrviaGeleseneArtikel;

// Registers the classes of the unit.
void PositionenInitialization();
