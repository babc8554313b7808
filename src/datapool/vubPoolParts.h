#pragma once
// Small records of a pool and of its Leistungen: pitch ranges with their
// laying values, the Leistung pool, roof-system parts, and the sort rules
// that order the variants of chosen lists in outputs.

#include "datapool/vubLeistung.h"

class TVubVariantList;

class TVubNeigungsBereich : public TVubBase {
    QIV_CLASS(TVubNeigungsBereich, TVubBase)
public:
    TVubNeigungsBereich();

    double NeigungVon = 0.0;
    double NeigungBis = 90.0;
    double Wert1 = -1.0;
    double Wert2 = -1.0;
    // Stored, read by nothing.
    double Wert3 = -1.0;
    double Wert4 = -1.0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;

private:
    void setDefaults();
};

// The laying values for a roof pitch: the first pitch range of the pool that
// holds it (both ends included) gives w1 and w2, else the covering defaults 1
// and 2; w3 and w4 are always the covering defaults 6 and 7. True when a
// range matched. Reads the pool's values and never changes them.
bool GetNeigungsbereichWerte(double neigung, double& w1, double& w2, double& w3, double& w4);

class TVubLeistungsPool : public TVubBase {
    QIV_CLASS(TVubLeistungsPool, TVubBase)
public:
    QString GetText(int index) const override;
};

// A plain list that the project document holds.
class TGlobalRegisteredValueList : public TVubBase {
    QIV_CLASS(TGlobalRegisteredValueList, TVubBase)
};

// A link entry of a Leistung tree; streamed with the base record only.
class TVubLeistungsTreeLink : public TVubBase {
    QIV_CLASS(TVubLeistungsTreeLink, TVubBase)
};

class TVubDachsystemteil : public TVubLeistung {
    QIV_CLASS(TVubDachsystemteil, TVubLeistung)
public:
    static constexpr quint8 ClassVersion = 1;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // False only when the part's lists hold the pool's model list, the current
    // model is not allowed for it and fileName is not "dachsystemteile.pl2".
    bool BelongsTo(const QString& fileName) const;
};

// The order of the variants of one variant list.
class TVubExportSort : public TVubBase {
    QIV_CLASS(TVubExportSort, TVubBase)
public:
    enum : quint8 { Aufsteigend = 0, Absteigend = 1, SelbstDefiniert = 2 };

    TVubExportSort();
    ~TVubExportSort() override;

    // A global variant list of the pool; not owned.
    TVubVariantList* VariantList = nullptr;
    quint8 SortKind = Aufsteigend;
    // Children (kind 2): variants of VariantList in the user's order, borrowed.

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;
};

class TVubSortOrderlist : public TVubBase {
    QIV_CLASS(TVubSortOrderlist, TVubBase)
};
