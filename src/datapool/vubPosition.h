#pragma once
// `TVubPosition`: one entry of the bill of quantities, with its parts list
// (calculation lines as children), times, rates and prices, and the link
// to the model object it was taken off, kept as geometry so that it is
// found again after the model was rebuilt.

#include "datapool/vubBase.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <tuple>

class TCADBase;
class TVubKalk;
struct TVubGrafik;

// How the linked model object is found again: kind 0 none, 1 point (x, y,
// z), 2 edge (start x, y, z, end x, y, z), 3 area (reference point x, y, z
// and its angles Alpha, Beta, Gamma). Stored as these 52 bytes.
#pragma pack(push, 1)
struct TCADLink {
    qint32 Art = 0;
    double Werte[6] = {0, 0, 0, 0, 0, 0};
};
#pragma pack(pop)
static_assert(sizeof(TCADLink) == 52);

enum TCADLinkArt : qint32 { claKeine = 0, claPunkt = 1, claKante = 2, claFlaeche = 3 };

// Where the linked object was found last, in terms a move, turn or scale of
// it leaves as they are: the model object it belongs to (a building, dormer
// or window, by its serial number), the faces it lies on (by their GUIDs,
// the lesser first), its kind and type and its place among the objects
// alike there. Kept at run time only.
struct TCADFundort {
    qint32 Art = claKeine;
    quint64 Traeger = 0;
    TGUID Flaeche, Flaeche2;
    qint32 Typ = 0;
    qint32 Nummer = -1; // -1: not known
    bool operator<(const TCADFundort& o) const
    {
        return std::tie(Art, Traeger, Flaeche, Flaeche2, Typ, Nummer)
               < std::tie(o.Art, o.Traeger, o.Flaeche, o.Flaeche2, o.Typ, o.Nummer);
    }
    bool operator==(const TCADFundort& o) const = default;
};

// The picture record of a position: int32 kind, then 1 a BMP file, 2 an ICO
// file, 4 int32 length and JPEG bytes; 0, 3 and -1 carry nothing. An empty
// or absent graphic is written as -1; every kind but 1 to 4 reads as none.
std::unique_ptr<TVubGrafik> ReadGrafikRecord(TQivWriteReader& reader);
void WriteGrafikRecord(TQivWriteReader& writer, const TVubGrafik* grafik);

// Where the project XML puts the pictures of its positions. While `Ordner`
// is set they are written there and named in the XML by `Name` and the
// file name, a path from the XML file's own folder, so that file and
// pictures travel together; otherwise into a private folder of this run,
// named in full.
struct TPositionsbilder {
    QString Ordner;
    QString Name;
};
extern TPositionsbilder Positionsbilder;
// A file name the pictures of positions are written under ("Bitmap1.bmp").
bool IstPositionsbild(const QString& dateiname);

class TVubPosition : public TVubBase {
    QIV_CLASS(TVubPosition, TVubBase)
public:
    static constexpr quint8 ClassVersion = 16;

    TVubPosition();
    ~TVubPosition() override;

