#pragma once
// The records of a sample LV: the header data of a project and, per title,
// items that name the Leistung and variant combination each position was
// made from.

#include "datapool/vubBase.h"

class TVubMusterLV : public TVubBase {
    QIV_CLASS(TVubMusterLV, TVubBase)
public:
    static constexpr quint8 ClassVersion = 1;

    QString Name;
    QString Bauherr;
    QString Briefanrede;
    QString Infotext;
    QString Projektnummer;
    QString Baustellenanschrift;
    qint32 Windlastzone = 0;
    qint32 Schneelastzone = 0;
    qint32 HoeheUeberNN = 0;
    double GebaeudeHoehe = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

class TVubMusterLVItem : public TVubBase {
    QIV_CLASS(TVubMusterLVItem, TVubBase)
public:
    // Full path; stored relative to the layer folder of the base folder.
    QString Datenpool;
    TGUID LeistungGUID;
    qint64 Variantenindex = -1;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
};
