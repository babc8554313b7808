#pragma once
// The bill-of-quantities records of the data-pool model: LV titles
// (`TVubTitel`), the calculation lines of a position's parts list
// (`TVubProjektKalkulation`, with the article-list entry `TArtikelItem`) and
// the remembered Leistung choices (`TVubLeistungsAuswahl`).

#include "datapool/vubGroup.h"

#include <QStringList>
#include <memory>

// Its children are positions.
class TVubTitel : public TVubGroup {
    QIV_CLASS(TVubTitel, TVubGroup)
public:
    TVubTitel();

    void DescribeXML(pugi::xml_node node) const override;
    // One "Titel" element holding the positions' elements.
    void SaveToXML(pugi::xml_node parent) override;
    void CreateFromXML(pugi::xml_node node) override;
};

// Bits of TVubProjektKalkulation::Optionen (as on the calculation link).
enum class TVubProjektKalkulationOption : int {
    MengeAusVerlegeraster = 0,
    // The line is no part: it records what the roofer typed into its
    // position (the kinds in Zusatzwert, a typed unit price in Preis).
    Handwerte = 1,
};

// What a position holds as the roofer typed it (Zusatzwert of its
// hand-values line).
enum TVubHandwert : qint32 {
    hwHinzugefuegt = 1,  // the position itself, added to the LV by hand
    hwMenge = 2,         // its quantity
    hwEinheitspreis = 4, // its unit price, which no calculation changes
    hwText = 8,          // its name, unit or texts
};

class TVubProjektKalkulation : public TVubBase {
    QIV_CLASS(TVubProjektKalkulation, TVubBase)
public:
    static constexpr quint8 ClassVersion = 8;

    quint8 Optionen = 0;
    QString Name;
    double Menge = 0;
    QString Artikelnummer;
    // "min (b)" and "min (w)" lines are site and workshop minutes.
    QString Mengeneinheit;
    double Verschnit = 0;
    double Preis = 0;
    double Preisbasis = 0;
    QString Text;
    QString URL;
    QString Langtext;
    qint32 SourceID = 0;
    qint32 Zusatzwert = 0;
    std::unique_ptr<QStringList> Zusatzzeilen;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void DescribeXML(pugi::xml_node node) const override;
    // One "Item" element.
    void SaveToXML(pugi::xml_node parent) override;
    void CreateFromXML(pugi::xml_node node) override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetURL(const QString& text);
    void SetLangtext(const QString& text);
};

// An entry of the project's article list, summed over all positions; never
// stored.
class TArtikelItem : public TVubProjektKalkulation {
    QIV_CLASS(TArtikelItem, TVubProjektKalkulation)
public:
    // Its children are the parts it totals, not owned.
    TArtikelItem() { SetOwnsObjects(false); }
    explicit TArtikelItem(qint32 sourceID) : TArtikelItem() { SourceID = sourceID; }

    // Run-time values of the list building.
    double Gewichtung = 0;
    double SummeMenge = 0;
    double SummePreis = 0;
    double SummeVerschnitt = 0;
};

// The Leistung chosen for a take-off type in a pool file. A choice made in a
// Leistung tree keeps one child list with copies of the chosen entries, so
// it still offers them when the pool no longer holds them.
class TVubLeistungsAuswahl : public TVubBase {
    QIV_CLASS(TVubLeistungsAuswahl, TVubBase)
public:
    TVubLeistungsAuswahl();

    QString Datei;
    TMengenTyp MengenTyp{};
    QString Leistung;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
};

// A line that the article list totals: neither a time line (its unit
// begins with "min"), a surcharge heading ("Mehrpreisposition ...") nor a
// hand-values line.
bool IstArtikelzeile(const TVubProjektKalkulation& zeile);
bool IstHandwertzeile(const TVubProjektKalkulation& zeile);

// "%g" with the decimal point, as the project XML writes numbers.
QString XmlZahl(double value);
