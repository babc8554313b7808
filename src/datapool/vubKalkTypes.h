#pragma once
// The times and article prices the user saved, kept for every project while
// the program runs: saved times per Leistung GUID (`TVubLstKalkSave`) and
// saved prices per article key (`TVubArtikelSave`), each in a list sorted by
// its key with binary search and insert-or-update.

#include "datapool/vubGUID.h"

#include <QIODevice>
#include <memory>

class TVubLstKalkSave : public TVubBase {
    QIV_CLASS(TVubLstKalkSave, TVubBase)
public:
    TVubLstKalkSave() = default;
    TVubLstKalkSave(const QString& name, const TGUID& guid, const QString& text, double baustellenzeit,
                    double werkstattzeit);

    QString Name;
    std::unique_ptr<TVubGUID> GUID; // created on first use
    QString Text;
    // Minutes; 0 means none saved.
    double Baustellenzeit = 0;
    double Werkstattzeit = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;

    // Creates a new random GUID first when there is none.
    TGUID GetGUID();
    void SetGUID(const TGUID& guid);
    void SetName(const QString& text);
    void SetText(const QString& text);
    void SetBaustellenzeit(double value);
    void SetWerkstattzeit(double value);
};

class TVubArtikelSave : public TVubBase {
    QIV_CLASS(TVubArtikelSave, TVubBase)
public:
    TVubArtikelSave() = default;
    TVubArtikelSave(quint32 schluessel, double preis);

    quint32 Schluessel = 0;
    double Preis = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;

    void SetPreis(double value);
};

// Sorted by the GUID text without regard to case.
class TVubSaveLstKalkList : public TVubBase {
    QIV_CLASS(TVubSaveLstKalkList, TVubBase)
public:
    // Objects of other classes and entries without GUID (never found again)
    // are dropped with a log line.
    void Load(TQivWriteReader& reader) override;

    // True with the entry's index, else false with the index it belongs at.
    bool Search(const QString& guidText, int& index) const;
    // An existing entry takes Text and both times (its Name stays) and the
    // result is -1: the caller keeps and frees `entry`. Otherwise the list
    // takes it and answers its index.
    int AddOrUpdate(TVubLstKalkSave* entry);
    TVubLstKalkSave* Find(const TGUID& guid) const;
    TVubLstKalkSave* Items(int index) const;
};

// Sorted by the key as an unsigned 32-bit number.
class TVubSaveArtikelList : public TVubBase {
    QIV_CLASS(TVubSaveArtikelList, TVubBase)
public:
    // Objects of other classes are dropped.
    void Load(TQivWriteReader& reader) override;
    bool Search(quint32 schluessel, int& index) const;
    // As TVubSaveLstKalkList::AddOrUpdate; an existing entry takes the price.
    int AddOrUpdate(TVubArtikelSave* entry);
    TVubArtikelSave* Find(quint32 schluessel) const;
    TVubArtikelSave* Items(int index) const;
};

// The program's lists; none until the usage history creates them.
extern std::unique_ptr<TVubSaveLstKalkList> GespeicherteZeiten;
extern std::unique_ptr<TVubSaveArtikelList> GespeichertePreise;
// Creates each list that is missing.
void ErzeugeGespeicherteKalkulation();

// Reads "savekalk.dat": a price list, then a time list. Both replace the
// globals only when both were read completely; otherwise the globals stay
// as they were and the answer is false. No message.
bool LeseGespeicherteKalkulation(QIODevice& geraet);
bool LeseGespeicherteKalkulation(const QString& datei);