    QString Name;
    std::unique_ptr<TVubGrafik> Grafik;  // none: the empty picture
    std::unique_ptr<TVubGrafik> Grafik2;
    QString Mengeneinheit;
    double Menge = 0;
    QString Kurztext;
    QStringList Langtext;
    TMengenTyp MengenTyp{};
    double Baustellenzeit = 0; // minutes
    double Werkstattzeit = 0;
    double Wert1 = 1.0; // the Leistung's price unit
    double VKPreis = 0;
    double Preis = 0;
    TCADLink CADLink;
    TCADFundort CADFundort;
    quint8 Positionsart = 0; // 0 standard, 1 text position
    // Per working hour; their sum is the charge-out rate.
    double dlohn = 0, lohnkb = 0, GemeinB = 0, GewinnB = 0;
    // Profit surcharges in percent: material, subcontracted work, other.
    double gpm = 0, gpf = 0, gps = 0;
    std::unique_ptr<TVubKalk> Kalk; // created on first use
    double Wert2 = 0, Wert3 = 0, Wert4 = 1.0;
    // "list=variant" per variant list of the Leistung.
    QStringList Ausfuehrungen;
    QString Datenpool;
    TCADBase* CADObjekt = nullptr; // not owned
    // A summary position's own container of the model objects of its
    // single positions; it lists them and never frees them.
    std::unique_ptr<TCADBase> Sammelobjekt;
    QStringList Alternativen;
    bool DachortAktiv = false;
    TMengenTyp Dachort{};
    double Decklaenge = 0, Deckbreite = 0;
    TGUID LeistungGUID{};
    qint64 Variantenindex = 0;
    TVubPosition* Parent = nullptr; // run time only
    std::unique_ptr<TVubBase> Unterpositionen; // owned list, created on first use
    qint32 Nummer = 0;
    bool GrafikAusgeben = true;
    // The single positions merged into this summary position; not owned.
    std::unique_ptr<QList<TVubPosition*>> Einzelpositionen;
    QString Weblink, PdfLink;
    std::unique_ptr<QStringList> Zusatztext;
    // 0 the parts list, 1 the base time, 2 an own value.
    qint32 BaustellenzeitQuelle = 0, WerkstattzeitQuelle = 0;
    TGUID DachortGUID{};
    double Rabatt = 0;
    double Artikelpreis = 0;
    QString LieferantName;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool IsModified() const override;
    bool Init() override;
    void DescribeXML(pugi::xml_node node) const override;
    void SaveToXML(pugi::xml_node parent) override;
    void CreateFromXML(pugi::xml_node node) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    void SetName(const QString& v);
    void SetMengeneinheit(const QString& v);
    void SetMenge(double v);
    void SetKurztext(const QString& v);
    void SetMengenTyp(const TMengenTyp& v);
    void SetBaustellenzeit(double v);
    void SetWerkstattzeit(double v);
    void SetWert1(double v);
    void SetPreis(double v);
    void SetPositionsart(quint8 v);
    void Setdlohn(double v);
    void Setlohnkb(double v);
    void SetGemeinB(double v);
    void SetGewinnB(double v);
    void Setgpm(double v);
    void Setgpf(double v);
    void Setgps(double v);
    void SetWert2(double v);
    void SetWert3(double v);
    void SetWert4(double v);
    void SetDachortAktiv(bool v);
    void SetDachort(const TMengenTyp& v);
    void SetGrafikAusgeben(bool v);
    void SetLangtext(const QStringList& lines);
    // Takes the record over; the previous one is freed.
    void SetKalk(TVubKalk* kalk);

    TVubKalk* GetKalk();
    TVubBase* GetUnterpositionen();
    bool HasUnterpositionen() const;
    QList<TVubPosition*>& GetEinzelpositionen();
    QStringList& GetZusatztext();
    // The sub-position at index; none for an object of another kind.
    TVubPosition* Unterposition(int index) const;
    // The parts list line at index; none for an object of another kind.
    class TVubProjektKalkulation* Zeile(int index) const;

    void SetCADObjekt(TCADBase* object);
    void ClearCADObjekt() { CADObjekt = nullptr; }
    // Links a new, empty Sammelobjekt and answers it.
    TCADBase* NeuesSammelobjekt();
    // Kinds 1 to 3 search the current project on every call.
    TCADBase* GetCADObjekt();

    void SetBaustellenzeitQuelle(qint32 source);
    void SetWerkstattzeitQuelle(qint32 source);

    double SumBaustellenzeit() const;
    double SumWerkstattzeit() const;
    double SumMaterial() const;
    // The sales price from the parts list and the rates; a unit price the
    // roofer typed stays as typed.
    void CalcVKPreis();
    // The line recording what the roofer typed (vubTitel.h); none without.
    class TVubProjektKalkulation* Handwerte() const;

private:
    void setDefaults();
    // Stores the time source and passes it on to every single and sub-position.
    void setQuelle(qint32 TVubPosition::*field, qint32 source);
    template <class T>
    void store(T& field, const T& value);
};
