#pragma once
// Maker article numbers (`TVubHerstellerArtikelnummer`): one record per
// combination of the coded variants of a Leistung with the maker's number,
// EAN, price and weight; and `TVubUmrechnung`, a unit conversion that only
// travels with the pool.

#include "datapool/vubBase.h"

class TVubLeistung;

// Bits of TVubHerstellerArtikelnummer::Optionen.
enum class TVubHerstellerOption : int {
    HatGewicht = 0,
};

class TVubHerstellerArtikelnummer : public TVubBase {
    QIV_CLASS(TVubHerstellerArtikelnummer, TVubBase)
public:
    static constexpr quint8 ClassVersion = 7;

    TVubHerstellerArtikelnummer();
    ~TVubHerstellerArtikelnummer() override;

    QString Variantencode;
    QString Artikelnummer;
    QString EAN;
    // Further records of the article; a position created from the Leistung
    // gets clones of its children. Never none.
    std::unique_ptr<TVubBase> Zusatzdaten;
    std::unique_ptr<TVubBase> Zusatzobjekt; // stored and read only
    // Values of individual fields that differ for this article.
    std::unique_ptr<TVubBase> Individualfelder;
    double Preis = 0;
    // TVubHerstellerOption bits; the others are kept.
    quint8 Optionen = 0;
    double Gewicht = 0;
    // The Leistung that holds the record; run time, set when the Leistung
    // binds its individual fields.
    TVubLeistung* Leistung = nullptr;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;
    // 0 code, 1 number, 2 EAN, 3 price, 4 weight, from 5 individual fields.
    QString GetText(int index) const override;

    void SetGewicht(double value);
    void SetOption(TVubHerstellerOption bit, bool value);
    bool GetOption(TVubHerstellerOption bit) const;
    // Created on first use.
    TVubBase* GetIndividualfelder();

private:
    void setDefaults();
    // The value of the pool's field description at that position.
    QString individualFieldText(int position) const;
};

class TVubUmrechnung : public TVubBase {
    QIV_CLASS(TVubUmrechnung, TVubBase)
public:
    TVubUmrechnung();

    QString Text1;
    double Faktor = 1.0;
    QString Text2;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetText1(const QString& value);
    void SetFaktor(double value);
    void SetText2(const QString& value);
};
