#pragma once
// The records of a sample LV: the header data of a project and, per title,
// items that name the Leistung and variant combination each position was
// made from.

#include "datapool/vubBase.h"

#include <functional>
#include <memory>

class QIODevice;
class TProjekt;
class TVubLeistung;
class TVubPosition;
class TWerteTabelle;

// Makes a position from a Leistung whose variants are chosen, with the
// project's remembered choices. Unset, the Leistung's own position creation
// runs; tests put a stand-in here.
using TMusterLVPositionHook = std::function<TVubPosition*(TVubLeistung& leistung, const TWerteTabelle& gewaehlt)>;
extern TMusterLVPositionHook MusterLVPositionHook;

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

    // The header data and the LV titles of the project (built first when only
    // its groups exist), each title with one item per position.
    static std::unique_ptr<TVubMusterLV> CreateFromProjekt(TProjekt& projekt);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // A new project, made current at once, whose positions are made again
    // from the data pools; items that give no position are left out.
    [[nodiscard]] std::unique_ptr<TProjekt> CreateProjekt() const;
};

class TVubMusterLVItem : public TVubBase {
    QIV_CLASS(TVubMusterLVItem, TVubBase)
public:
    // Full path; stored relative to the layer folder of the base folder.
    QString Datenpool;
    TGUID LeistungGUID;
    qint64 Variantenindex = -1;

    static std::unique_ptr<TVubMusterLVItem> CreateFromPosition(const TVubPosition& position);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    // The position made again from its pool (loaded when another one is),
    // with quantity 1; none when the pool or the Leistung is not found.
    [[nodiscard]] virtual TVubPosition* CreatePosition() const;
};

// A sample LV file (".mlv"): one stored TVubMusterLV. Files come from
// outside: anything that is not one raises EReadError with a German
// message; children of other classes than titles and items are dropped.
std::unique_ptr<TVubMusterLV> ReadMusterLV(QIODevice& device);
std::unique_ptr<TVubMusterLV> LoadMusterLVFile(const QString& file);
// Written in full to a temporary file first, then put in place.
void SaveMusterLVFile(TVubMusterLV& lv, const QString& file);
