#pragma once
// Suppliers, makers and dealers with their discount groups: the store read
// from "Rabattgruppen.dat" and brought in line with "Rabattgruppen.xml", and
// the discount of a Leistung of the loaded pool.

#include "datapool/vubBase.h"
#include "datapool/vubGUID.h"

class QIODevice;
class TVubLeistung;

class TVubLieferant : public TVubBase {
    QIV_CLASS(TVubLieferant, TVubBase)
public:
    TVubLieferant();

    QString Name;
    // Never none; a new random GUID by Init.
    std::unique_ptr<TVubGUID> GUID;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    void DescribeXML(pugi::xml_node) const override {}
    QString GetText(int index) const override;
    void SetPropertyValue(int index, const QString& value) override;
};

class TVubLieferantenListe : public TVubBase {
    QIV_CLASS(TVubLieferantenListe, TVubBase)
public:
    void DescribeXML(pugi::xml_node) const override {}
    QString GetText(int index) const override;
    void SetPropertyValue(int, const QString&) override {}
};

class TVubLieferantenLink : public TVubBase {
    QIV_CLASS(TVubLieferantenLink, TVubBase)
public:
    TGUID LieferantGUID{};
    // Not owned; resolved after the store is read.
    TVubLieferant* Lieferant = nullptr;
    double Rabatt = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    void DescribeXML(pugi::xml_node) const override {}
    QString GetText(int index) const override;
    void SetPropertyValue(int index, const QString& value) override;
};

class TVubSimpleRabattgruppe : public TVubBase {
    QIV_CLASS(TVubSimpleRabattgruppe, TVubBase)
public:
    QString Rabattgruppenbezeichnung;
    QString Rabattkennzeichen;
    QString Rabattgruppe; // the group code
    double Rabatt = 0;    // percent

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void DescribeXML(pugi::xml_node) const override {}
    QString GetText(int index) const override;
    void SetPropertyValue(int index, const QString& value) override;

    virtual double GetRabatt(const TVubLieferant* lieferant) const;
    virtual void SetRabatt(TVubLieferant* lieferant, double wert);
};

// Its children are the supplier links (TVubLieferantenLink).
class TVubHerstellerRabattGruppe : public TVubSimpleRabattgruppe {
    QIV_CLASS(TVubHerstellerRabattGruppe, TVubSimpleRabattgruppe)
public:
    double GetRabatt(const TVubLieferant* lieferant) const override;
    void SetRabatt(TVubLieferant* lieferant, double wert) override;
    // Links point at the supplier of Lieferanten with their GUID, else none.
    void ResolveLinks(const TVubBase& lieferanten);
};

// One pool file: Path is its folder below the layer folder, PL2Name its name.
class TVubRabattgruppenOwner : public TVubBase {
    QIV_CLASS(TVubRabattgruppenOwner, TVubBase)
public:
    QString Path;
    QString PL2Name;
    QString Name;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void DescribeXML(pugi::xml_node) const override {}
    QString GetText(int index) const override;
    void SetPropertyValue(int, const QString&) override {}

    // The first group with the code (without regard to case); 0 without one.
    double GetRabatt(const QString& gruppe, const TVubLieferant* lieferant) const;
    TVubSimpleRabattgruppe* FindGruppe(const QString& gruppe) const; // exact
};

class TVubHersteller : public TVubRabattgruppenOwner {
    QIV_CLASS(TVubHersteller, TVubRabattgruppenOwner)
};

class TVubRabattgruppenOwnerList : public TVubBase {
    QIV_CLASS(TVubRabattgruppenOwnerList, TVubBase)
public:
    void DescribeXML(pugi::xml_node) const override {}
    QString GetText(int index) const override;
    void SetPropertyValue(int, const QString&) override {}

    TVubRabattgruppenOwner* FindOwner(const QString& path, const QString& pl2Name) const; // exact
};

class TVubHerstellerList : public TVubRabattgruppenOwnerList {
    QIV_CLASS(TVubHerstellerList, TVubRabattgruppenOwnerList)
public:
    QString GetText(int index) const override;
};

class TVubRabattgruppen : public TVubBase {
    QIV_CLASS(TVubRabattgruppen, TVubBase)
public:
    TVubRabattgruppen();

    // Never none.
    std::unique_ptr<TVubHerstellerList> Hersteller;
    std::unique_ptr<TVubRabattgruppenOwnerList> Haendler;
    std::unique_ptr<TVubLieferantenListe> Lieferanten;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    void DescribeXML(pugi::xml_node) const override {}
    void SetPropertyValue(int, const QString&) override {}

    // Removes, adds and updates owners and groups after the catalogue.
    void MergeXml(pugi::xml_node root);

private:
    void setDefaults();
};

// The store of the program; none before the first load or after a failed one.
extern std::unique_ptr<TVubRabattgruppen> Rabattgruppen;
// The supplier in use for maker discounts, inside Rabattgruppen; none at start.
extern TVubLieferant* AktuellerLieferant;

// The store of a "Rabattgruppen.dat"; none (logged) for a damaged one.
std::unique_ptr<TVubRabattgruppen> ReadRabattgruppen(QIODevice& device, const QString& name);
// "Rabattgruppen.dat" and "Rabattgruppen.xml" of the layer folder below the
// pool's base folder. A damaged stream gives an empty store (logged).
void LoadRabattgruppen();
// Loads the store when the base folder is known and it was not loaded for
// that folder yet.
void EnsureRabattgruppen();
// The discount in percent for a Leistung of the loaded pool; also sets
// AktuellerLieferant by the mode of the covering defaults.
double GetRabattFuerLeistung(TVubLeistung& leistung);
// The supplier at index of Lieferanten; none outside.
TVubLieferant* GetLieferant(int index);
// The name of AktuellerLieferant, or empty.
QString AktuellerLieferantName();

void RabattgruppentypesInitialization();
void RabattgruppentypesFinalization();
